// The action library: ready-made built-ins (action_*) that wrap the engine
// cores for moving, creating and destroying instances, sprites, sounds,
// rooms, time lines, score, lives and health, questions, particles and
// drawing. They add the relative flag (Action_RelativeFlag), the cores'
// default arguments, a few messages and small decisions of their own.
// Every action works on the instance passed as self; an action that needs
// self does nothing without one. Main thread only.
#pragma once
#include <cstdint>

namespace kv {

class CInstance;

// The particle system the particle actions share and its two tables of 16
// slots (particle types and emitters of that system).
constexpr int kActionParticleSlots = 16;
struct ActionParticleState {
  int system = -1;
  int types[kActionParticleSlots] = {};
  int emitters[kActionParticleSlots] = {};
};
ActionParticleState& Action_ParticleState();

// Destroys the instance once: nothing when its destroy already ran; else
// the destroy (1) and clean-up (12) events, then marked for removal and
// counted. Compiled code calls it directly.
void Instance_DestroySelf(CInstance* instance);

// Resets the particle state (handle -1, both tables 0), then registers the
// 136 action built-ins in their fixed order.
void Function_Action_Register();

}  // namespace kv
