// Searching, counting and replacing inside strings.
#include <cstring>
#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/data/script/math_builtins.h"
#include "engine/data/script/math_routines.h"
#include "engine/data/script/script_util.h"
#include "engine/data/script/string_text.h"

namespace kv {

namespace string_text {

bool Replace(const char* text, const char* needle, const char* replacement, bool all, size_t limit,
             std::string* out) {
  out->clear();
  if (text == nullptr) return true;
  // The match is stepped over by characters: the text may spell a character
  // with other bytes than the needle does.
  const int needleChars = Utf8_Length(needle);
  const size_t replacementBytes = replacement != nullptr ? std::strlen(replacement) : 0;
  const char* rest = text;
  for (;;) {
    const char* match = FindFrom(rest, needle);
    if (match == nullptr) break;
    const size_t before = static_cast<size_t>(match - rest);
    if (out->size() + before + replacementBytes > limit) return false;
    out->append(rest, before);
    if (replacementBytes > 0) out->append(replacement, replacementBytes);
    rest = SkipChars(match, needleChars);
    if (!all) break;
  }
  const size_t tail = std::strlen(rest);
  if (out->size() + tail > limit) return false;
  out->append(rest, tail);
  return true;
}

}  // namespace string_text

const char* Utf8_FindLastOfEither(const char* text, uint16_t c1, uint16_t c2) {
  if (text == nullptr) return nullptr;
  const char* last = nullptr;
  for (const char* p = text; *p != 0;) {
    const char* at = p;
    const uint16_t code = Utf8_DecodeChar(&p);
    if (code == c1 || code == c2) last = at;
  }
  return last;
}

namespace math_routines {

KV_BUILTIN(StringPos) {
  const char* needle = ArgToString(args, 0);
  const char* text = ArgToString(args, 1);
  int index = -1;
  string_text::FindFrom(text, needle, &index);
  Result_Real(result, index + 1);
}

KV_BUILTIN(StringCount) {
  const char* needle = ArgToString(args, 0);
  const char* text = ArgToString(args, 1);
  // Overlapping occurrences count: each search restarts one character after
  // the previous match's start.
  int count = 0;
  for (const char* p = string_text::FindFrom(text, needle); p != nullptr;
       p = string_text::FindFrom(string_text::SkipChars(p, 1), needle)) {
    ++count;
  }
  Result_Real(result, count);
}

namespace {

void ReplaceRoutine(RValue& result, RValue* args, bool all) {
  const char* text = ArgToString(args, 0);
  const char* needle = ArgToString(args, 1);
  const char* replacement = ArgToString(args, 2);
  std::string out;
  if (!string_text::Replace(text, needle, replacement, all, kResultMaxStringBytes, &out)) {
    Result_ReportTooLong();
    out.clear();
  }
  Result_String(result, out);
}

}  // namespace

KV_BUILTIN(StringReplace) { ReplaceRoutine(result, args, false); }

KV_BUILTIN(StringReplaceAll) {
  ReplaceRoutine(result, args, true);
}

}  // namespace math_routines

}  // namespace kv
