// UTF-16 copies, code units, SplitMatch and the UTF-8 cursor.
#include "engine/objects/js_text.h"

#include <cstring>

#include "engine/core/memory.h"
#include "engine/core/utf8.h"
#include "engine/objects/js_object.h"

namespace kv {

C_UTF16String::C_UTF16String(const char* utf8) {
  const char* p = utf8 != nullptr ? utf8 : "";
  int count = 0;
  for (uint32_t c; (c = Utf8_NextCodePoint(&p)) != 0;) count += c < 0x10000 ? 1 : 2;
  length = count;
  if (count == 0) return;
  units = static_cast<uint16_t*>(KV_ALLOC_CLEAR(static_cast<size_t>(count) * 2));
  p = utf8;
  int i = 0;
  for (uint32_t c; (c = Utf8_NextCodePoint(&p)) != 0;) {
    if (c < 0x10000) {
      units[i++] = static_cast<uint16_t>(c);
    } else {
      units[i++] = static_cast<uint16_t>(0xD800 + (((c - 0x10000) >> 10) & 0x3FF));
      units[i++] = static_cast<uint16_t>(0xDC00 + (c & 0x3FF));
    }
  }
}

C_UTF16String::~C_UTF16String() {
  if (units != nullptr) MemFree(units);
}

std::string C_UTF16String::Utf8(int start, int count) const {
  if (count <= 0) return std::string();
  std::string buffer(static_cast<size_t>(count) * 6 + 1, '\0');
  char* w = buffer.data();
  const int end = start + count;
  for (int i = start; i < end; ++i) {
    const uint32_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < end) {
      const uint32_t next = units[i + 1];
      if (next >= 0xDC00 && next <= 0xDFFF) {
        Utf8_EncodeCodePoint(&w, ((u - 0xD800) << 10) + (next - 0xDC00) + 0x10000);
        ++i;
      }
      continue;  // a high surrogate before any other unit is dropped
    }
    Utf8_EncodeCodePoint(&w, u);
  }
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

void C_UTF16String::Substring(RValue* out, int start, int count) const {
  AssignString(out, Utf8(start, count).c_str());
}

int C_UTF16String::IndexOf(const C_UTF16String& needle, int from) const {
  const int m = needle.length;
  if (m == 0) return from < length ? from : length;
  if (from >= length) return -1;
  for (int p = from < 0 ? 0 : from; p + m <= length; ++p)
    if (std::memcmp(units + p, needle.units, static_cast<size_t>(m) * 2) == 0) return p;
  return -1;
}

uint16_t C_UTF16String::CodeUnitAt(const RValue* value, int index) {
  const char* p = JS_StringText(value);
  if (p == nullptr || index < 0) return 0;
  for (int i = 0;;) {
    const uint32_t c = Utf8_NextCodePoint(&p);
    if (c == 0) return 0;
    if (c < 0x10000) {
      if (i == index) return static_cast<uint16_t>(c);
      ++i;
    } else {
      if (i == index) return static_cast<uint16_t>(0xD800 + (((c - 0x10000) >> 10) & 0x3FF));
      if (i + 1 == index) return static_cast<uint16_t>(0xDC00 + (c & 0x3FF));
      i += 2;
    }
  }
}

uint16_t Utf8_CodeUnitAt(const RValue* value, int index) { return C_UTF16String::CodeUnitAt(value, index); }

SplitMatchState* SplitMatch_String(const char* subject, unsigned q, const char* separator) {
  const size_t r = std::strlen(separator);
  const size_t s = std::strlen(subject);
  if (q + r > s) return nullptr;
  if (std::memcmp(subject + q, separator, r) != 0) return nullptr;
  return new SplitMatchState{static_cast<unsigned>(q + r), nullptr};
}

void Utf8Cursor::Init(const char* text) {
  start = next = text;
  byteLength = static_cast<int>(std::strlen(text));
}

}  // namespace kv
