// String.prototype.replace, search, match and split.
#include "engine/objects/js_string_regexp.h"

#include <pcre.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/script_ref.h"
#include "engine/core/utf8.h"
#include "engine/objects/js_array.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_exception.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_object.h"
#include "engine/objects/js_regexp.h"
#include "engine/objects/js_replace.h"
#include "engine/objects/js_string.h"
#include "engine/objects/js_text.h"
#include "engine/objects/type_conversions.h"

namespace kv {

bool MatcherReady(const RValue* pattern);

namespace {

// A text conversion; false after a TypeError "NoMessage" (status 1) or
// with an exception unwinding.
bool TextOf(const RValue* value, RValue* text) {
  MakeUnset(text);
  const int status = JS_ToString(text, value);
  if (status == 1) JS_ThrowTypeError("NoMessage");
  if (status != 0) {
    FreeValue(text);
    return false;
  }
  return true;
}

// The pattern of search / match: a RegExp argument, or a new one made from
// the argument. False when the construction threw.
bool PatternOf(int argc, RValue* args, RValue* pattern, bool* made) {
  *made = false;
  if (argc > 0 && JS_IsRegExp(&args[0])) {
    *pattern = args[0];
    return true;
  }
  MakeUndefined(pattern);
  RValue undefined;
  MakeUndefined(&undefined);
  RValue arg = argc > 0 ? args[0] : undefined;
  RegExp_Construct(*pattern, nullptr, nullptr, 1, &arg);
  *made = true;
  return !JS_Exceptions().unwinding && MatcherReady(pattern);
}

bool GlobalOf(TWObjectBase* regexp) {
  RValue v;
  MakeUnset(&v);
  JS_GetCopy(regexp, &v, "global");
  const bool b = ArgToBool(&v, 0);
  FreeValue(&v);
  return b;
}

void SetLastIndex(TWObjectBase* regexp, double value) {
  RValue v;
  MakeReal(&v, value);
  Object_Put(regexp, &v, "lastIndex", false);
}


void AppendElement(TWObjectBase* array, const std::string& text, uint32_t flags) {
  TWObjectBase* store = Array_Store(array);
  RValue v;
  MakeString(&v, text.c_str());
  const uint32_t index = static_cast<uint32_t>(store->slotCount);
  Array_SetElement(store, index, &v);
  store->slots[index].flags = flags;
  FreeValue(&v);
}

void RegExpReplace(RValue& result, TWObjectBase* regexp, const RValue* subject, const RValue* replacement) {
  const bool global = GlobalOf(regexp);
  const bool callable = JS_IsCallable(replacement);
  if (!callable) {
    RValue r;
    if (!TextOf(replacement, &r)) return;
    FreeValue(&r);
  }
  const char* text = JS_StringText(subject);
  const int length = static_cast<int>(std::strlen(text));
  std::vector<MatchRecord> records;
  auto record = [&](int* vector, int pairs) {
    MatchRecord m;
    const int count = pairs > 0 ? pairs : 1;
    for (int j = 0; j < count; ++j) {
      const char* piece = nullptr;
      MatchPiece p{vector[2 * j], vector[2 * j + 1], std::string()};
      if (pcre_get_substring(text, vector, count, j, &piece) >= 0) {
        p.text = piece;
        pcre_free_substring(piece);
      }
      m.pieces.push_back(std::move(p));
    }
    records.push_back(std::move(m));
  };
  int vector[100];
  int pairs = 0;
  if (!global) {
    const int end = RegExp_ExecAt(regexp, text, length, vector, 100, &pairs, 0);
    if (end == -2) return;
    if (end >= 0) record(vector, pairs);
  } else {
    SetLastIndex(regexp, 0);
    int start = 0;
    for (;;) {
      const int end = RegExp_ExecAt(regexp, text, length, vector, 100, &pairs, start);
      if (end == -2) return;
      if (end < 0) break;
      if (static_cast<int>(records.size()) < kReplaceMaxMatches) record(vector, pairs);
      start = end == start ? end + 1 : end;
    }
  }
  if (records.empty()) {
    FreeValue(&result);
    CopyValue(&result, subject);
    return;
  }
  TextBuilder out{nullptr, 0, 0};
  JS_BuildReplacement(&out, callable, replacement, subject, 0, records);
  Result_String(result, out.buffer != nullptr ? out.buffer : "");
  BuilderFree(&out);
}

}  // namespace

bool MatcherReady(const RValue* pattern) { return JS_IsRegExp(pattern) && pattern->obj->HasProperty("source"); }

KV_BUILTIN(String_replace) {
  RValue subject;
  if (!JS_SelfText(self, &subject)) return;
  RValue undefined;
  MakeUndefined(&undefined);
  const RValue* replacement = argc > 1 ? &args[1] : &undefined;
  if (argc > 0 && JS_IsRegExp(&args[0])) {
    RegExpReplace(result, args[0].obj, &subject, replacement);
    FreeValue(&subject);
    return;
  }
  RValue pattern;
  if (!TextOf(argc > 0 ? &args[0] : &undefined, &pattern)) {
    FreeValue(&subject);
    return;
  }
  const char* s = JS_StringText(&subject);
  const char* p = JS_StringText(&pattern);
  const char* found = s[0] == '\0' ? nullptr : Utf8_Find(s, p);
  if (found == nullptr) {
    FreeValue(&result);
    result = subject;
    FreeValue(&pattern);
    return;
  }
  const int at = static_cast<int>(found - s);
  const std::string prefix(s, static_cast<size_t>(at));
  const std::string rest(found + std::strlen(p));
  TextBuffer buffer;
  buffer.Init();
  buffer.Append(prefix.c_str());
  if (JS_IsCallable(replacement)) {
    RValue callArgs[3];
    MakeString(&callArgs[0], p);
    MakeReal(&callArgs[1], at);
    callArgs[2] = subject;
    RValue r;
    MakeUndefined(&r);
    CallMethodValue(JsRuntime().global, &r, replacement, 3, callArgs);
    FreeValue(&callArgs[0]);
    TextBuilder t{nullptr, 0, 0};
    BuilderAppendValue(&t, &r);
    buffer.Append(t.buffer != nullptr ? t.buffer : "");
    BuilderFree(&t);
    FreeValue(&r);
  } else {
    RValue r;
    if (!TextOf(replacement, &r)) {
      FreeValue(&subject);
      FreeValue(&pattern);
      return;
    }
    const char* t = JS_StringText(&r);
    for (size_t i = 0; t[i] != '\0'; ++i) {
      if (t[i] != '$') {
        buffer.AppendChar(t[i]);
        continue;
      }
      const char next = t[i + 1];
      if (next == '\0') {
        buffer.AppendChar('$');
        break;
      }
      if (next == '$') {
        buffer.AppendChar('$');
      } else if (next == '&') {
        buffer.Append(p);
      } else if (next == '`') {
        buffer.Append(prefix.c_str());
      } else if (next == '\'') {
        buffer.Append(rest.c_str());
      } else {
        buffer.AppendChar('$');
        buffer.AppendChar(next);
      }
      ++i;
    }
    FreeValue(&r);
  }
  buffer.Append(rest.c_str());
  Result_String(result, buffer.Text());
  FreeValue(&subject);
  FreeValue(&pattern);
}

KV_BUILTIN(String_search) {
  RValue subject;
  if (!JS_SelfText(self, &subject)) return;
  RValue pattern;
  bool made = false;
  if (!PatternOf(argc, args, &pattern, &made)) {
    FreeValue(&subject);
    return;
  }
  const char* text = JS_StringText(&subject);
  int vector[30];
  const int rc = RegExp_Search(pattern.obj, text, static_cast<int>(std::strlen(text)), 0, vector, 30);
  FreeValue(&subject);
  if (rc == -2) return;
  Result_Real(result, rc >= 0 ? vector[0] : -1);
}

KV_BUILTIN(String_match) {
  RValue subject;
  if (!JS_SelfText(self, &subject)) return;
  RValue pattern;
  bool made = false;
  if (!PatternOf(argc, args, &pattern, &made)) {
    FreeValue(&subject);
    return;
  }
  TWObjectBase* regexp = pattern.obj;
  if (!GlobalOf(regexp)) {
    RegExp_exec(result, JS_AsSelf(regexp), nullptr, 1, &subject);
    FreeValue(&subject);
    return;
  }
  SetLastIndex(regexp, 0);
  RValue array;
  MakeUndefined(&array);
  TWObjectBase* out = Array_New(&array, 0);
  int previous = 0;
  int n = 0;
  for (;;) {
    RValue r;
    MakeUndefined(&r);
    RegExp_exec(r, JS_AsSelf(regexp), nullptr, 1, &subject);
    if (JS_Exceptions().unwinding) {
      FreeValue(&r);
      FreeValue(&subject);
      return;
    }
    if (KindOf(&r) != KIND_OBJECT) break;
    RValue li;
    MakeUnset(&li);
    JS_GetCopy(regexp, &li, "lastIndex");
    const int current = ValueToInt32(&li);
    FreeValue(&li);
    if (current == previous) {
      SetLastIndex(regexp, current + 1);
      previous = current + 1;
    } else {
      previous = current;
    }
    TWObjectBase* store = Array_Store(r.obj);
    if (store != nullptr && store->slotCount > 0) {
      Array_SetElement(Array_Store(out), static_cast<uint32_t>(n), &store->slots[0]);
      Array_Store(out)->slots[n].flags = JS_ATTR_ALL;
    }
    ++n;
  }
  FreeValue(&subject);
  FreeValue(&result);
  if (n == 0) {
    MakeUndefined(&result);
    result.kind = KIND_NULL;
  } else {
    result = array;
  }
}

KV_BUILTIN(String_split) {
  RValue subject;
  if (!JS_SelfText(self, &subject)) return;
  RValue made;
  MakeUndefined(&made);
  TWObjectBase* out = Array_New(&made, 0);
  FreeValue(&result);
  result = made;
  int32_t limit = -1;
  bool limited = false;
  if (argc >= 2 && KindOf(&args[1]) != KIND_UNDEFINED) {
    RValue u;
    MakeUnset(&u);
    JsToUint32(&u, &args[1]);
    limit = static_cast<int32_t>(static_cast<uint32_t>(u.real));
    limited = limit >= 0;
  }
  const std::string s = JS_StringText(&subject);
  const int length = static_cast<int>(s.size());
  if (argc < 1 || KindOf(&args[0]) == KIND_UNDEFINED) {
    AppendElement(out, s, 0);
    FreeValue(&subject);
    return;
  }
  const bool isRegExp = JS_IsRegExp(&args[0]);
  std::string separator;
  if (!isRegExp) {
    RValue r;
    if (!TextOf(&args[0], &r)) {
      FreeValue(&subject);
      return;
    }
    separator = JS_StringText(&r);
    FreeValue(&r);
  }
  FreeValue(&subject);
  if (limited && limit == 0) return;
  int count = 0;
  auto full = [&]() { return limited && count == limit; };
  if (isRegExp) {
    TWObjectBase* regexp = args[0].obj;
    int vector[100];
    if (length == 0) {
      const int rc = RegExp_Search(regexp, "", 0, 0, vector, 100);
      if (rc == -2) return;
      if (rc < 0) AppendElement(out, s, 0);
      return;
    }
    int p = 0, q = 0;
    while (q != length) {
      const int rc = RegExp_Search(regexp, s.c_str(), length, q, vector, 100);
      if (rc == -2) return;
      // The search is unanchored: no match from q means none from any later
      // offset either.
      if (rc < 0) break;
      if (rc == 0) {
        ++q;
        continue;
      }
      const int m = vector[0];
      const int e = vector[1];
      if (e == p) {
        ++q;
        continue;
      }
      AppendElement(out, s.substr(static_cast<size_t>(p), static_cast<size_t>(m - p)), 0);
      if (++count, full()) return;
      p = e;
      for (int g = 1; g < rc; ++g) {
        const char* piece = nullptr;
        std::string text;
        if (pcre_get_substring(s.c_str(), vector, rc, g, &piece) >= 0) {
          text = piece;
          pcre_free_substring(piece);
        }
        AppendElement(out, text, 0);
        if (++count, full()) return;
      }
      q = p;
    }
    AppendElement(out, s.substr(static_cast<size_t>(p)), 0);
    return;
  }
  if (length == 0) {
    if (!separator.empty()) AppendElement(out, s, 0);
    return;
  }
  int p = 0, q = 0;
  while (q != length) {
    SplitMatchState* m = SplitMatch_String(s.c_str(), static_cast<unsigned>(q), separator.c_str());
    if (m == nullptr) {
      ++q;
      continue;
    }
    const int e = static_cast<int>(m->end);
    delete m;
    if (e == p) {
      ++q;
      continue;
    }
    AppendElement(out, s.substr(static_cast<size_t>(p), static_cast<size_t>(q - p)), 0);
    if (++count, full()) return;
    p = q = e;
  }
  AppendElement(out, s.substr(static_cast<size_t>(p)), 0);
}

void String_InstallPatternMethods() {
  TWObjectBase* proto = JsRuntime().stringPrototype;
  if (proto == nullptr) return;
  const struct {
    const char* name;
    BuiltinRoutine routine;
    int length;
  } rows[] = {{"match", String_match, 1}, {"replace", String_replace, 2}, {"search", String_search, 1},
              {"split", String_split, 2}};
  for (const auto& row : rows) {
    RValue fn;
    JS_MakeFunction(&fn, row.routine, row.length, false);
    proto->AddValueProperty(row.name, &fn, JS_ATTR_HIDDEN);
  }
}

}  // namespace kv
