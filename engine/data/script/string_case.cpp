// string_lower and string_upper: the case mapping of the C.UTF-8 locale
// (Unicode simple case mapping) of the 16-bit characters, from fixed tables
// (utf8proc), whatever the process locale.
#include <utf8proc.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/data/script/math_routines.h"
#include "engine/data/script/script_util.h"
#include "engine/core/utf8.h"

namespace kv::math_routines {

namespace {

constexpr utf8proc_int32_t kSharpS = 0xDF;  // no single-character upper case in C.UTF-8

inline utf8proc_int32_t MapCode(utf8proc_int32_t code, bool toUpper) {
  if (!toUpper) return utf8proc_tolower(code);
  return code == kSharpS ? code : utf8proc_toupper(code);
}

// Maps every character that has a simple case mapping and re-encodes it.
// Characters left as they are, and sequences that are not the plain encoding
// of their code (stray or cut bytes, four-byte sequences), keep their
// original bytes.
std::string MapCase(const char* text, bool toUpper) {
  std::string out;
  if (text == nullptr) return out;
  out.reserve(std::strlen(text));
  for (const char* p = text; *p != 0;) {
    const char* start = p;
    const uint16_t code = Utf8_DecodeChar(&p);
    const size_t bytes = static_cast<size_t>(p - start);
    char plain[3];
    char* cursor = plain;
    const bool wellFormed = static_cast<size_t>(Utf8_EncodeChar(&cursor, code)) == bytes &&
                            std::memcmp(plain, start, bytes) == 0;
    const utf8proc_int32_t mapped = wellFormed ? MapCode(code, toUpper) : code;
    if (mapped == code || mapped > 0xFFFF || mapped <= 0) {
      out.append(start, bytes);
      continue;
    }
    char encoded[3];
    cursor = encoded;
    const int n = Utf8_EncodeChar(&cursor, static_cast<uint32_t>(mapped));
    out.append(encoded, static_cast<size_t>(n));
  }
  return out;
}

}  // namespace

KV_BUILTIN(StringLower) {
  Result_String(result, MapCase(ArgToString(args, 0), false));
}

KV_BUILTIN(StringUpper) {
  Result_String(result, MapCase(ArgToString(args, 0), true));
}

}  // namespace kv::math_routines
