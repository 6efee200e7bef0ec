// The particle update: one step of a system of many moving, fading,
// recolouring particles with a stream refilling what dies.
#include <benchmark/benchmark.h>

#include "engine/core/random.h"
#include "engine/resources/particles/particle_emitter.h"
#include "engine/resources/particles/particle_system.h"
#include "engine/resources/particles/particle_types.h"
#include "engine/resources/particles/particle_update.h"

namespace {

using namespace kv;

void BM_ParticleUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Particle_ResetAll();
  RandomSetSeed(1);
  const int system = ParticleSystem_Create(-1, true), type = ParticleType_Create();
  ParticleType_Life(type, 100, 200);
  ParticleType_Speed(type, 1, 3, -0.01f, 0.5f);
  ParticleType_Direction(type, 0, 360, 1, 10);
  ParticleType_Gravity(type, 0.1f, 270);
  ParticleType_Colour2(type, 0x0000FF, 0xFF0000);
  ParticleType_Alpha2(type, 1, 0);
  ParticleType_Size(type, 0.5f, 1, 0.01f, 0.1f);
  const int emitter = ParticleEmitter_Create(system);
  ParticleEmitter_Region(system, emitter, 0, 640, 0, 480, kEmitEllipse, 0);
  ParticleEmitter_Burst(system, emitter, type, count);
  ParticleEmitter_Stream(system, emitter, type, count / 150);
  for (auto _ : state) {
    ParticleSystem_Update(system);
    benchmark::DoNotOptimize(ParticleSystem_Get(system)->particles.data());
  }
  state.SetItemsProcessed(state.iterations() * ParticleSystem_Count(system));
  Particle_ResetAll();
}
BENCHMARK(BM_ParticleUpdate)->Arg(10000)->Arg(100000);

}  // namespace
