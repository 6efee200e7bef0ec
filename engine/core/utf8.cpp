#include "engine/core/utf8.h"

namespace kv {

namespace {

const char kEmpty[] = "";

inline const char* OrEmpty(const char* text) { return text ? text : kEmpty; }

inline uint16_t AsciiLower(uint16_t code) {
  return (code >= 'A' && code <= 'Z') ? static_cast<uint16_t>(code + ('a' - 'A')) : code;
}

}  // namespace

uint32_t Utf8_NextCodePoint(const char** cursor) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(*cursor);
  if (p == nullptr || p[0] == 0) return 0;
  const unsigned lead = p[0];
  if (lead < 0x80) {
    *cursor += 1;
    return lead;
  }
  int length;
  uint32_t code;
  if ((lead & 0x20) == 0) {
    length = 2;
    code = lead & 0x1F;
  } else if ((lead & 0x10) == 0) {
    length = 3;
    code = lead & 0x0F;
  } else {
    length = 4;
    code = lead & 0x07;
  }
  for (int i = 1; i < length; ++i) {
    if (p[i] == 0) {
      *cursor += i;
      return 0;
    }
    code = (code << 6) | (p[i] & 0x3F);
  }
  *cursor += length;
  return code;
}

int Utf8_EncodeCodePoint(char** cursor, uint32_t c) {
  unsigned char* p = reinterpret_cast<unsigned char*>(*cursor);
  int n;
  if (c <= 0x7F) {
    p[0] = static_cast<unsigned char>(c);
    n = 1;
  } else if (c <= 0x7FF) {
    p[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
    p[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    n = 2;
  } else if (c <= 0xFFFF) {
    p[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
    p[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    p[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    n = 3;
  } else if (c < 0x1FFFFF) {
    p[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
    p[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    p[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    p[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    n = 4;
  } else {
    n = 0;
  }
  *cursor += n;
  return n;
}

uint16_t Utf8_DecodeChar(const char** cursor) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(*cursor);
  if (p == nullptr) return 0;
  unsigned lead = p[0];
  if (lead == 0) return 0;  // at the terminator: stay there
  int length = Utf8_SequenceLength(static_cast<unsigned char>(lead));
  if (length == 1) {
    *cursor += 1;
    return static_cast<uint16_t>(lead);
  }
  // Continuation bytes up to (not including) a terminator; missing ones read 0.
  unsigned b1 = p[1];
  unsigned b2 = 0;
  int taken = 1;
  if (b1 != 0) {
    taken = 2;
    if (length == 3) {
      b2 = p[2];
      if (b2 != 0) taken = 3;
    }
  }
  *cursor += taken;
  if (length == 2) return static_cast<uint16_t>(((lead & 0x1F) << 6) | (b1 & 0x3F));
  return static_cast<uint16_t>(((lead & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
}

int Utf8_EncodedLength(uint32_t code) {
  code &= 0xFFFF;
  if (code < 0x80) return 1;
  if (code < 0x800) return 2;
  return 3;
}

int Utf8_EncodeChar(char** cursor, uint32_t code) {
  code &= 0xFFFF;
  unsigned char* p = reinterpret_cast<unsigned char*>(*cursor);
  int n;
  if (code < 0x80) {
    p[0] = static_cast<unsigned char>(code);
    n = 1;
  } else if (code < 0x800) {
    p[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
    p[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    n = 2;
  } else {
    p[0] = static_cast<unsigned char>(0xE0 | ((code >> 12) & 0x0F));
    p[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
    p[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    n = 3;
  }
  *cursor += n;
  return n;
}

int Utf8_Length(const char* text) {
  const char* p = OrEmpty(text);
  int count = 0;
  while (*p != 0) {
    Utf8_DecodeChar(&p);
    ++count;
  }
  return count;
}

int Utf8_CompareNoCase(const char* a, const char* b) {
  const char* pa = OrEmpty(a);
  const char* pb = OrEmpty(b);
  for (;;) {
    if (*pa == 0 || *pb == 0) {
      // One (or both) ended: the character there counts as 0.
      const char* qa = pa;
      const char* qb = pb;
      return static_cast<int>(Utf8_DecodeChar(&qa)) - static_cast<int>(Utf8_DecodeChar(&qb));
    }
    uint16_t ca = Utf8_DecodeChar(&pa);
    uint16_t cb = Utf8_DecodeChar(&pb);
    if (AsciiLower(ca) != AsciiLower(cb)) return static_cast<int>(ca) - static_cast<int>(cb);
  }
}

int Utf8_CompareN(const char* a, const char* b, int n) {
  const char* pa = OrEmpty(a);
  const char* pb = OrEmpty(b);
  for (int i = 0; i < n; ++i) {
    if (*pa == 0 && *pb == 0) return 0;
    uint16_t ca = Utf8_DecodeChar(&pa);  // 0 at an ended text
    uint16_t cb = Utf8_DecodeChar(&pb);
    if (ca != cb) return static_cast<int>(ca) - static_cast<int>(cb);
  }
  return 0;
}

const char* Utf8_Find(const char* haystack, const char* needle) {
  const char* h = OrEmpty(haystack);
  const char* nd = OrEmpty(needle);
  int needleLength = Utf8_Length(nd);
  while (*h != 0) {
    if (Utf8_CompareN(h, nd, needleLength) == 0) return h;
    Utf8_DecodeChar(&h);
  }
  return nullptr;
}

int UTF16_Length(const uint16_t* text) {
  if (text == nullptr) return 0;
  int n = 0;
  while (text[n] != 0) ++n;
  return n;
}

}  // namespace kv
