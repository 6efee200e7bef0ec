// The binary value format over a byte stream (the data structures' stored
// text is the hexadecimal image of these bytes).
#include "engine/core/value_stream.h"

#include <cstring>
#include <vector>

#include "engine/core/value_internal.h"

namespace kv {

namespace {

constexpr int64_t kMinValueBytes = 4;  // every value carries at least its kind word

template <typename T>
void WriteLE(IByteStream* s, T x) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &x, sizeof(T));  // the machine is little-endian
  s->WriteBytes(bytes, sizeof(T));
}

template <typename T>
T ReadLE(IByteStream* s) {
  unsigned char bytes[sizeof(T)] = {};
  s->ReadBytes(bytes, sizeof(T));  // a short read leaves zeros
  T x;
  std::memcpy(&x, bytes, sizeof(T));
  return x;
}

void WriteText(IByteStream* s, const char* text) {
  size_t n = text ? std::strlen(text) : 0;
  int32_t length = n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
  StreamWriteInt32(s, length);
  if (length > 0) s->WriteBytes(text, length);
}

// Reads an int32 length and that many bytes into a new string value.
void ReadText(RValue* out, IByteStream* s) {
  int32_t length = StreamReadInt32(s);
  if (length < 0) length = 0;
  if (length > s->BytesLeft()) length = static_cast<int32_t>(s->BytesLeft());
  std::vector<char> bytes(static_cast<size_t>(length));
  if (length > 0) length = s->ReadBytes(bytes.data(), length);
  MakeStringLength(out, length > 0 ? bytes.data() : "", length > 0 ? length : 0);
}

bool IsAncestor(const std::vector<const RefArray*>& path, const RefArray* a) {
  if (static_cast<int>(path.size()) >= detail::kMaxNestedDepth) return true;
  for (const RefArray* p : path)
    if (p == a) return true;
  return false;
}

void WriteValueAt(IByteStream* s, const RValue* v, std::vector<const RefArray*>& path) {
  uint32_t word = v->kind;
  // An array that holds itself (or nests beyond the depth limit) is written
  // as undefined at the inner place, so the data stays finite.
  if (word == KIND_ARRAY && v->arr && IsAncestor(path, v->arr)) {
    StreamWriteInt32(s, KIND_UNDEFINED);
    return;
  }
  StreamWriteInt32(s, static_cast<int32_t>(word));
  switch (word) {
    case KIND_NUMBER:
    case KIND_BOOL:
      StreamWriteReal(s, v->real);
      break;
    case KIND_STRING:
      WriteText(s, StringValueText(v));
      break;
    case KIND_ARRAY: {
      const RefArray* a = v->arr;
      StreamWriteInt32(s, a ? a->rowCount : 0);
      if (!a) break;
      path.push_back(a);
      for (int r = 0; r < a->rowCount; ++r) {
        const ArrayRow& row = a->rows[r];
        StreamWriteInt32(s, row.length);
        for (int i = 0; i < row.length; ++i) WriteValueAt(s, &row.items[i], path);
      }
      path.pop_back();
      break;
    }
    case KIND_PTR:
      StreamWriteInt64(s, static_cast<int64_t>(reinterpret_cast<uintptr_t>(v->ptr)));
      break;
    case KIND_UNDEFINED:
      break;
    case KIND_INT32:
      StreamWriteInt32(s, v->i32);
      break;
    case KIND_INT64:
      StreamWriteInt64(s, v->i64);
      break;
    default:
      ValueDebugPrint("Attempting to WriteValue for unsupported type %d\n", static_cast<int>(word));
      break;
  }
}

bool ReadValueAt(RValue* out, IByteStream* s, int32_t form, int depth);

// Rows of an array in the given element form, into a new record owned by out.
bool ReadArray(RValue* out, IByteStream* s, int32_t form, int depth) {
  out->kind = KIND_ARRAY;
  out->arr = nullptr;
  if (depth >= detail::kMaxNestedDepth) {
    MakeUndefined(out);
    return false;
  }
  int32_t rows = StreamReadInt32(s);
  if (rows < 0 || rows > kMaxArrayRows || rows > s->BytesLeft() / kMinValueBytes) {
    MakeUndefined(out);
    return false;
  }
  RefArray* a = CreateArrayRecord(out);
  out->arr = a;
  if (rows > 0) {
    a->rows = static_cast<ArrayRow*>(detail::GrowZeroed(nullptr, 0, sizeof(ArrayRow) * static_cast<size_t>(rows)));
    a->rowCount = rows;
  }
  for (int r = 0; r < rows; ++r) {
    int32_t length = StreamReadInt32(s);
    if (length < 0 || length > kMaxArrayRowLength || length > s->BytesLeft() / kMinValueBytes) return false;
    ArrayRow& row = a->rows[r];
    if (length > 0) {
      row.items = static_cast<RValue*>(detail::GrowZeroed(nullptr, 0, sizeof(RValue) * static_cast<size_t>(length)));
      row.length = length;
    }
    for (int i = 0; i < length; ++i)
      if (!ReadValueAt(&row.items[i], s, form, depth + 1)) return false;
  }
  return true;
}

// Kind words that stand for a whole value with a zero payload.
bool PayloadFreeKind(uint32_t word) {
  return word == KIND_PTR || word == KIND_INT32 || word == KIND_INT64 || word == KIND_BOOL || word == KIND_NULL ||
         word == KIND_UNDEFINED;
}

// Reads one value into `out`, which holds nothing that needs release.
bool ReadValueAt(RValue* out, IByteStream* s, int32_t form, int depth) {
  MakeUndefined(out);
  uint32_t word = static_cast<uint32_t>(StreamReadInt32(s));

  if (form == VALUE_FORM_LEGACY) {
    // Every entry carries a real and a string; the value takes the string
    // when the word says string, else the real. The word's upper bits (the
    // list and map marks of data-structure elements) are not taken: a text
    // never marks an element, whose clearing would destroy whatever
    // structure its number names.
    double real = StreamReadReal(s);
    RValue text;
    ReadText(&text, s);
    if ((word & KIND_MASK) == KIND_STRING) {
      *out = text;
      out->kind = KIND_STRING;
    } else {
      FreeValue(&text);
      out->real = real;
      out->kind = (word & KIND_MASK) == KIND_BOOL ? KIND_BOOL : KIND_NUMBER;
    }
    return true;
  }

  if (form == VALUE_FORM_OLD) {
    switch (word) {
      case KIND_NUMBER:
        out->real = StreamReadReal(s);
        out->kind = word;
        return true;
      case KIND_STRING:
        ReadText(out, s);
        return true;
      case KIND_ARRAY:
        return ReadArray(out, s, form, depth);
      default:
        // The kind alone, with a zero payload: kept for the kinds whose zero
        // payload is a value (a null pointer, zero, false, null). References
        // into the object runtime cannot be restored, and a word with flag
        // bits or of a kind that needs a payload (an array or string word
        // with flags would have no array or text) becomes undefined.
        if (PayloadFreeKind(word)) out->kind = word;
        return true;
    }
  }

  switch (word) {
    case KIND_NUMBER:
    case KIND_BOOL:
      out->real = StreamReadReal(s);
      out->kind = word;
      return true;
    case KIND_STRING:
      ReadText(out, s);
      return true;
    case KIND_ARRAY:
      return ReadArray(out, s, form, depth);
    case KIND_PTR:
      out->ptr = reinterpret_cast<void*>(static_cast<uintptr_t>(StreamReadInt64(s)));  // never owned
      out->kind = word;
      return true;
    case KIND_UNDEFINED:
      return true;
    case KIND_NULL:  // written as its word alone, as the older forms read it
      out->kind = word;
      return true;
    case KIND_INT32:
      out->i32 = StreamReadInt32(s);
      out->kind = word;
      return true;
    case KIND_INT64:
      out->i64 = StreamReadInt64(s);
      out->kind = word;
      return true;
    default:
      ValueDebugPrint("Attempting to ReadValue for unsupported type %d\n", static_cast<int>(word));
      return true;
  }
}

}  // namespace

void StreamWriteInt32(IByteStream* s, int32_t n) { WriteLE(s, n); }
void StreamWriteInt64(IByteStream* s, int64_t n) { WriteLE(s, n); }
void StreamWriteReal(IByteStream* s, double d) { WriteLE(s, d); }
int32_t StreamReadInt32(IByteStream* s) { return ReadLE<int32_t>(s); }
int64_t StreamReadInt64(IByteStream* s) { return ReadLE<int64_t>(s); }
double StreamReadReal(IByteStream* s) { return ReadLE<double>(s); }

void WriteValue(IByteStream* stream, const RValue* v) {
  std::vector<const RefArray*> path;
  WriteValueAt(stream, v, path);
}

bool ReadValue(RValue* out, IByteStream* stream, int32_t form) {
  ClearValue(out);
  if (form != VALUE_FORM_LEGACY && form != VALUE_FORM_OLD) form = VALUE_FORM_CURRENT;
  return ReadValueAt(out, stream, form, 0);
}

}  // namespace kv
