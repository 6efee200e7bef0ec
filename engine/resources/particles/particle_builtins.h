// The part_type_, part_system_, part_particles_, part_emitter_ and effect_
// built-ins: thin routines over the particle engine and the built-in
// effects.
#pragma once

namespace kv {

// Registers every particle built-in (entry flag 1).
void InitParticleFunctions();

}  // namespace kv
