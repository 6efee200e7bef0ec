// The runner side of the script-object runtime.
#include "engine/runner/startup/script_object_wiring.h"

#include "engine/audio/legacy/legacy_sound.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/collector.h"
#include "engine/core/globals.h"
#include "engine/data/files/json.h"
#include "engine/graphics/shader.h"
#include "engine/core/builtin_variables.h"
#include "engine/objects/js_call.h"
#include "engine/objects/js_function.h"
#include "engine/objects/js_hooks.h"
#include "engine/objects/js_json.h"
#include "engine/objects/js_object.h"
#include "engine/objects/js_resource.h"
#include "engine/objects/js_runtime.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/sprite_registry.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/world/object_table.h"
#include "engine/world/path_registry.h"
#include "engine/world/room_record.h"
#include "engine/world/script_registry.h"
#include "engine/world/timeline_registry.h"
#include "engine/world/instance.h"
#include "engine/world/world_state.h"

namespace kv {

namespace {

bool LookupScript(int index, JsScriptInfo* out) {
  CScript* script = Script_Get(index);
  if (script == nullptr) return false;
  out->script = script;
  out->code = script->code;
  out->name = Script_GetName(index);
  return true;
}

std::string Text(const char* name) { return name != nullptr ? name : ""; }

// The resource kinds of the resource object, in their order.
const JsResourceKind kResourceKinds[] = {
    {Object_Count, Object_Exists, [](int i) { return Text(Object_GetName(i)); }},
    {Sprite_Count, Sprite_Exists, [](int i) { return Text(Sprite_GetName(i)); }},
    {[] { return static_cast<int>(Sound_Count()); }, [](int i) { return Sound_Exists(i); },
     [](int i) { return Text(Sound_GetName(i)); }},
    {[] { return static_cast<int>(AudioSystem().assets.Count()); }, [](int i) { return Audio_Exists(i); },
     [](int i) { return Audio_GetName(i); }},
    {Background_Count, Background_Exists, [](int i) { return Text(Background_GetName(i)); }},
    {Path_Count, Path_Exists, [](int i) { return Text(Path_GetName(i)); }},
    {Font_Count, Font_Exists, [](int i) { return Text(Font_GetName(i)); }},
    {TimeLine_Count, TimeLine_Exists, [](int i) { return Text(TimeLine_GetName(i)); }},
    {Script_Count, Script_Exists, [](int i) { return Text(Script_GetName(i)); }},
    {Room_Count, Room_Exists, [](int i) { return Text(Room_GetName(i)); }},
    {Shader_Count, Shader_Exists,
     [](int i) {
       const ShaderEntry* entry = Shader_Get(i);
       return entry != nullptr ? entry->name : std::string();
     }},
};

// The value layer's questions about script objects.
bool ObjectToString(TWObjectBase* object, RValue* result) {
  RValue method;
  MakeUnset(&method);
  JS_GetCopy(object, &method, "toString");
  const bool called = CallMethodValue(object, result, &method, 0, nullptr) != 1;
  FreeValue(&method);
  return called;
}
bool IsFunctionObject(TWObjectBase* object) { return object->objectClass == OBJECT_CLASS_SCRIPT_REF; }

void CallGetter(TWObjectBase* self, RValue* result, RValue* accessor) { Accessor_CallGetter(self, result, accessor); }
void CallSetter(TWObjectBase* self, const RValue* value, RValue* accessor) {
  Accessor_CallSetter(self, value, accessor);
}

// Script-object mode: every new instance gets an accessor property for each
// built-in variable that is not one of the global object's.
void AddInstanceAccessors(CInstance* instance) {
  for (int id = 0; id < BuiltinVariable_Count(); ++id) {
    const BuiltinVariable* variable = BuiltinVariable_Get(id);
    if (variable == nullptr || variable->name == nullptr || IsGlobalBuiltinVariableName(variable->name)) continue;
    TWObjectBase* accessor = JS_MakeBuiltinVariableAccessor(variable->getter, variable->setter);
    instance->AddObjectProperty(variable->name, accessor, FLAG_ENUMERABLE);
  }
}

}  // namespace

void Runner_InstallScriptObjects() {
  ObjectValueHooks values = GetObjectValueHooks();
  values.toString = ObjectToString;
  values.isFunction = IsFunctionObject;
  SetObjectValueHooks(values);
  ScopeAccessorHooks accessors;
  accessors.callGetter = CallGetter;
  accessors.callSetter = CallSetter;
  Variable_SetScopeAccessorHooks(accessors);
  World_InstanceServices().addAccessorProperties = AddInstanceAccessors;
  BuiltinFamilies_Add("Javascript", JS_RegisterLanguageHooks);
  JS_SetScriptLookup(LookupScript);
  // JSON.stringify writes with the engine's JSON serialiser, which asks the
  // runtime for a script object's members.
  JS_SetJsonEncoder(Json_EncodeValue);
  Json_SetObjectMembersHook([](TWObjectBase* object, JsonMemberVisitor visit, void* context) {
    JS_JsonObjectMembers(object, visit, context);
  });
}

void Runner_FinishScriptObjects() {
  if (!Collector_Mode() || JsRuntime().objectPrototype == nullptr) return;
  JS_CreateResourceObject(kResourceKinds, static_cast<int>(sizeof kResourceKinds / sizeof kResourceKinds[0]));
}

namespace {
bool g_startedByArchive = false;
}  // namespace

void Runner_StartScriptObjects(uint32_t headerFlags) {
  if ((headerFlags & kHeaderCollectorMode) == 0) return;
  Collector_SetMode(true);
  JS_StartRuntime(Variable_GlobalObject());
  // When the collector frees every object, the runtime forgets them too
  // (added once: the collector keeps a hook only once).
  Collector_AddForgetHook(JS_ShutdownRuntime);
  g_startedByArchive = true;
}

void Runner_StopScriptObjects() {
  if (!g_startedByArchive) return;
  g_startedByArchive = false;
  JS_ShutdownRuntime();
  Collector_SetMode(false);
}

}  // namespace kv
