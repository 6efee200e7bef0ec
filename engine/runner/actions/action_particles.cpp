// Particle actions: one shared particle system, made on first use, with 16
// type slots and 16 emitter slots. Slot numbers outside 0..15 are refused
// (the action does nothing).
#include "engine/core/error_report.h"
#include "engine/resources/particles/particle_emitter.h"
#include "engine/resources/particles/particle_system.h"
#include "engine/resources/particles/particle_types.h"
#include "engine/runner/actions/action_builtins.h"
#include "engine/runner/actions/action_routines.h"
#include "engine/runner/actions/action_support.h"

namespace kv {

ActionParticleState& Action_ParticleState() {
  static ActionParticleState state;
  return state;
}

namespace {

ActionParticleState& P() { return Action_ParticleState(); }

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kActionParticleSlots; }

int EnsureSystem() {
  if (P().system == -1) P().system = ParticleSystem_Create(-1, true);
  return P().system;
}

// The type of the slot, made when the slot is empty; -1 for a bad slot.
int SlotType(int32_t slot) {
  EnsureSystem();
  if (!ValidSlot(slot)) return -1;
  int& type = P().types[slot];
  if (type == -1) type = ParticleType_Create();
  return type;
}

// The type a slot holds for the secondary and emitter actions (no type is
// made); -1 for a bad slot.
int HeldType(int32_t slot) { return ValidSlot(slot) ? P().types[slot] : -1; }

}  // namespace

KV_BUILTIN(F_ActionPartsystCreate) {
  const float depth = ArgToFloat(args, 0);
  const int system = EnsureSystem();
  ParticleSystem_Clear(system);
  ParticleSystem_Depth(system, depth);
  for (int i = 0; i < kActionParticleSlots; ++i) {
    P().types[i] = -1;
    P().emitters[i] = -1;
  }
}

KV_BUILTIN(F_ActionPartsystDestroy) {
  if (P().system == -1) return;
  ParticleSystem_Destroy(P().system);
  P().system = -1;
}

KV_BUILTIN(F_ActionPartsystClear) {
  if (P().system != -1) ParticleSystem_ClearParticles(P().system);
}

KV_BUILTIN(F_ActionParttypeCreateOld) {
  const int32_t slot = ArgToInt32(args, 0), shape = ArgToInt32(args, 1);
  const float minSize = ArgToFloat(args, 2), maxSize = ArgToFloat(args, 3);
  const uint32_t c1 = static_cast<uint32_t>(ArgToInt32(args, 4)), c2 = static_cast<uint32_t>(ArgToInt32(args, 5));
  const int type = SlotType(slot);
  if (type < 0) return;
  ParticleType_Shape(type, shape);
  ParticleType_Size(type, minSize, maxSize, 0, 0);
  ParticleType_Colour2(type, c1, c2);
}

KV_BUILTIN(F_ActionParttypeCreate) {
  const int32_t slot = ArgToInt32(args, 0), shape = ArgToInt32(args, 1), sprite = ArgToInt32(args, 2);
  const float minSize = ArgToFloat(args, 3), maxSize = ArgToFloat(args, 4), increase = ArgToFloat(args, 5);
  const int type = SlotType(slot);
  if (type < 0) return;
  ParticleType_Shape(type, shape);
  ParticleType_Sprite(type, sprite, true, false, false);
  ParticleType_Size(type, minSize, maxSize, increase, 0);
}

KV_BUILTIN(F_ActionParttypeColour) {
  const int32_t slot = ArgToInt32(args, 0), changing = ArgToInt32(args, 1);
  const uint32_t c1 = static_cast<uint32_t>(ArgToInt32(args, 2)), c2 = static_cast<uint32_t>(ArgToInt32(args, 3));
  const float a1 = ArgToFloat(args, 4), a2 = ArgToFloat(args, 5);
  const int type = SlotType(slot);
  if (type < 0) return;
  if (changing != 0)
    ParticleType_Colour2(type, c1, c2);
  else
    ParticleType_ColourMix(type, c1, c2);
  ParticleType_Alpha2(type, a1, a2);
}

KV_BUILTIN(F_ActionParttypeLife) {
  const int32_t slot = ArgToInt32(args, 0), min = ArgToInt32(args, 1), max = ArgToInt32(args, 2);
  const int type = SlotType(slot);
  if (type >= 0) ParticleType_Life(type, min, max);
}

KV_BUILTIN(F_ActionParttypeSpeed) {
  const int32_t slot = ArgToInt32(args, 0);
  const float minSpeed = ArgToFloat(args, 1), maxSpeed = ArgToFloat(args, 2);
  const float minDir = ArgToFloat(args, 3), maxDir = ArgToFloat(args, 4), friction = ArgToFloat(args, 5);
  const int type = SlotType(slot);
  if (type < 0) return;
  ParticleType_Speed(type, minSpeed, maxSpeed, -friction, 0);
  ParticleType_Direction(type, minDir, maxDir, 0, 0);
}

KV_BUILTIN(F_ActionParttypeGravity) {
  const int32_t slot = ArgToInt32(args, 0);
  const float amount = ArgToFloat(args, 1), direction = ArgToFloat(args, 2);
  const int type = SlotType(slot);
  if (type >= 0) ParticleType_Gravity(type, amount, direction);
}

KV_BUILTIN(F_ActionParttypeSecondary) {
  const int32_t slot = ArgToInt32(args, 0), stepSlot = ArgToInt32(args, 1), stepCount = ArgToInt32(args, 2);
  const int32_t deathSlot = ArgToInt32(args, 3), deathCount = ArgToInt32(args, 4);
  EnsureSystem();
  if (!ValidSlot(stepSlot) || !ValidSlot(deathSlot)) return;
  const int type = SlotType(slot);
  if (type < 0) return;
  ParticleType_Step(type, stepCount, HeldType(stepSlot));
  ParticleType_Death(type, deathCount, HeldType(deathSlot));
}

KV_BUILTIN(F_ActionPartemitCreate) {
  const int32_t slot = ArgToInt32(args, 0), shape = ArgToInt32(args, 1);
  const float xmin = ArgToFloat(args, 2), xmax = ArgToFloat(args, 3);
  const float ymin = ArgToFloat(args, 4), ymax = ArgToFloat(args, 5);
  const int system = EnsureSystem();
  if (!ValidSlot(slot)) return;
  int& emitter = P().emitters[slot];
  if (emitter == -1) emitter = ParticleEmitter_Create(system);
  ParticleEmitter_Region(system, emitter, xmin, xmax, ymin, ymax, shape, 0);
}

KV_BUILTIN(F_ActionPartemitDestroy) {
  const int32_t slot = ArgToInt32(args, 0);
  const int system = EnsureSystem();
  if (ValidSlot(slot) && P().emitters[slot] != -1) ParticleEmitter_Destroy(system, P().emitters[slot]);
}

namespace {

// The emitter and type of the slots for a burst or a stream; false (after
// the message for an empty emitter slot) when there is nothing to emit.
bool EmitterAndType(RValue* args, int* system, int* emitter, int* type, int32_t* number) {
  const int32_t slot = ArgToInt32(args, 0), typeSlot = ArgToInt32(args, 1);
  *number = ArgToInt32(args, 2);
  *system = EnsureSystem();
  if (!ValidSlot(slot) || !ValidSlot(typeSlot)) return false;
  *emitter = P().emitters[slot];
  if (*emitter == -1) {
    ShowError("The particle emitter must first be created.", false);
    return false;
  }
  *type = HeldType(typeSlot);
  return true;
}

}  // namespace

KV_BUILTIN(F_ActionPartemitBurst) {
  int system = -1, emitter = -1, type = -1;
  int32_t number = 0;
  if (EmitterAndType(args, &system, &emitter, &type, &number)) ParticleEmitter_Burst(system, emitter, type, number);
}

KV_BUILTIN(F_ActionPartemitStream) {
  int system = -1, emitter = -1, type = -1;
  int32_t number = 0;
  if (EmitterAndType(args, &system, &emitter, &type, &number)) ParticleEmitter_Stream(system, emitter, type, number);
}

}  // namespace kv
