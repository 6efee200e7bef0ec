#include "engine/world/layers/layer_globals.h"

#include <algorithm>

#include "engine/world/instance.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

CInstance*& ScriptInstance() {
  static CInstance* instance = nullptr;
  return instance;
}

}  // namespace

LayerGlobals& Layer_Globals() {
  static LayerGlobals globals;
  return globals;
}

void Layer_ResetGlobals() {
  Layer_Globals() = LayerGlobals{};
  Layer_DeleteScriptInstance();
}

int32_t Layer_TakeElementId() { return Layer_Globals().nextElementId++; }

int32_t Layer_TakeLayerId() {
  LayerGlobals& g = Layer_Globals();
  g.lastLayerId = std::max(g.lastLayerId, g.maxArchiveLayerId) + 1;
  return g.lastLayerId;
}

CRoom* Layer_GetTargetRoom() {
  const int32_t target = Layer_Globals().targetRoom;
  if (target != -1) {
    if (CRoom* live = Room_Live(target)) return live;
    if (CRoom* definition = Room_Get(target)) return definition;
  }
  return World_CurrentRoom();
}

bool Layer_TargetIsCurrentRoom() {
  CRoom* current = World_CurrentRoom();
  return current != nullptr && Layer_GetTargetRoom() == current;
}

CInstance* Layer_ScriptInstance() { return ScriptInstance(); }

void Layer_EnsureScriptInstance() {
  if (ScriptInstance() == nullptr) ScriptInstance() = new CInstance(0, 0, 0, -1, false);
}

void Layer_DeleteScriptInstance() {
  delete ScriptInstance();
  ScriptInstance() = nullptr;
}

}  // namespace kv
