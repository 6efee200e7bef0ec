// The runner side of room layers.
#include "engine/runner/startup/layer_wiring.h"

#include "engine/resources/layers/layer_builtins.h"
#include "engine/resources/layers/layer_draw.h"
#include "engine/resources/layers/layer_step.h"
#include "engine/resources/particles/particle_services.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/loop/frame_timer.h"
#include "engine/world/instance_builtins.h"
#include "engine/world/instance_lifecycle.h"
#include "engine/world/layers/layer_globals.h"
#include "engine/world/layers/layer_pools.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

// --- particle systems on layers ------------------------------------------------

bool FindLayer(int layerId, int* depth, bool* inCurrentRoom) {
  const RoomLayer* layer = Room_GetLayer(Layer_GetTargetRoom(), layerId);
  if (layer == nullptr) return false;
  *depth = layer->depth;
  *inCurrentRoom = Layer_TargetIsCurrentRoom();
  return true;
}

int FindLayerByName(const char* name) {
  const RoomLayer* layer = Room_FindLayerByName(Layer_GetTargetRoom(), name);
  return layer != nullptr ? layer->id : -1;
}

ParticleSystemElement* SystemElement(int system) {
  ParticleSystemElement* e = LayerPool_TakeParticleSystem();
  e->system = system;
  return e;
}

int Added(ParticleSystemElement* e, int id) {
  if (id == -1) LayerPool_Give(e);
  return id;
}

int AddToLayer(int layerId, int system) {
  CRoom* room = World_CurrentRoom();
  RoomLayer* layer = Room_GetLayer(room, layerId);
  if (layer == nullptr) return -1;
  ParticleSystemElement* e = SystemElement(system);
  return Added(e, Layer_AddElement(room, layer, e, true));
}

int AddAtDepth(float depth, int system) {
  ParticleSystemElement* e = SystemElement(system);
  return Added(e, Layer_AddElementAtDepth(World_CurrentRoom(), static_cast<int32_t>(depth), e, true, true));
}

void RemoveElement(int elementId) { Layer_RemoveElement(World_CurrentRoom(), elementId, true, false); }

// --- instances on layers ----------------------------------------------------------

int FindLayerId(const char* name) {
  const RoomLayer* layer = Room_FindLayerByName(World_CurrentRoom(), name);
  return layer != nullptr ? layer->id : -1;
}

}  // namespace

void Runner_InstallLayerBuiltins() { BuiltinFamilies_Add("Layer", InitLayerFunctions); }

void Runner_InstallLayers() {
  World_RoomServices().updateLayers = Room_UpdateLayers;
  World_InstanceServices().framesPerSecond = FrameTimer_GetFPS;
  RoomDraw_Hooks().drawLayers = Room_DrawLayers;
  ParticleServices& p = Particle_Services();
  p.findLayer = FindLayer;
  p.findLayerByName = FindLayerByName;
  p.addElementToLayer = AddToLayer;
  p.addElementAtDepth = AddAtDepth;
  p.removeElement = RemoveElement;
  InstanceLayerServices& i = World_InstanceLayerServices();
  i.findLayer = FindLayerId;
  i.createOnLayer = Room_CreateInstanceOnLayer;
}

}  // namespace kv
