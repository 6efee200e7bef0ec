#include "engine/resources/particles/particle_system.h"

#include <memory>

#include "engine/resources/particles/particle_draw.h"
#include "engine/resources/particles/particle_services.h"
#include "engine/resources/particles/particle_types.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

struct SystemTable {
  std::vector<std::unique_ptr<CParticleSystem>> slots;
  uint64_t nextSerial = 1;
};
SystemTable& Systems() {
  static SystemTable table;
  return table;
}

// --- layer elements (layer era) ----------------------------------------------

void TakeOffLayer(CParticleSystem* s) {
  if (s->elementId != -1 && Particle_Services().removeElement != nullptr)
    Particle_Services().removeElement(s->elementId);
  s->elementId = -1;
}

int AddAtDepth(float depth, int system) {
  auto add = Particle_Services().addElementAtDepth;
  return add != nullptr ? add(depth, system) : -1;
}

int AddToLayer(int layerId, int system) {
  auto add = Particle_Services().addElementToLayer;
  return add != nullptr ? add(layerId, system) : -1;
}

bool FindLayer(int layerId, int* depth, bool* inCurrentRoom) {
  auto find = Particle_Services().findLayer;
  *depth = 0;
  *inCurrentRoom = false;
  return layerId != -1 && find != nullptr && find(layerId, depth, inCurrentRoom);
}

// On the recorded layer when the current room holds it, else at the depth.
void PutOnLayer(CParticleSystem* s, int system) {
  int depth = 0;
  bool inCurrent = false;
  int element = -1;
  if (FindLayer(s->layerId, &depth, &inCurrent) && inCurrent) element = AddToLayer(s->layerId, system);
  if (element == -1) element = AddAtDepth(s->depth, system);
  s->elementId = element;
}

int FirstFreeSlot() {
  auto& slots = Systems().slots;
  size_t i = 0;
  while (i < slots.size() && slots[i] != nullptr) ++i;
  return static_cast<int>(i);
}

void FreeSlot(int system) {
  ParticleSystem_Clear(system);
  Systems().slots[static_cast<size_t>(system)].reset();
}

}  // namespace

bool Particle_LayerEra() { return World_Modes().layerEra; }

ParticleServices& Particle_Services() {
  static ParticleServices services;
  return services;
}

CParticleSystem* ParticleSystem_Get(int system) {
  auto& slots = Systems().slots;
  if (system < 0 || static_cast<size_t>(system) >= slots.size()) return nullptr;
  return slots[static_cast<size_t>(system)].get();
}

bool ParticleSystem_Exists(int system) { return ParticleSystem_Get(system) != nullptr; }
int ParticleSystem_TableSize() { return static_cast<int>(Systems().slots.size()); }

int ParticleSystem_Create(int layerId, bool persistent) {
  const bool layers = Particle_LayerEra();
  int layerDepth = 0;
  bool layerInCurrent = false;
  if (layers && layerId != -1 && !FindLayer(layerId, &layerDepth, &layerInCurrent)) return -1;

  const int index = FirstFreeSlot();
  auto& slots = Systems().slots;
  if (static_cast<size_t>(index) == slots.size()) slots.emplace_back();
  slots[static_cast<size_t>(index)] = std::make_unique<CParticleSystem>();
  CParticleSystem* s = slots[static_cast<size_t>(index)].get();
  s->serial = Systems().nextSerial++;
  ParticleSystem_Clear(index);
  if (!layers) return index;

  if (layerId == -1 || !layerInCurrent) {
    s->elementId = AddAtDepth(0, index);
  } else {
    s->elementId = AddToLayer(layerId, index);
    if (s->elementId == -1) {
      slots[static_cast<size_t>(index)].reset();
      return -1;
    }
  }
  s->endsWithRoom = !persistent;
  if (layerId != -1) {
    s->layerId = layerId;
    s->depth = static_cast<float>(layerDepth);
  }
  return index;
}

void ParticleSystem_Destroy(int system) {
  if (ParticleSystem_Exists(system)) FreeSlot(system);
}

void ParticleSystem_DestroyAll() {
  for (int i = 0; i < ParticleSystem_TableSize(); ++i) ParticleSystem_Destroy(i);
  Systems().slots.clear();
  Systems().slots.shrink_to_fit();
}

void ParticleSystem_Clear(int system) {
  CParticleSystem* s = ParticleSystem_Get(system);
  if (s == nullptr) return;
  if (Particle_LayerEra()) TakeOffLayer(s);
  const uint64_t serial = s->serial;
  *s = CParticleSystem{};
  s->serial = serial;
}

void ParticleSystem_ClearParticles(int system) {
  if (CParticleSystem* s = ParticleSystem_Get(system)) {
    s->particles.clear();
    s->particles.shrink_to_fit();
    s->count = 0;
  }
}

int ParticleSystem_Count(int system) {
  const CParticleSystem* s = ParticleSystem_Get(system);
  return s != nullptr ? s->count : 0;
}

void ParticleSystem_DrawOrder(int system, bool oldToNew) {
  if (CParticleSystem* s = ParticleSystem_Get(system)) s->oldToNew = oldToNew;
}

void ParticleSystem_Depth(int system, float depth) {
  CParticleSystem* s = ParticleSystem_Get(system);
  if (s == nullptr) return;
  s->depth = depth;
  if (!Particle_LayerEra()) return;
  TakeOffLayer(s);
  s->layerId = -1;
  s->elementId = AddAtDepth(depth, system);
}

void ParticleSystem_Position(int system, float x, float y) {
  if (CParticleSystem* s = ParticleSystem_Get(system)) {
    s->x = x;
    s->y = y;
  }
}

void ParticleSystem_AutoUpdate(int system, bool on) {
  if (CParticleSystem* s = ParticleSystem_Get(system)) s->autoUpdate = on;
}

void ParticleSystem_AutoDraw(int system, bool on) {
  if (CParticleSystem* s = ParticleSystem_Get(system)) s->autoDraw = on;
}

int ParticleSystem_GetLayer(int system) {
  const CParticleSystem* s = ParticleSystem_Get(system);
  return s != nullptr ? s->layerId : -1;
}

void ParticleSystem_SetLayer(int system, int layerId) {
  CParticleSystem* s = ParticleSystem_Get(system);
  if (s == nullptr || !Particle_LayerEra()) return;
  TakeOffLayer(s);
  s->layerId = layerId;
  PutOnLayer(s, system);
}

// --- lifecycle ------------------------------------------------------------------

void Particle_ResetAll() {
  ParticleType_DestroyAll();
  ParticleSystem_DestroyAll();
}

void ParticleSystem_RoomEnd() {
  if (!Particle_LayerEra()) return;
  for (int i = 0; i < ParticleSystem_TableSize(); ++i) {
    CParticleSystem* s = ParticleSystem_Get(i);
    if (s == nullptr) continue;
    TakeOffLayer(s);
    if (s->endsWithRoom) FreeSlot(i);
  }
}

void ParticleSystem_RoomStart() {
  if (!Particle_LayerEra()) return;
  for (int i = 0; i < ParticleSystem_TableSize(); ++i) {
    CParticleSystem* s = ParticleSystem_Get(i);
    if (s != nullptr && s->elementId == -1) PutOnLayer(s, i);
  }
}

void Particle_Shutdown() {
  Particle_ResetAll();
  Particle_FreeShapeTextures();
}

}  // namespace kv
