// libFuzzer target: the script runtime's regular expressions on hostile
// input. The first byte picks the flags, the bytes up to the first zero
// are the pattern, the rest the subject; the pattern is compiled and run
// through exec, test, replace (text and "$" forms), match, search and
// split. Besides the sanitizers' checks, every search must end (PCRE's
// match and recursion limits), which libFuzzer's time-out enforces.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/objects/js_call.h"
#include "engine/objects/js_regexp.h"
#include "engine/objects/js_string.h"
#include "engine/objects/js_string_regexp.h"
#include "tests/fuzz/script_objects_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  fuzz::StartRuntimeOnce();
  if (size < 1) return 0;
  static const char* const kFlags[] = {"", "g", "i", "m", "gi", "gm", "im", "gim"};
  const std::string flags = kFlags[data[0] & 7];
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t zero = rest.find('\0');
  const std::string pattern = rest.substr(0, zero);
  const std::string subject = zero == std::string::npos ? std::string() : rest.substr(zero + 1);
  const std::string subjectText = subject.substr(0, subject.find('\0'));
  fuzz::RunCaught([&] {
    RValue args[2];
    MakeString(&args[0], pattern.c_str());
    MakeString(&args[1], flags.c_str());
    RValue re;
    MakeUndefined(&re);
    RegExp_Construct(re, nullptr, nullptr, 2, args);
    RValue text;
    MakeString(&text, subjectText.c_str());
    RValue stringObject;
    MakeUndefined(&stringObject);
    String_Construct(stringObject, nullptr, nullptr, 1, &text);
    if (JS_IsRegExp(&re) && re.obj->HasProperty("source") && !JS_Exceptions().unwinding) {
      CInstance* self = JS_AsSelf(re.obj);
      CInstance* str = JS_AsSelf(stringObject.obj);
      RValue r;
      MakeUndefined(&r);
      RegExp_exec(r, self, nullptr, 1, &text);
      FreeValue(&r);
      RegExp_test(r, self, nullptr, 1, &text);
      FreeValue(&r);
      RValue replaceArgs[2] = {re, {}};
      MakeString(&replaceArgs[1], "[$&|$1|$`|$'|$$|$12]");
      String_replace(r, str, nullptr, 2, replaceArgs);
      FreeValue(&r);
      FreeValue(&replaceArgs[1]);
      String_match(r, str, nullptr, 1, &re);
      FreeValue(&r);
      String_search(r, str, nullptr, 1, &re);
      FreeValue(&r);
      String_split(r, str, nullptr, 1, &re);
      FreeValue(&r);
      JS_ResetExceptions();
    }
    // The pattern as a plain string too.
    RValue r;
    MakeUndefined(&r);
    RValue plain[2];
    MakeString(&plain[0], pattern.c_str());
    MakeString(&plain[1], "<$&$`$'>");
    String_replace(r, JS_AsSelf(stringObject.obj), nullptr, 2, plain);
    FreeValue(&r);
    String_split(r, JS_AsSelf(stringObject.obj), nullptr, 1, plain);
    FreeValue(&r);
    FreeValue(&plain[0]);
    FreeValue(&plain[1]);
    FreeValue(&text);
    FreeValue(&args[0]);
    FreeValue(&args[1]);
  });
  return 0;
}
