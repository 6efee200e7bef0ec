#include "engine/resources/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/resources/particles/particle_math.h"
#include "engine/resources/particles/particle_system.h"

namespace kv {
namespace {

CParticleEmitter* Emitter(int system, int emitter) {
  CParticleSystem* s = ParticleSystem_Get(system);
  if (s == nullptr || emitter < 0 || emitter >= s->EmitterCount()) return nullptr;
  CParticleEmitter* e = &s->emitters[static_cast<size_t>(emitter)];
  return e->exists ? e : nullptr;
}

// A position in the unit square that passes the region's shape test.
void DrawPoint(const CParticleEmitter& e, float* a, float* b) {
  for (;;) {
    *a = Particle_RandomInRange(0, 1, e.distribution);
    *b = Particle_RandomInRange(0, 1, e.distribution);
    if (e.distribution == kDistrInvGaussian && e.shape != kEmitLine) {
      // Crowd towards the edges on one axis at a time, not into the corners.
      if (RandomReal(1.0) < 0.5) *a = static_cast<float>(RandomReal(1.0));
      else *b = static_cast<float>(RandomReal(1.0));
    }
    const float da = *a - 0.5f, db = *b - 0.5f;
    if (e.shape == kEmitEllipse && da * da + db * db > 0.25f) continue;
    if (e.shape == kEmitDiamond && std::fabs(da) + std::fabs(db) > 0.5f) continue;
    return;
  }
}

}  // namespace

int ParticleEmitter_Create(int system) {
  CParticleSystem* s = ParticleSystem_Get(system);
  if (s == nullptr) return -1;
  auto& list = s->emitters;
  size_t i = 0;
  while (i < list.size() && list[i].exists) ++i;
  if (i == list.size()) list.emplace_back();
  list[i] = CParticleEmitter{};
  list[i].exists = true;
  return static_cast<int>(i);
}

void ParticleEmitter_Destroy(int system, int emitter) {
  if (CParticleEmitter* e = Emitter(system, emitter)) e->exists = false;
}

void ParticleEmitter_DestroyAll(int system) {
  if (CParticleSystem* s = ParticleSystem_Get(system)) {
    s->emitters.clear();
    s->emitters.shrink_to_fit();
  }
}

bool ParticleEmitter_Exists(int system, int emitter) { return Emitter(system, emitter) != nullptr; }

void ParticleEmitter_Clear(int system, int emitter) {
  if (CParticleEmitter* e = Emitter(system, emitter)) {
    *e = CParticleEmitter{};
    e->exists = true;
  }
}

void ParticleEmitter_Region(int system, int emitter, float xMin, float xMax, float yMin, float yMax, int shape,
                            int distribution) {
  if (CParticleEmitter* e = Emitter(system, emitter)) {
    e->xMin = xMin;
    e->xMax = xMax;
    e->yMin = yMin;
    e->yMax = yMax;
    e->shape = shape;
    e->distribution = distribution;
  }
}

void ParticleEmitter_Stream(int system, int emitter, int type, int number) {
  CParticleSystem* s = ParticleSystem_Get(system);
  if (s == nullptr) {
    DebugConsole().Output("part_emitter_stream :: particle system does not exist!\n");
    return;
  }
  if (emitter < 0 || emitter >= s->EmitterCount()) {
    DebugConsole().Output("part_emitter_stream :: specified emitter does not exist\n");
    return;
  }
  CParticleEmitter& e = s->emitters[static_cast<size_t>(emitter)];
  e.streamType = type;
  e.streamNumber = number;
}

void ParticleEmitter_Burst(int system, int emitter, int type, int number) {
  CParticleSystem* s = ParticleSystem_Get(system);
  if (Emitter(system, emitter) == nullptr) return;
  if (number < 0) {
    if (RandomInt(number) != 0) return;
    number = 1;
  }
  number = std::min(number, kMaxParticlesPerSystem - s->count);
  if (number <= 0) return;
  const size_t wanted = static_cast<size_t>(s->count) + static_cast<size_t>(number);
  if (s->particles.size() <= wanted) s->particles.resize(wanted);

  const CParticleEmitter e = s->emitters[static_cast<size_t>(emitter)];
  for (int i = 0; i < number; ++i) {
    float a = 0, b = 0;
    DrawPoint(e, &a, &b);
    const float x = e.xMin + (e.xMax - e.xMin) * a;
    const float y = e.yMin + (e.yMax - e.yMin) * (e.shape == kEmitLine ? a : b);
    ParticleSystem_CreateParticles(system, x, y, type, 1);
  }
}

}  // namespace kv
