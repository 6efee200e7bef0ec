#include "engine/resources/particles/particle_update.h"

#include <cmath>

#include "engine/core/error_report.h"
#include "engine/core/random.h"
#include "engine/resources/particles/particle_emitter.h"
#include "engine/resources/particles/particle_math.h"
#include "engine/resources/particles/particle_system.h"
#include "engine/resources/particles/particle_types.h"

namespace kv {
namespace {

// How many particles a death or step number makes now: n for n > 0, one
// with the chance 1 in |n| for n < 0.
int SpawnCount(int32_t n) {
  if (n > 0) return n;
  if (n == 0) return 0;
  const double magnitude = -static_cast<double>(n);
  return std::trunc(RandomReal(1.0) * magnitude) == 0.0 ? 1 : 0;
}

void UpdateLife(int system, CParticleSystem* s) {
  // The count is read again each time: particles made in this pass are
  // visited in it too (the system's particle limit ends any chain).
  for (int32_t i = 0; i < s->count; ++i) {
    CParticle& p = s->particles[static_cast<size_t>(i)];
    ++p.age;
    const CParticleType* t = ParticleType_Get(p.type);
    const float x = p.x, y = p.y;
    if (p.age >= p.lifetime) {
      p.alive = false;
      if (t == nullptr) continue;
      const int make = SpawnCount(t->deathNumber);
      if (make > 0) ParticleSystem_CreateParticles(system, x, y, t->deathType, make);
      continue;
    }
    if (t == nullptr || t->stepNumber == 0) continue;
    if (t->stepType == p.type) {
      ShowError(kParticleSelfSpawnError, false);
      continue;
    }
    const int make = SpawnCount(t->stepNumber);
    if (make > 0) ParticleSystem_CreateParticles(system, x, y, t->stepType, make);
  }
  int32_t live = 0;
  for (int32_t i = 0; i < s->count; ++i) {
    if (!s->particles[static_cast<size_t>(i)].alive) continue;
    if (live != i) s->particles[static_cast<size_t>(live)] = s->particles[static_cast<size_t>(i)];
    ++live;
  }
  s->count = live;
}

void UpdateMotion(CParticleSystem* s) {
  for (int32_t i = 0; i < s->count; ++i) {
    CParticle& p = s->particles[static_cast<size_t>(i)];
    const CParticleType* t = ParticleType_Get(p.type);
    if (t == nullptr) continue;
    p.xPrevious = p.x;
    p.yPrevious = p.y;
    p.speed += t->speedIncrement;
    if (p.speed < 0.0f) p.speed = 0.0f;
    p.direction += t->directionIncrement;
    p.angle += t->orientationIncrement;
    if (t->gravityAmount != 0.0f) {
      const float d = Particle_Radians(p.direction), g = Particle_Radians(t->gravityDirection);
      const float vx = p.speed * std::cos(d) + t->gravityAmount * std::cos(g);
      const float vy = -p.speed * std::sin(d) - t->gravityAmount * std::sin(g);
      Particle_DirectionFromVector(vx, vy, &p.direction, &p.speed);
    }
    const float w1 = Particle_Wave(Particle_Phase(p.age, p.wiggleSeed, 3, 24, 6.0f));
    const float w2 = Particle_Wave(Particle_Phase(p.age, p.wiggleSeed, 4, 20, 5.0f));
    const float direction = Particle_Radians(p.direction + t->directionWiggle * w1);
    const float speed = p.speed + t->speedWiggle * w2;
    p.x += std::cos(direction) * speed;
    p.y -= std::sin(direction) * speed;
  }
}

void UpdateLook(CParticleSystem* s) {
  for (int32_t i = 0; i < s->count; ++i) {
    CParticle& p = s->particles[static_cast<size_t>(i)];
    const CParticleType* t = ParticleType_Get(p.type);
    if (t == nullptr) continue;
    p.size += t->sizeIncrement;
    if (p.size < 0.0f) p.size = 0.0f;
    Particle_UpdateColour(&p);
    const float f = p.lifetime > 0 ? 2.0f * static_cast<float>(p.age) / static_cast<float>(p.lifetime) : 1.0f;
    p.alpha = f < 1.0f ? (1.0f - f) * t->alpha1 + f * t->alpha2 : (2.0f - f) * t->alpha2 + (f - 1.0f) * t->alpha3;
  }
}

void UpdateStreams(int system, CParticleSystem* s) {
  for (int32_t e = 0; e < s->EmitterCount(); ++e) {
    const CParticleEmitter& emitter = s->emitters[static_cast<size_t>(e)];
    if (emitter.exists && emitter.streamNumber != 0)
      ParticleEmitter_Burst(system, e, emitter.streamType, emitter.streamNumber);
  }
}

}  // namespace

void ParticleSystem_Update(int system) {
  CParticleSystem* s = ParticleSystem_Get(system);
  if (s == nullptr) return;
  UpdateLife(system, s);
  UpdateMotion(s);
  UpdateLook(s);
  UpdateStreams(system, s);
}

void ParticleSystem_UpdateAll() {
  for (int i = 0; i < ParticleSystem_TableSize(); ++i) {
    const CParticleSystem* s = ParticleSystem_Get(i);
    if (s != nullptr && s->autoUpdate) ParticleSystem_Update(i);
  }
}

}  // namespace kv
