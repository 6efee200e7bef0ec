// Typed values in buffers: conversion of script values to bytes and back,
// Write, Read, Peek, Poke and Fill, and the byte-only fast buffer.
#include <algorithm>
#include <cstring>

#include "engine/core/args.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_math.h"
#include "engine/data/buffer/buffer_value.h"

namespace kv {

namespace {

template <typename T>
void Store(EncodedValue& e, T x) {
  std::memcpy(e.small, &x, sizeof x);
  e.bytes = e.small;
  e.length = sizeof x;
}

template <typename T>
T Load(const uint8_t* b) {
  T x;
  std::memcpy(&x, b, sizeof x);
  return x;
}

bool IsStringType(int type) { return type == BUFFER_STRING || type == BUFFER_TEXT; }

}  // namespace

bool EncodeBufferValue(int type, const RValue* value, EncodedValue& e) {
  RValue* v = const_cast<RValue*>(value);  // the conversions only read
  switch (type) {
    case BUFFER_U8:
    case BUFFER_S8: Store<uint8_t>(e, static_cast<uint8_t>(ArgToInt32(v, 0))); return true;
    case BUFFER_U16: Store<uint16_t>(e, static_cast<uint16_t>(ArgToUInt32(v, 0))); return true;
    case BUFFER_S16: Store<uint16_t>(e, static_cast<uint16_t>(ArgToInt32(v, 0))); return true;
    case BUFFER_U32: Store<uint32_t>(e, ArgToUInt32(v, 0)); return true;
    case BUFFER_S32: Store<int32_t>(e, ArgToInt32(v, 0)); return true;
    case BUFFER_F32: Store<float>(e, ArgToFloat(v, 0)); return true;
    case BUFFER_F64: Store<double>(e, ArgToReal(v, 0)); return true;
    case BUFFER_BOOL: Store<uint8_t>(e, ArgToBool(v, 0) ? 1 : 0); return true;
    case BUFFER_U64: Store<int64_t>(e, ArgToInt64(v, 0)); return true;
    case BUFFER_STRING:
    case BUFFER_TEXT: {
      const char* text = KindOf(value) == KIND_STRING ? StringValueText(value) : ArgToString(v, 0);
      if (text == nullptr) return false;
      e.bytes = reinterpret_cast<const uint8_t*>(text);
      e.length = static_cast<int64_t>(std::strlen(text)) + (type == BUFFER_STRING ? 1 : 0);
      return true;
    }
    default: return false;
  }
}

void DecodeBufferValue(int type, const uint8_t* b, RValue* out) {
  switch (type) {
    case BUFFER_U8:
    case BUFFER_BOOL: MakeInt32(out, b[0]); break;
    case BUFFER_S8: MakeInt32(out, static_cast<int8_t>(b[0])); break;
    case BUFFER_U16: MakeInt32(out, Load<uint16_t>(b)); break;
    case BUFFER_S16: MakeInt32(out, Load<int16_t>(b)); break;
    case BUFFER_U32: MakeInt64(out, Load<uint32_t>(b)); break;
    case BUFFER_S32: MakeInt32(out, Load<int32_t>(b)); break;
    case BUFFER_F32: MakeReal(out, Load<float>(b)); break;
    case BUFFER_F64: MakeReal(out, Load<double>(b)); break;
    case BUFFER_U64: MakeInt64(out, Load<int64_t>(b)); break;
    default: MakeReal(out, 0); break;
  }
}

int Buffer::Write(int type, const RValue* value) {
  AlignCursor();
  if (!IsGrow() && !IsWrap() && cursor_ >= size_) return kBufferNoFit;
  if (IsWrap() && size_ <= 0) return kBufferNoFit;
  EncodedValue e;
  if (!EncodeBufferValue(type, value, e)) return kBufferBadType;
  const int64_t end = static_cast<int64_t>(cursor_) + e.length;
  if (end > size_) {
    if (IsGrow()) {
      if (!GrowToFit(end)) return kBufferNoFit;
    } else if (!IsWrap()) {
      return kBufferNoFit;
    }
  }
  PutBytes(cursor_, e.bytes, e.length);
  SetCursorAfter(end);
  NoteUsed(cursor_);
  return kBufferOk;
}

int Buffer::Read(int type, RValue* out) {
  FreeValue(out);
  MakeReal(out, 0);
  AlignCursor();
  if (cursor_ >= size_) {
    MakeReal(out, kBufferOutsideMark);
    return kBufferBadType;
  }
  if (IsStringType(type)) {
    // Strings never wrap: up to the first zero byte or the used size.
    const int32_t start = cursor_;
    const int32_t bound = std::max(start, std::min(usedSize_, size_));
    const void* zero = std::memchr(data_ + start, 0, static_cast<size_t>(bound - start));
    const int32_t end = zero != nullptr ? static_cast<int32_t>(static_cast<const uint8_t*>(zero) - data_) : bound;
    MakeStringLength(out, reinterpret_cast<const char*>(data_ + start), end - start);
    cursor_ = ClampToInt32(static_cast<int64_t>(end) + 1);
    return kBufferOk;
  }
  const int32_t n = Buffer_TypeSize(type);
  if (!IsWrap() && static_cast<int64_t>(cursor_) + n > size_) {
    MakeReal(out, kBufferOutsideMark);
    return kBufferBadType;
  }
  uint8_t bytes[8] = {};
  if (type != BUFFER_F16) GetBytes(cursor_, bytes, n);
  SetCursorAfter(static_cast<int64_t>(cursor_) + n);
  if (type == BUFFER_F16 || n == 0) return kBufferBadType;  // the number 0
  DecodeBufferValue(type, bytes, out);
  return kBufferOk;
}

void Buffer::Peek(int32_t offset, int type, RValue* out) {
  if (offset < 0) return;
  const int32_t n = Buffer_TypeSize(type);
  int64_t at = offset;
  if (IsWrap()) {
    if (size_ <= 0) return;
    at = offset % size_;
  } else if (at + n > size_) {
    return;
  }
  FreeValue(out);
  if (n == 0 || type == BUFFER_F16) {
    MakeReal(out, 0);
    return;
  }
  uint8_t bytes[8];
  GetBytes(at, bytes, n);
  DecodeBufferValue(type, bytes, out);
}

void Buffer::Poke(int32_t offset, int type, const RValue* value) {
  if (offset < 0 || type == BUFFER_F16) return;
  EncodedValue e;
  if (!EncodeBufferValue(type, value, e)) return;
  int64_t at = offset;
  if (IsWrap()) {
    if (size_ <= 0) return;
    at = offset % size_;
  } else if (at + e.length > size_) {
    return;
  }
  PutBytes(at, e.bytes, e.length);
  NoteUsed(at + e.length);
}

void Buffer::Fill(int32_t offset, int32_t size, int type, const RValue* value) {
  if (size_ <= 0 || data_ == nullptr) return;
  EncodedValue e;
  if (!EncodeBufferValue(type, value, e) || e.length <= 0) return;
  int64_t n = size < 0 ? size_ : size;
  int64_t start;
  if (IsWrap()) {
    start = PosMod(offset, size_);
  } else {
    if (offset < 0 || offset >= size_) return;
    start = offset;
    n = std::min<int64_t>(n, size_ - start);
  }
  const int64_t a = alignment_;
  const int64_t end = start + n;
  int64_t pos = start;
  while (pos < end) {
    const int64_t at = IsWrap() ? pos % size_ : pos;
    const int64_t gap = (a - at % a) % a;
    if (gap == 0) {
      if (pos + e.length > end) {
        // Aligned, but the rest of the range is too short for a value.
        PutBytes(at, nullptr, end - pos);
        NoteUsed(IsWrap() ? size_ : end);
        break;
      }
      PutBytes(at, e.bytes, e.length);
      pos += e.length;
    } else {
      const int64_t run = std::min(gap, end - pos);
      PutBytes(at, nullptr, run);
      pos += run;
    }
    NoteUsed(IsWrap() ? std::min<int64_t>(pos, size_) : pos);
  }
}

// --- the fast buffer ---------------------------------------------------------

int Buffer_Fast::Write(int type, const RValue* value) {
  if (type != BUFFER_U8) return kBufferFastType;
  if (cursor_ < 0 || cursor_ >= size_) return kBufferNoFit;
  data_[cursor_++] = static_cast<uint8_t>(ArgToInt32(const_cast<RValue*>(value), 0));
  return kBufferOk;
}

int Buffer_Fast::Read(int type, RValue* out) {
  FreeValue(out);
  MakeReal(out, 0);
  if (type != BUFFER_U8) return kBufferFastType;
  if (cursor_ < 0 || cursor_ >= size_) return kBufferNoFit;
  MakeReal(out, data_[cursor_++]);
  return kBufferOk;
}

void Buffer_Fast::Peek(int32_t offset, int type, RValue* out) {
  FreeValue(out);
  if (type == BUFFER_U8 && offset >= 0 && offset < size_) {
    MakeReal(out, data_[offset]);
  } else {
    MakeReal(out, 0);
  }
}

void Buffer_Fast::Poke(int32_t offset, int type, const RValue* value) {
  if (type != BUFFER_U8 || offset < 0 || offset >= size_) return;
  data_[offset] = static_cast<uint8_t>(ArgToInt32(const_cast<RValue*>(value), 0));
}

}  // namespace kv
