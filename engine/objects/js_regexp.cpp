// RegExp objects: construction, exec, test, toString and the search step.
#include "engine/objects/js_regexp.h"

#include <pcre.h>

#include <cstring>
#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/core/script_ref.h"
#include "engine/objects/js_array.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_object.h"
#include "engine/objects/js_string_regexp.h"

namespace kv {

namespace {

// The compiled pattern and its study data, owned by the RegExp object.
class Matcher : public OwnedObject {
 public:
  ~Matcher() override {
    if (extra != nullptr) pcre_free_study(extra);
    if (code != nullptr) pcre_free(code);
  }
  pcre* code = nullptr;
  pcre_extra* extra = nullptr;
};

Matcher* MatcherOf(TWObjectBase* regexp) {
  RValue* cell = regexp != nullptr ? regexp->FindPropertyRef("[[Matcher]]") : nullptr;
  if (cell == nullptr || KindOf(cell) != KIND_PTR || cell->ptr == nullptr) return nullptr;
  return static_cast<Matcher*>(static_cast<OwnedObject*>(cell->ptr));
}

bool IsRegExpObject(const TWObjectBase* object) {
  return object != nullptr && object->className != nullptr && std::strcmp(object->className, "RegExp") == 0;
}

void PrintExecFailure(int rc) {
  const char* text;
  switch (rc) {
    case PCRE_ERROR_NULL: text = "PCRE_ERROR_NULL error\n"; break;
    case PCRE_ERROR_BADOPTION: text = "PCRE_ERROR_BADOPTION error\n"; break;
    case PCRE_ERROR_BADMAGIC: text = "PCRE_ERROR_BADMAGIC error\n"; break;
    case PCRE_ERROR_UNKNOWN_NODE: text = "PCRE_ERROR_UNKNOWN_NODE error\n"; break;
    case PCRE_ERROR_NOMEMORY: text = "PCRE_ERROR_NOMEMORY error\n"; break;
    default: text = "unkown error\n"; break;
  }
  DebugConsole().Output("%s", text);
}

void SetLastIndex(TWObjectBase* regexp, double value, bool throwFlag) {
  RValue v;
  MakeReal(&v, value);
  Object_Put(regexp, &v, "lastIndex", throwFlag);
}

// Property reads of exec / test / toString: JS_Get, then the engine's
// argument conversions (which raise their run-time error for an absent or
// unconvertible value).
RValue GetProperty(TWObjectBase* object, const char* name) {
  RValue v;
  MakeUnset(&v);
  JS_GetCopy(object, &v, name);
  return v;
}

bool BoolProperty(TWObjectBase* object, const char* name) {
  RValue v = GetProperty(object, name);
  const bool b = ArgToBool(&v, 0);
  FreeValue(&v);
  return b;
}

int32_t IntProperty(TWObjectBase* object, const char* name) {
  RValue v = GetProperty(object, name);
  const int32_t i = ArgToInt32(&v, 0);
  FreeValue(&v);
  return i;
}

std::string TextProperty(TWObjectBase* object, const char* name) {
  RValue v = GetProperty(object, name);
  const char* text = ArgToString(&v, 0);
  std::string s = text != nullptr ? text : "";
  FreeValue(&v);
  return s;
}

// The subject of exec / test; false after the TypeError or with an
// exception unwinding.
bool SubjectText(int argc, RValue* args, RValue* text) {
  RValue undefined;
  MakeUndefined(&undefined);
  MakeUnset(text);
  const int status = JS_ToString(text, argc > 0 ? &args[0] : &undefined);
  if (status == 1) JS_ThrowTypeError("Could not convert pattern argument to a string in new RegExp");
  if (status != 0) {
    FreeValue(text);
    return false;
  }
  return true;
}

}  // namespace

bool JS_IsRegExp(const RValue* value) { return KindOf(value) == KIND_OBJECT && IsRegExpObject(value->obj); }

KV_BUILTIN(RegExp_Construct) {
  RValue made;
  TWObjectBase* regexp = Object_NewPlain(&made);
  regexp->className = "RegExp";
  if (JsRuntime().regexpPrototype != nullptr) regexp->prototype = JsRuntime().regexpPrototype;
  FreeValue(&result);
  result = made;
  RValue undefined;
  MakeUndefined(&undefined);
  const RValue* pattern = argc >= 1 ? &args[0] : &undefined;
  const RValue* flagsValue = argc >= 2 ? &args[1] : &undefined;
  std::string source, flags;
  if (JS_IsRegExp(pattern)) {
    if (KindOf(flagsValue) != KIND_UNDEFINED) {
      JS_ThrowTypeError("flags is not undefined at RegExp construction");
      return;
    }
    source = TextProperty(pattern->obj, "source");
    if (BoolProperty(pattern->obj, "global")) flags += 'g';
    if (BoolProperty(pattern->obj, "ignoreCase")) flags += 'i';
    if (BoolProperty(pattern->obj, "multiline")) flags += 'm';
  } else {
    RValue text;
    MakeUnset(&text);
    if (KindOf(pattern) != KIND_UNDEFINED) {
      const int status = JS_ToString(&text, pattern);
      if (status == 1) JS_ThrowTypeError("Could not convert pattern argument to a string in new RegExp");
      if (status != 0) {
        FreeValue(&text);
        return;
      }
      source = JS_StringText(&text);
      FreeValue(&text);
    }
    if (KindOf(flagsValue) != KIND_UNDEFINED) {
      const int status = JS_ToString(&text, flagsValue);
      if (status == 1) JS_ThrowTypeError("Could not convert flags argument to a string in new RegExp");
      if (status != 0) {
        FreeValue(&text);
        return;
      }
      flags = JS_StringText(&text);
      FreeValue(&text);
    }
  }
  bool global = false, ignoreCase = false, multiline = false;
  for (char c : flags) {
    bool* flag = c == 'g' ? &global : c == 'i' ? &ignoreCase : c == 'm' ? &multiline : nullptr;
    if (flag == nullptr || *flag) {
      JS_ThrowSyntaxError("malformed flags in RegExp");
      return;
    }
    *flag = true;
  }
  int options = PCRE_JAVASCRIPT_COMPAT;
  if (ignoreCase) options |= PCRE_CASELESS;
  if (multiline) options |= PCRE_MULTILINE;
  const char* error = nullptr;
  int errorOffset = 0;
  pcre* code = pcre_compile(source.c_str(), options, &error, &errorOffset, nullptr);
  if (code == nullptr) {
    JS_ThrowSyntaxError(error != nullptr ? error : "NoMessage");
    return;
  }
  auto* matcher = new Matcher;
  matcher->code = code;
  const char* studyError = nullptr;
  matcher->extra = pcre_study(code, 0, &studyError);
  if (matcher->extra == nullptr) {
    matcher->extra = static_cast<pcre_extra*>(pcre_malloc(sizeof(pcre_extra)));
    std::memset(matcher->extra, 0, sizeof(pcre_extra));
  }
  matcher->extra->flags |= PCRE_EXTRA_MATCH_LIMIT | PCRE_EXTRA_MATCH_LIMIT_RECURSION;
  matcher->extra->match_limit = kRegExpMatchLimit;
  matcher->extra->match_limit_recursion = kRegExpRecursionLimit;
  regexp->AddPtrProperty("[[Matcher]]", static_cast<OwnedObject*>(matcher), FLAG_OWNED);
  regexp->AddStringProperty("source", source.c_str(), 0);
  regexp->AddBoolProperty("global", global, 0);
  regexp->AddBoolProperty("ignoreCase", ignoreCase, 0);
  regexp->AddBoolProperty("multiline", multiline, 0);
  regexp->AddIntProperty("lastIndex", 0, FLAG_WRITABLE);
}

KV_BUILTIN(RegExp_Call) {
  RegExp_Construct(result, self, other, argc, args);
}

int RegExp_Search(TWObjectBase* regexp, const char* subject, int length, int start, int* vector, int vectorSize) {
  Matcher* matcher = MatcherOf(regexp);
  if (matcher == nullptr || start < 0 || start > length) return -1;
  // One unanchored search from the start tries every later start offset
  // too, so a failed search means no match from any of them.
  const int rc = pcre_exec(matcher->code, matcher->extra, subject, length, start, 0, vector, vectorSize);
  if (rc >= 0) return rc;
  if (rc == PCRE_ERROR_NOMATCH) return -1;
  PrintExecFailure(rc);
  if (rc == PCRE_ERROR_MATCHLIMIT || rc == PCRE_ERROR_RECURSIONLIMIT) {
    JS_ThrowRangeError("Regular expression too complex for this subject");
    return -2;
  }
  return -1;
}

int RegExp_ExecAt(TWObjectBase* regexp, const char* subject, int length, int* vector, int vectorSize, int* pairCount,
                  int start) {
  const int rc = RegExp_Search(regexp, subject, length, start, vector, vectorSize);
  if (rc == -2) return -2;
  if (rc < 0) {
    SetLastIndex(regexp, 0, false);
    return -1;
  }
  SetLastIndex(regexp, vector[1], true);
  *pairCount = rc;
  return vector[1];
}

int RegExp_CaptureCount(TWObjectBase* regexp) {
  Matcher* matcher = MatcherOf(regexp);
  int count = 0;
  if (matcher != nullptr) pcre_fullinfo(matcher->code, matcher->extra, PCRE_INFO_CAPTURECOUNT, &count);
  return count;
}

KV_BUILTIN(RegExp_exec) {
  TWObjectBase* regexp = JS_SelfObject(self);
  if (!IsRegExpObject(regexp)) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  RValue subject;
  if (!SubjectText(argc, args, &subject)) return;
  const char* text = JS_StringText(&subject);
  const int length = static_cast<int>(std::strlen(text));
  const int32_t lastIndex = IntProperty(regexp, "lastIndex");
  const bool global = BoolProperty(regexp, "global");
  int vector[100];
  const int rc = RegExp_Search(regexp, text, length, global ? lastIndex : 0, vector, 100);
  if (rc == -2) {
    FreeValue(&subject);
    return;
  }
  if (rc < 0) {
    SetLastIndex(regexp, 0, false);
    FreeValue(&result);
    MakeUndefined(&result);
    result.kind = KIND_NULL;
    FreeValue(&subject);
    return;
  }
  const int groups = RegExp_CaptureCount(regexp);
  SetLastIndex(regexp, vector[1], true);
  RValue made;
  MakeUndefined(&made);
  TWObjectBase* array = Array_New(&made, 0);
  array->AddRealProperty("index", vector[0], JS_ATTR_ALL);
  array->AddStringProperty("input", text, JS_ATTR_ALL);
  RValue length1;
  MakeReal(&length1, groups + 1);
  Object_Put(array, &length1, "length", false);
  for (int j = 0; j <= groups; ++j) {
    RValue element;
    const char* piece = nullptr;
    if (j < rc && pcre_get_substring(text, vector, rc, j, &piece) >= 0) {
      MakeString(&element, piece);
      pcre_free_substring(piece);
    } else if (j < rc) {
      MakeString(&element, "");
    } else {
      MakeUndefined(&element);
    }
    RValue key;
    MakeReal(&key, j);
    Array_PutByKey(&made, &key, &element);
    Array_Store(array)->slots[j].flags = JS_ATTR_ALL;
    FreeValue(&element);
  }
  FreeValue(&subject);
  FreeValue(&result);
  result = made;
}

KV_BUILTIN(RegExp_test) {
  TWObjectBase* regexp = JS_SelfObject(self);
  if (!IsRegExpObject(regexp)) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  RValue subject;
  if (!SubjectText(argc, args, &subject)) return;
  const char* text = JS_StringText(&subject);
  const int32_t lastIndex = IntProperty(regexp, "lastIndex");
  const bool global = BoolProperty(regexp, "global");
  int vector[30];
  const int rc = RegExp_Search(regexp, text, static_cast<int>(std::strlen(text)), global ? lastIndex : 0, vector, 30);
  FreeValue(&subject);
  if (rc == -2) return;
  Result_Bool(result, rc >= 0);
}

KV_BUILTIN(RegExp_toString) {
  TWObjectBase* regexp = JS_SelfObject(self);
  if (!IsRegExpObject(regexp)) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  std::string text = "/" + TextProperty(regexp, "source") + "/";
  if (BoolProperty(regexp, "global")) text += 'g';
  if (BoolProperty(regexp, "ignoreCase")) text += 'i';
  if (BoolProperty(regexp, "multiline")) text += 'm';
  Result_String(result, text.c_str());
}

void RegExp_InitPrototype() {
  JsRuntimeState& rt = JsRuntime();
  RValue protoValue;
  TWObjectBase* proto = Object_NewPlain(&protoValue);
  proto->className = "RegExp";
  rt.regexpPrototype = proto;
  const struct {
    const char* name;
    BuiltinRoutine routine;
    int length;
  } rows[] = {{"toString", RegExp_toString, 0}, {"exec", RegExp_exec, 1}, {"test", RegExp_test, 1}};
  for (const auto& row : rows) {
    RValue fn;
    JS_MakeFunction(&fn, row.routine, row.length, false);
    proto->AddValueProperty(row.name, &fn, JS_ATTR_HIDDEN);
  }
  RValue ctorValue;
  CScriptRef* ctor = JS_MakeFunction(&ctorValue, RegExp_Call, 2, false);
  ctor->construct = RegExp_Construct;
  proto->AddObjectProperty("constructor", ctor, 0);
  RValue* slot = JS_InternalSlot(ctor, 0);
  MakeObject(slot, proto);
  slot->flags = JS_ATTR_HIDDEN;
  if (rt.global != nullptr) rt.global->AddObjectProperty("RegExp", ctor, 0);
  String_InstallPatternMethods();
}

}  // namespace kv
