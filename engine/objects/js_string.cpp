// String objects, String.prototype and its text methods.
#include "engine/objects/js_string.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/builtin_result.h"
#include "engine/core/script_ref.h"
#include "engine/core/utf8.h"
#include "engine/core/variable_names.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_object.h"
#include "engine/objects/js_text.h"
#include "engine/objects/type_conversions.h"
#include "engine/objects/unicode_property.h"

namespace kv {

namespace {

// Index reads of String objects make a new one-unit string each time; the
// lookup hands it out borrowed, so the runtime holds the last few.
RValue& IndexScratch() {
  static RValue ring[8];
  static int next = 0;
  static bool init = [] {
    for (RValue& v : ring) MakeUndefined(&v);
    return true;
  }();
  (void)init;
  RValue& slot = ring[next];
  next = (next + 1) % 8;
  FreeValue(&slot);
  MakeUndefined(&slot);
  return slot;
}

const C_UTF16String* Utf16Of(TWObjectBase* object) {
  RValue* cell = object->FindPropertyRef("[[PrimitiveValue_UTF16]]");
  if (cell == nullptr || KindOf(cell) != KIND_PTR) return nullptr;
  return static_cast<const C_UTF16String*>(static_cast<OwnedObject*>(cell->ptr));
}

// The text of an argument (undefined when absent); false as for the self text.
bool ArgText(int argc, RValue* args, int index, RValue* text) {
  RValue undefined;
  MakeUndefined(&undefined);
  MakeUnset(text);
  const int status = JS_ToString(text, index < argc ? &args[index] : &undefined);
  if (status == 1) JS_ThrowTypeError("NoMessage");
  if (status != 0) {
    FreeValue(text);
    return false;
  }
  return true;
}

std::string FromUnits(const uint16_t* units, int count) {
  // The UTF-8 writer over units joined as fromCharCode joins them.
  std::string buffer(static_cast<size_t>(count) * 6 + 1, '\0');
  char* w = buffer.data();
  for (int i = 0; i < count; ++i) {
    const uint32_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count) {
      const uint32_t next = units[i + 1];
      if (next >= 0xDC00 && next <= 0xDFFF) {
        Utf8_EncodeCodePoint(&w, ((u - 0xD800) << 10) + (next - 0xDC00) + 0x10000);
        ++i;
      }
      continue;
    }
    Utf8_EncodeCodePoint(&w, u);
  }
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

void MapCase(RValue& result, CInstance* self, bool upper) {
  RValue text;
  if (!JS_SelfText(self, &text)) return;
  const char* p = JS_StringText(&text);
  std::string out(std::strlen(p) * 4 + 1, '\0');
  char* w = out.data();
  for (uint32_t c; (c = Utf8_NextCodePoint(&p)) != 0;) {
    const UnicodeProperty* prop = UnicodeProperty_Get(static_cast<int>(c));
    // U+00DF has no simple upper-case mapping in the Unicode data; the
    // property table maps it to U+1E9E, which these methods do not apply.
    const int32_t mapped = (upper && c == 0xDF) ? -1 : (upper ? prop->upper : prop->lower);
    Utf8_EncodeCodePoint(&w, mapped >= 0 ? static_cast<uint32_t>(mapped) : c);
  }
  out.resize(static_cast<size_t>(w - out.data()));
  FreeValue(&text);
  Result_String(result, out.c_str());
}

bool TrimSpace(uint32_t c) {
  return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20 || c == 0xA0 || c == 0x2028 || c == 0x2029;
}

KV_BUILTIN(Unimplemented) { JS_ThrowReferenceError("unimplemented function"); }

}  // namespace

int32_t JS_PositionArg(int argc, RValue* args, int index) {
  RValue undefined;
  MakeUndefined(&undefined);
  const double d = JsToInteger(index < argc ? &args[index] : &undefined);
  if (!(d >= -2147483648.0 && d <= 2147483647.0)) return INT32_MIN;
  return static_cast<int32_t>(d);
}

bool JS_SelfText(CInstance* self, RValue* text) {
  RValue selfValue;
  TWObjectBase* object = JS_SelfObject(self);
  if (object != nullptr) {
    MakeObject(&selfValue, object);
  } else {
    MakeUndefined(&selfValue);
  }
  MakeUnset(text);
  const int status = JS_ToString(text, &selfValue);
  if (status == 1) JS_ThrowTypeError("NoMessage");
  if (status != 0) {
    FreeValue(text);
    return false;
  }
  return true;
}

KV_BUILTIN(String_Call) {
  if (argc < 1 || KindOf(&args[0]) == KIND_UNSET) {
    Result_String(result, "");
    return;
  }
  RValue text;
  MakeUnset(&text);
  const int status = JS_ToString(&text, &args[0]);
  if (status == 1) JS_ThrowTypeError("NoMessage");
  if (status != 0) return;
  FreeValue(&result);
  result = text;
}

KV_BUILTIN(String_Construct) {
  RValue made;
  TWObjectBase* object = Object_NewPlain(&made);
  if (JsRuntime().stringPrototype != nullptr) object->prototype = JsRuntime().stringPrototype;
  object->className = "String";
  object->ownPropertyHook = String_GetProperty;
  FreeValue(&result);
  result = made;
  RValue text;
  if (argc >= 1) {
    MakeUnset(&text);
    const int status = JS_ToString(&text, &args[0]);
    if (status == 1) JS_ThrowTypeError("Could not convert argument to a string in new String");
    if (status != 0) return;
  } else {
    MakeString(&text, "");
  }
  object->AddValueProperty("[[PrimitiveValue]]", &text, 0);
  auto* utf16 = new C_UTF16String(JS_StringText(&text));
  FreeValue(&text);
  object->AddPtrProperty("[[PrimitiveValue_UTF16]]", static_cast<OwnedObject*>(utf16), FLAG_OWNED);
  if (argc >= 1) {
    RValue undefined;
    MakeUndefined(&undefined);
    for (int i = 0; i < utf16->length; ++i) object->AddValueProperty(std::to_string(i).c_str(), &undefined, JS_ATTR_ALL);
  }
  object->AddIntProperty("length", utf16->length, 0);
}

void String_GetProperty(TWObjectBase* object, RValue* out, const char* name) {
  MakeUnset(out);
  const int slot = Variable_FindSlot(name);
  if (slot >= 0) {
    if (const RValue* cell = object->FindVarRef(slot)) {
      const uint32_t kind = KindOf(cell);
      if (kind != KIND_UNDEFINED && kind != KIND_UNSET) {
        *out = *cell;
        return;
      }
    }
  }
  RValue nameValue;
  MakeString(&nameValue, name);
  const double integer = JsToInteger(&nameValue);
  FreeValue(&nameValue);
  int64_t n = (integer >= -2147483648.0 && integer <= 2147483647.0) ? static_cast<int32_t>(integer) : INT32_MIN;
  if (n < 0) n = -n;
  if (std::to_string(n) != name) return;
  const C_UTF16String* utf16 = Utf16Of(object);
  if (utf16 == nullptr || n >= utf16->length) {
    MakeUndefined(out);
    return;
  }
  RValue& scratch = IndexScratch();
  const uint16_t unit = utf16->units[n];
  Result_String(scratch, FromUnits(&unit, 1).c_str());
  *out = scratch;
  out->flags = FLAG_ENUMERABLE;
}

KV_BUILTIN(String_ToString) {
  TWObjectBase* object = JS_SelfObject(self);
  if (object == nullptr || object->className == nullptr || std::strcmp(object->className, "String") != 0) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  RValue* cell = object->FindPropertyRef("[[PrimitiveValue]]");
  const char* text = cell != nullptr ? JS_StringText(cell) : nullptr;
  Result_String(result, text != nullptr ? text : "");
}

KV_BUILTIN(String_FromCharCode) {
  std::basic_string<uint16_t> u;
  for (int i = 0; i < argc; ++i) {
    RValue n;
    MakeUndefined(&n);
    JsToUint16(&n, &args[i]);
    u.push_back(static_cast<uint16_t>(n.real));
  }
  Result_String(result, FromUnits(u.data(), static_cast<int>(u.size())).c_str());
}

KV_BUILTIN(String_charAt) {
  RValue text;
  if (!JS_SelfText(self, &text)) return;
  const uint16_t unit = C_UTF16String::CodeUnitAt(&text, JS_PositionArg(argc, args, 0));
  FreeValue(&text);
  RValue arg;
  MakeReal(&arg, unit);
  String_FromCharCode(result, self, other, 1, &arg);
}

KV_BUILTIN(String_charCodeAt) {
  RValue text;
  if (!JS_SelfText(self, &text)) return;
  const uint16_t unit = C_UTF16String::CodeUnitAt(&text, JS_PositionArg(argc, args, 0));
  FreeValue(&text);
  Result_Real(result, unit);
}

KV_BUILTIN(String_concat) {
  RValue text;
  if (!JS_SelfText(self, &text)) return;
  std::string out = JS_StringText(&text);
  FreeValue(&text);
  for (int i = 0; i < argc; ++i) {
    RValue piece;
    if (!ArgText(argc, args, i, &piece)) return;
    out += JS_StringText(&piece);
    FreeValue(&piece);
  }
  Result_String(result, out.c_str());
}

KV_BUILTIN(String_indexOf) {
  RValue text, search;
  if (!JS_SelfText(self, &text)) return;
  if (!ArgText(argc, args, 0, &search)) {
    FreeValue(&text);
    return;
  }
  const C_UTF16String s(JS_StringText(&text));
  const C_UTF16String t(JS_StringText(&search));
  FreeValue(&text);
  FreeValue(&search);
  int k = argc >= 2 ? JS_PositionArg(argc, args, 1) : 0;
  if (k < 0) k = 0;
  if (k > s.length) k = s.length;
  Result_Real(result, t.length == 0 ? k : s.IndexOf(t, k));
}

KV_BUILTIN(String_lastIndexOf) {
  RValue text, search;
  if (!JS_SelfText(self, &text)) return;
  if (!ArgText(argc, args, 0, &search)) {
    FreeValue(&text);
    return;
  }
  const C_UTF16String s(JS_StringText(&text));
  const C_UTF16String t(JS_StringText(&search));
  FreeValue(&text);
  FreeValue(&search);
  int64_t k = argc >= 2 ? JS_PositionArg(argc, args, 1) : s.length;
  k = std::min<int64_t>(k, static_cast<int64_t>(s.length) - t.length);
  double found = -1;
  if (t.length == 0) {
    if (k >= 0) found = static_cast<double>(k);
  } else {
    for (int64_t i = k; i >= 0; --i) {
      if (std::memcmp(s.units + i, t.units, static_cast<size_t>(t.length) * 2) == 0) {
        found = static_cast<double>(i);
        break;
      }
    }
  }
  Result_Real(result, found);
}

KV_BUILTIN(String_localeCompare) {
  RValue text, otherText;
  if (!JS_SelfText(self, &text)) return;
  if (!ArgText(argc, args, 0, &otherText)) {
    FreeValue(&text);
    return;
  }
  const int c = std::strcmp(JS_StringText(&text), JS_StringText(&otherText));  // unsigned byte order
  FreeValue(&text);
  FreeValue(&otherText);
  Result_Real(result, c < 0 ? -1 : (c > 0 ? 1 : 0));
}

namespace {

// slice (negative positions count from the end) and substring (clamped,
// swapped when reversed).
void Range(RValue& result, CInstance* self, int argc, RValue* args, bool isSlice) {
  RValue text;
  if (!JS_SelfText(self, &text)) return;
  const C_UTF16String s(JS_StringText(&text));
  FreeValue(&text);
  const int64_t n = s.length;
  int64_t start = JS_PositionArg(argc, args, 0);
  int64_t end = (argc < 2 || KindOf(&args[1]) == KIND_UNDEFINED) ? n : JS_PositionArg(argc, args, 1);
  if (isSlice) {
    start = start < 0 ? std::max<int64_t>(n + start, 0) : std::min(start, n);
    end = end < 0 ? std::max<int64_t>(n + end, 0) : std::min(end, n);
  } else {
    start = std::clamp<int64_t>(start, 0, n);
    end = std::clamp<int64_t>(end, 0, n);
    if (start > end) std::swap(start, end);
  }
  Result_String(result, (end > start ? s.Utf8(static_cast<int>(start), static_cast<int>(end - start)) : std::string()).c_str());
}

}  // namespace

KV_BUILTIN(String_slice) { Range(result, self, argc, args, true); }
KV_BUILTIN(String_substring) {
  Range(result, self, argc, args, false);
}
KV_BUILTIN(String_toLowerCase) { MapCase(result, self, false); }
KV_BUILTIN(String_toUpperCase) { MapCase(result, self, true); }

KV_BUILTIN(String_trim) {
  RValue text;
  if (!JS_SelfText(self, &text)) return;
  const char* p = JS_StringText(&text);
  std::string out(std::strlen(p) * 4 + 1, '\0');
  char* w = out.data();
  size_t end = 0;
  bool started = false;
  for (uint32_t c; (c = Utf8_NextCodePoint(&p)) != 0;) {
    const bool space = TrimSpace(c);
    if (!started && space) continue;
    started = true;
    Utf8_EncodeCodePoint(&w, c);
    if (!space) end = static_cast<size_t>(w - out.data());
  }
  out.resize(end);
  FreeValue(&text);
  Result_String(result, out.c_str());
}

void String_InitPrototype() {
  JsRuntimeState& rt = JsRuntime();
  RValue protoValue;
  TWObjectBase* proto = Object_NewPlain(&protoValue);
  proto->className = "[[String]]";
  rt.stringPrototype = proto;
  rt.stringConstruct = String_Construct;
  struct Row {
    const char* name;
    BuiltinRoutine routine;
    int length;
  };
  const Row rows[] = {
      {"toString", String_ToString, 0}, {"valueOf", String_ToString, 0},
      {"charAt", String_charAt, 1}, {"charCodeAt", String_charCodeAt, 1},
      {"concat", String_concat, 1}, {"indexOf", String_indexOf, 1},
      {"lastIndexOf", String_lastIndexOf, 1}, {"localeCompare", String_localeCompare, 1},
      {"slice", String_slice, 2}, {"substring", String_substring, 2},
      {"toLowerCase", String_toLowerCase, 0}, {"toLocaleLowerCase", Unimplemented, 0},
      {"toUpperCase", String_toUpperCase, 0}, {"toLocaleUpperCase", Unimplemented, 0},
      {"trim", String_trim, 0},
  };
  for (const Row& row : rows) {
    RValue fn;
    JS_MakeFunction(&fn, row.routine, row.length, false);
    proto->AddValueProperty(row.name, &fn, JS_ATTR_HIDDEN);
  }
  proto->AddIntProperty("length", 0, 0);
  proto->AddStringProperty("[[PrimitiveValue]]", "", 0);
  RValue ctor;
  CScriptRef* fn = JS_MakeFunction(&ctor, String_Call, 1, false);
  fn->construct = String_Construct;
  RValue fromCharCode;
  JS_MakeFunction(&fromCharCode, String_FromCharCode, 1, false);
  fn->AddValueProperty("fromCharCode", &fromCharCode, 0);
  RValue* slot = JS_InternalSlot(fn, 0);
  MakeObject(slot, proto);
  proto->AddValueProperty("constructor", &ctor, 0);
  if (rt.global != nullptr) rt.global->AddValueProperty("String", &ctor, 0);
}

}  // namespace kv
