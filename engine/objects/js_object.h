// The object model of the script-object runtime: runtime-wide prototype
// references, internal slots, plain objects, and the property operations
// (own and inherited lookup, [[Get]], [[CanPut]], [[Put]],
// [[DefineOwnProperty]], [[Delete]]) with ECMAScript 5.1 property
// attributes, and property descriptors.
//
// Objects are TWObjectBase (engine/core); a property lives in the object's
// PropertyMap under the shared variable-name key of its name, with its
// attribute bits in the value's flags word (FLAG_ENUMERABLE,
// FLAG_CONFIGURABLE, FLAG_WRITABLE). A property is absent when its cell is
// missing or unset; deleting leaves the cell unset. An accessor property's
// value is an object value whose object has OBJECT_CLASS_ACCESSOR, with the
// getter in internal slot 0 and the setter in internal slot 1 (kind
// KIND_ACCESSOR pointing to a function object, or null for a function given
// as undefined; unset when never given).
//
// Internal slots are kept apart from named properties: on an object with a
// slot array slot n is slots[n]; otherwise it is the map cell under the
// negative key JS_InternalSlotKey(n), which no name ever gets.
//
// Values handed out by the own-property lookups are borrowed (the 16 bytes
// copied, no reference taken) except where a routine says otherwise.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/builtin_function.h"
#include "engine/core/object_base.h"
#include "engine/core/value.h"

namespace kv {

class CScriptRef;

constexpr uint32_t JS_ATTR_ALL = FLAG_ENUMERABLE | FLAG_CONFIGURABLE | FLAG_WRITABLE;  // 7
constexpr uint32_t JS_ATTR_HIDDEN = FLAG_CONFIGURABLE | FLAG_WRITABLE;                 // 6

// The seven error kinds, in their set-up order.
enum JsErrorKind : int {
  JS_ERROR = 0,
  JS_EVAL_ERROR,
  JS_RANGE_ERROR,
  JS_REFERENCE_ERROR,
  JS_SYNTAX_ERROR,
  JS_TYPE_ERROR,
  JS_URI_ERROR,
  JS_ERROR_KIND_COUNT,
};

// Runtime-wide references, filled by the start-up of the runtime.
struct JsRuntimeState {
  TWObjectBase* global = nullptr;
  TWObjectBase* objectPrototype = nullptr;
  TWObjectBase* functionPrototype = nullptr;
  TWObjectBase* booleanPrototype = nullptr;
  TWObjectBase* numberPrototype = nullptr;
  TWObjectBase* stringPrototype = nullptr;
  TWObjectBase* arrayPrototype = nullptr;
  TWObjectBase* datePrototype = nullptr;
  TWObjectBase* regexpPrototype = nullptr;
  TWObjectBase* errorPrototypes[JS_ERROR_KIND_COUNT] = {};
  // Construct routines of the Number and String wrappers (ToObject); null
  // until those families are set up, when a bare wrapper is made instead.
  BuiltinRoutine numberConstruct = nullptr;
  BuiltinRoutine stringConstruct = nullptr;
  // The element write of Array objects for [[Put]] (digit names write the
  // element store); null until the Array family is set up.
  void (*arrayPut)(TWObjectBase* array, const char* name, RValue* descriptor) = nullptr;
  // The accessor of every Array's "length" (made with the first array).
  TWObjectBase* arrayLengthAccessor = nullptr;
  // Size of a Locals object for script code.
  int localVariableCount = 0;
};
JsRuntimeState& JsRuntime();

// --- internal slots and plain objects --------------------------------------

constexpr int kJsInternalSlotKeyBase = -0x40000000;
constexpr int JS_InternalSlotKey(int n) { return kJsInternalSlotKeyBase - n; }
// The cell of internal slot n (created unset when missing). Never null.
RValue* JS_InternalSlot(TWObjectBase* object, int n);
// The cell when it exists, else null.
RValue* JS_FindInternalSlot(TWObjectBase* object, int n);

// Gives a bare object the plain set-up: prototype Object.prototype,
// extensible, class "Object", the default hooks.
void JS_SetUpPlain(TWObjectBase* object);
// `out` (fresh storage) becomes a new plain object; returns the object.
TWObjectBase* Object_NewPlain(RValue* out);

// The object of an object value, or null.
inline TWObjectBase* JS_ObjectOf(const RValue* v) {
  return KindOf(v) == KIND_OBJECT ? v->obj : nullptr;
}
bool Object_IsFunction(const TWObjectBase* object);
// True for an object value whose object is an accessor object.
bool JS_IsAccessorProperty(const RValue* v);
// The text of a string value ("" for a string without text), or null for
// other kinds.
const char* JS_StringText(const RValue* v);
// True when the name is made only of decimal digits (the empty name too);
// *index receives it read as a decimal number saturating at 2147483647.
bool JS_DigitName(const char* name, int32_t* index);

// --- lookup ([[GetOwnProperty]], [[GetProperty]], [[Get]]) -----------------

void Object_GetOwnProperty(TWObjectBase* object, RValue* out, const char* name);
void Object_DefaultGetOwnProperty(TWObjectBase* object, RValue* out, const char* name);
void Array_GetOwnProperty(TWObjectBase* array, RValue* out, const char* name);
void Arguments_GetOwnProperty(TWObjectBase* arguments, RValue* out, const char* name);
void Object_GetProperty(TWObjectBase* object, RValue* out, const char* name);
// [[Get]]: getters run with `object` as this. An absent property leaves
// `out` unset (the interpreter reads it as undefined). `out` must hold
// nothing that needs releasing.
void Object_GetValue(TWObjectBase* object, RValue* out, const char* name);
// [[Get]] into fresh storage with a reference of its own (getters run);
// unset when absent. The caller releases `out`.
void JS_GetCopy(TWObjectBase* object, RValue* out, const char* name);
// [[Delete]] through the object's delete hook (the default one when it has
// none).
void JS_Delete(TWObjectBase* object, RValue* out, const char* name, bool strict);
// The interpreter's bracketed read; `out` holds a valid value (released).
bool Object_GetIndexed(const RValue* target, const RValue* key, RValue* out);

// --- writes, definitions, deletion ----------------------------------------

bool Object_CanPut(TWObjectBase* object, const char* name);
void Object_Put(TWObjectBase* object, const RValue* value, const char* name, bool throwFlag);
void Arguments_Put(TWObjectBase* arguments, RValue* descriptor, const char* name);
int Object_DefineOwnProperty(TWObjectBase* object, const char* name, RValue* descriptor, bool throwFlag);
int Object_DefineOwnPropertyByValue(TWObjectBase* object, const RValue* name, RValue* descriptor,
                                    bool throwFlag);
int Object_DefaultDefineOwnProperty(TWObjectBase* object, const char* name, RValue* descriptor,
                                    bool throwFlag);
void Object_DefaultDelete(TWObjectBase* object, RValue* out, const char* name, bool strict);

// --- descriptors -----------------------------------------------------------

// 0 success, 1 failure (the caller raises its TypeError). A data
// descriptor borrows its value from the descriptor object.
int JS_ToPropertyDescriptor(RValue* out, const RValue* in);
// `out` (fresh storage) becomes undefined or a new descriptor object.
void JS_FromPropertyDescriptor(RValue* out, const RValue* descriptor);
// A new accessor object (class 2, two unset internal slots, no prototype).
TWObjectBase* JS_NewAccessorObject();

}  // namespace kv
