// Character, position and editing built-ins on UTF-8 strings. Positions
// given by scripts are 1-based characters; the byte forms count bytes.
// Every result is a new string; the arguments are never changed.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/memory.h"
#include "engine/data/script/math_routines.h"
#include "engine/data/script/script_util.h"
#include "engine/data/script/string_text.h"

namespace kv::math_routines {

namespace {

using string_text::SkipChars;

inline const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// A 1-based position as a 0-based one, at least 0 (64-bit: no overflow).
inline int64_t ZeroBased(int32_t position) { return std::max<int64_t>(int64_t{position} - 1, 0); }

void FilterBytes(RValue& result, const char* text, bool letters, bool digits) {
  std::string out;
  for (const char* p = OrEmpty(text); *p != 0; ++p) {
    const char c = *p;
    const bool isLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool isDigit = c >= '0' && c <= '9';
    if ((letters && isLetter) || (digits && isDigit)) out += c;
  }
  Result_String(result, out);
}

}  // namespace

KV_BUILTIN(Chr) {
  const int32_t code = ArgToInt32(args, 0);
  char bytes[4] = {};
  if (code < 128) {
    bytes[0] = static_cast<char>(code & 0x7F);  // a negative code keeps its low 7 bits
  } else {
    char* cursor = bytes;
    Utf8_EncodeChar(&cursor, static_cast<uint32_t>(code));  // the low 16 bits
  }
  Result_String(result, bytes);  // a 0 code gives the empty string
}

KV_BUILTIN(AnsiChar) {
  const char bytes[2] = {static_cast<char>(ArgToInt32(args, 0) & 0xFF), 0};
  Result_String(result, bytes);
}

KV_BUILTIN(Ord) {
  const char* p = OrEmpty(ArgToString(args, 0));
  Result_Real(result, Utf8_DecodeChar(&p));
}

KV_BUILTIN(StringLength) {
  Result_Real(result, Utf8_Length(ArgToString(args, 0)));
}

KV_BUILTIN(StringByteLength) {
  Result_Real(result, static_cast<double>(std::strlen(OrEmpty(ArgToString(args, 0)))));
}

KV_BUILTIN(StringCopy) {
  const char* text = OrEmpty(ArgToString(args, 0));
  const int32_t index = ArgToInt32(args, 1);
  const int32_t count = ArgToInt32(args, 2);
  const char* start = SkipChars(text, ZeroBased(index));
  const char* end = SkipChars(start, std::max(count, 0));
  Result_String(result, std::string_view(start, static_cast<size_t>(end - start)));
}

KV_BUILTIN(StringCharAt) {
  const char* text = OrEmpty(ArgToString(args, 0));
  const char* start = SkipChars(text, ZeroBased(ArgToInt32(args, 1)));
  const char* end = SkipChars(start, 1);
  Result_String(result, std::string_view(start, static_cast<size_t>(end - start)));
}

KV_BUILTIN(StringOrdAt) {
  const char* text = OrEmpty(ArgToString(args, 0));
  const char* p = SkipChars(text, ZeroBased(ArgToInt32(args, 1)));
  Result_Real(result, *p == 0 ? -1.0 : static_cast<double>(Utf8_DecodeChar(&p)));
}

KV_BUILTIN(StringByteAt) {
  const char* text = OrEmpty(ArgToString(args, 0));
  const size_t length = std::strlen(text);
  if (length == 0) {
    Result_Real(result, 0.0);
    return;
  }
  const size_t p = static_cast<size_t>(std::min<int64_t>(ZeroBased(ArgToInt32(args, 1)), int64_t(length) - 1));
  Result_Real(result, static_cast<unsigned char>(text[p]));
}

KV_BUILTIN(StringSetByteAt) {
  std::string copy = OrEmpty(ArgToString(args, 0));
  const int64_t position = int64_t{ArgToInt32(args, 1)} - 1;
  const int32_t byte = ArgToInt32(args, 2);
  if (position < 0 || position >= static_cast<int64_t>(copy.size())) {
    ReportNonFatal("string_set_byte_at : index beyond end of string");
  } else {
    copy[static_cast<size_t>(position)] = static_cast<char>(byte & 0xFF);
  }
  Result_String(result, copy.c_str());  // a 0 byte ends the text there
}

KV_BUILTIN(StringDelete) {
  const char* text = OrEmpty(ArgToString(args, 0));
  const int64_t position = int64_t{ArgToInt32(args, 1)} - 1;
  const int32_t count = ArgToInt32(args, 2);
  if (count <= 0 || position < 0 || position >= Utf8_Length(text)) {
    Result_String(result, text);
    return;
  }
  const char* start = SkipChars(text, position);
  const char* end = SkipChars(start, count);
  std::string out(text, static_cast<size_t>(start - text));
  out += end;
  Result_String(result, out);
}

KV_BUILTIN(StringInsert) {
  const char* insert = OrEmpty(ArgToString(args, 0));
  const char* text = OrEmpty(ArgToString(args, 1));
  // Below the start counts as the start; past the end appends.
  const char* at = SkipChars(text, ZeroBased(ArgToInt32(args, 2)));
  std::string out(text, static_cast<size_t>(at - text));
  out += insert;
  out += at;
  Result_String(result, out);
}

KV_BUILTIN(StringRepeat) {
  const char* text = OrEmpty(ArgToString(args, 0));
  const int32_t count = ArgToInt32(args, 1);
  const size_t length = std::strlen(text);
  if (count <= 0 || length == 0) {
    Result_String(result, "");
    return;
  }
  if (length > kResultMaxStringBytes / static_cast<size_t>(count)) {
    Result_ReportTooLong();
    Result_String(result, "");
    return;
  }
  std::string out;
  out.reserve(length * static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) out.append(text, length);
  Result_String(result, out);
}

KV_BUILTIN(StringLetters) {
  FilterBytes(result, ArgToString(args, 0), true, false);
}

KV_BUILTIN(StringDigits) {
  FilterBytes(result, ArgToString(args, 0), false, true);
}

KV_BUILTIN(StringLettersDigits) {
  FilterBytes(result, ArgToString(args, 0), true, true);
}

KV_BUILTIN(StringHashToNewline) {
  // A non-string is turned into its text form first.
  char* owned = nullptr;
  const char* text;
  if (KindOf(&args[0]) == KIND_STRING) {
    text = OrEmpty(StringValueText(&args[0]));
  } else {
    owned = ValueToText(&args[0]);
    text = OrEmpty(owned);
  }
  std::string out;
  for (const char* p = text; *p != 0; ++p) {
    if (*p == '#' && (p == text || p[-1] != '\\')) {
      out += "\r\n";
    } else {
      out += *p;
    }
  }
  if (owned != nullptr) Code_MemFree(owned);
  Result_String(result, out);
}

}  // namespace kv::math_routines
