// JSON.parse and JSON.stringify.
#include "engine/objects/js_json.h"

#include <json-c/json.h>

#include <cstdio>
#include <string>

#include "engine/core/builtin_result.h"
#include "engine/core/context_stack.h"
#include "engine/objects/js_array.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_iterator.h"
#include "engine/objects/js_object.h"

namespace kv {

namespace {

JsJsonEncoder g_encoder = nullptr;

}  // namespace

void Json_ToScriptValue(json_object* value, RValue* out) {
  if (value == nullptr) {
    MakeUndefined(out);
    return;
  }
  switch (json_object_get_type(value)) {
    case json_type_null:
      MakeUndefined(out);
      break;
    case json_type_boolean:
      MakeReal(out, json_object_get_boolean(value) ? 1 : 0);
      break;
    case json_type_double:
      MakeReal(out, json_object_get_double(value));
      break;
    case json_type_int:
      MakeReal(out, json_object_get_int(value));
      break;
    case json_type_string:
      MakeStringLength(out, json_object_get_string(value), json_object_get_string_len(value));
      break;
    case json_type_object: {
      TWObjectBase* object = Object_NewPlain(out);
      ContextScope scope(object);
      json_object_object_foreach(value, key, member) {
        RValue converted;
        Json_ToScriptValue(member, &converted);
        object->AddValueProperty(key, &converted, JS_ATTR_ALL);
        FreeValue(&converted);
      }
      break;
    }
    case json_type_array:
      Json_ArrayToScriptArray(value, out);
      break;
    default:
      break;
  }
}

void Json_ArrayToScriptArray(json_object* array, RValue* out) {
  const size_t n = json_object_array_length(array);
  MakeUndefined(out);
  TWObjectBase* store = Array_Store(Array_New(out, static_cast<uint32_t>(n)));
  for (size_t i = 0; i < n; ++i) {
    RValue element;
    Json_ToScriptValue(json_object_array_get_idx(array, i), &element);
    Array_SetElement(store, static_cast<uint32_t>(i), &element);
    FreeValue(&element);
  }
}

KV_BUILTIN(JS_JsonParse) {
  RValue undefined;
  MakeUndefined(&undefined);
  RValue text;
  MakeUnset(&text);
  const int status = JS_ToString(&text, argc > 0 ? &args[0] : &undefined);
  if (status == 1) JS_ThrowTypeError("Could not convert JSON.parse argument to string before parsing");
  if (status != 0) {
    FreeValue(&text);
    return;
  }
  const std::string s = JS_StringText(&text);
  FreeValue(&text);
  json_tokener* tokener = json_tokener_new();
  json_object* parsed = json_tokener_parse_ex(tokener, s.c_str(), static_cast<int>(s.size()));
  bool finishedByZero = false;
  if (parsed == nullptr && json_tokener_get_error(tokener) == json_tokener_continue) {
    finishedByZero = true;
    // A value at the very end of the text (a number, a literal) is finished
    // by the text's terminating zero, as json-c's own whole-text parse does.
    parsed = json_tokener_parse_ex(tokener, "", 1);
  }
  const json_tokener_error error = json_tokener_get_error(tokener);
  const size_t offset = finishedByZero ? s.size() : json_tokener_get_parse_end(tokener);
  if (error == json_tokener_success && offset < s.size()) {
    char message[1024];
    std::snprintf(message, sizeof message, "JSON.parse - unexpected non-whitespace character at pos %d of input",
                  static_cast<int>(offset));
    JS_ThrowSyntaxError(message);
  } else if (error != json_tokener_success) {
    JS_ThrowSyntaxError("JSON.parse - error parsing input data");
  } else {
    RValue value;
    Json_ToScriptValue(parsed, &value);
    FreeValue(&result);
    result = value;
  }
  if (parsed != nullptr) json_object_put(parsed);
  json_tokener_free(tokener);
}

KV_BUILTIN(JS_JsonStringify) {
  RValue undefined;
  MakeUndefined(&undefined);
  std::optional<std::string> text;
  if (g_encoder != nullptr) text = g_encoder(argc > 0 ? &args[0] : &undefined);
  Result_String(result, text.has_value() ? text->c_str() : "null");
}

void JS_JsonObjectMembers(TWObjectBase* object, JsJsonMemberVisitor visit, void* context) {
  PropertyIterator it;
  it.Init(object, 1);
  RValue name;
  MakeUndefined(&name);
  while (it.Next(&name)) {
    RValue value;
    MakeUnset(&value);
    Object_GetProperty(object, &value, JS_StringText(&name));
    visit(context, JS_StringText(&name), &value);
  }
  FreeValue(&name);
}

void JS_SetJsonEncoder(JsJsonEncoder encoder) { g_encoder = encoder; }

void JS_SetUpJson() {
  JsRuntimeState& rt = JsRuntime();
  RValue value;
  TWObjectBase* json = Object_NewPlain(&value);
  json->className = "JSON";
  RValue fn;
  JS_MakeFunction(&fn, JS_JsonParse, 0, false);
  json->AddValueProperty("parse", &fn, JS_ATTR_HIDDEN);
  JS_MakeFunction(&fn, JS_JsonStringify, 0, false);
  json->AddValueProperty("stringify", &fn, JS_ATTR_HIDDEN);
  if (rt.global != nullptr) rt.global->AddObjectProperty("JSON", json, 0);
}

}  // namespace kv
