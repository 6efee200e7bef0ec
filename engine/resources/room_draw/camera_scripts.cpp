// Camera scripts (begin, end, update).
#include "engine/core/globals.h"
#include "engine/core/value.h"
#include "engine/resources/room_draw/camera.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/instance.h"
#include "engine/world/script_registry.h"
#include "engine/world/world_state.h"

namespace kv {

bool CCamera::RunScript(int script) {
  if (script == -1) return true;
  CInstance* self = nullptr;
  if (World_Modes().scriptObjects) self = dynamic_cast<CInstance*>(Variable_GlobalObject());
  if (self == nullptr) self = Camera_Manager().ScriptInstance();
  if (self == nullptr) return true;
  int& eventObject = Event_CurrentObject();
  const int saved = eventObject;
  const int id = id_;
  eventObject = id;
  RValue result{};
  MakeUndefined(&result);
  Script_Execute(script, self, self, 0, &result, nullptr);
  FreeValue(&result);
  eventObject = saved;
  // Ids are not reused, so a destroyed camera is no longer found by its id.
  return Camera_Manager().Find(id) == this;
}

}  // namespace kv
