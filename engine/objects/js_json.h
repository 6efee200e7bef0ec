// The JSON object of the script-object runtime. JSON.parse reads text with
// json-c's tokener (its nesting limit applies) and turns the value into
// script values: objects into plain objects (members in order, attributes
// 7), arrays into Arrays (elements attributes 6), null into undefined,
// true and false into 1 and 0. JSON.stringify writes a value with the
// engine's JSON serialiser (engine/data, installed by the runner), which
// walks a script object's enumerable own properties through
// JS_JsonObjectMembers. Main thread only.
#pragma once
#include <optional>
#include <string>

#include "engine/core/builtin_function.h"

struct json_object;

namespace kv {

class TWObjectBase;

// `out` (fresh storage) becomes the script value of a json-c value.
void Json_ToScriptValue(json_object* value, RValue* out);
void Json_ArrayToScriptArray(json_object* array, RValue* out);

KV_BUILTIN(JS_JsonParse);
KV_BUILTIN(JS_JsonStringify);

// The members a script object gives JSON: its enumerable own properties
// (and an Array's elements), internal names skipped, values read without
// running getters.
using JsJsonMemberVisitor = void (*)(void* context, const char* name, const RValue* value);
void JS_JsonObjectMembers(TWObjectBase* object, JsJsonMemberVisitor visit, void* context);

// The text of one value for JSON.stringify; nothing when it has no JSON
// form (stringify then writes "null").
using JsJsonEncoder = std::optional<std::string> (*)(const RValue* value);
void JS_SetJsonEncoder(JsJsonEncoder encoder);

// The JSON set-up (start-up step 12).
void JS_SetUpJson();

}  // namespace kv
