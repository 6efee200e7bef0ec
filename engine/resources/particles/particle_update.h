// The per-step update of particle systems: life (ageing, death and step
// spawning, compaction), motion, appearance and emitter streams.
#pragma once

namespace kv {

// The non-fatal error a type that spawns itself every step reports.
constexpr const char* kParticleSelfSpawnError = "Error: a particle cannot spawn another of the same type";

// One update step of a system (nothing for a missing one).
void ParticleSystem_Update(int system);
// ParticleSystem_Update for every system with automatic update, in index
// order (once per frame, after the end-step events).
void ParticleSystem_UpdateAll();

}  // namespace kv
