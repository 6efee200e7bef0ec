// Making particles and choosing their colours.
#include <algorithm>
#include <cmath>

#include "engine/core/console.h"
#include "engine/core/random.h"
#include "engine/graphics/gr_colour.h"
#include "engine/resources/particles/particle_math.h"
#include "engine/resources/particles/particle_system.h"
#include "engine/resources/particles/particle_types.h"

namespace kv {
namespace {

constexpr int32_t kParticleGrowth = 100;

// A channel value drawn from a range of stored words read as unsigned.
int32_t DrawChannel(uint32_t min, uint32_t max) {
  const float v = Particle_RandomInRange(static_cast<float>(min), static_cast<float>(max), kDistrLinear);
  // Truncation of a value past the int range keeps its low bits as the
  // original's conversion does for the values a script can store.
  const double t = std::trunc(static_cast<double>(v));
  return static_cast<int32_t>(static_cast<int64_t>(std::clamp(t, -9.0e18, 9.0e18)));
}

void InitParticle(CParticle* p, float x, float y, int typeIndex, const CParticleType& t) {
  p->alive = true;
  p->type = typeIndex;
  p->x = p->xPrevious = x;
  p->y = p->yPrevious = y;
  p->speed = Particle_RandomInRange(t.speedMin, t.speedMax, kDistrLinear);
  p->direction = Particle_RandomInRange(t.directionMin, t.directionMax, kDistrLinear);
  p->angle = Particle_RandomInRange(t.orientationMin, t.orientationMax, kDistrLinear);
  const float life = Particle_RandomInRange(static_cast<float>(t.lifeMin), static_cast<float>(t.lifeMax), kDistrLinear);
  int64_t lifetime = static_cast<int64_t>(std::trunc(static_cast<double>(life)));
  // Single precision can round a draw just below the maximum up to it.
  if (t.lifeMin < t.lifeMax && lifetime >= t.lifeMax) lifetime = static_cast<int64_t>(t.lifeMax) - 1;
  p->lifetime = static_cast<int32_t>(std::clamp<int64_t>(lifetime, INT32_MIN, INT32_MAX));
  p->age = 0;
  Particle_UpdateColour(p);
  p->alpha = t.alpha1;
  p->size = Particle_RandomInRange(t.sizeMin, t.sizeMax, kDistrLinear);
  p->imageOffset = t.randomImage ? RandomInt(10000) : 0;
  p->wiggleSeed = RandomInt(100000);
}

}  // namespace

void Particle_UpdateColour(CParticle* p) {
  const CParticleType* t = ParticleType_Get(p->type);
  if (t == nullptr) return;
  const uint32_t* c = t->colours;
  if (p->age > 0 && p->lifetime > 0) {
    const float f = static_cast<float>(p->age) / static_cast<float>(p->lifetime);
    if (t->colourMode == kColourTwo) {
      p->colour = Colour_Merge(c[0], c[1], std::min(f, 1.0f));
    } else if (t->colourMode == kColourThree) {
      const float g = 2.0f * f;
      if (g > 2.0f) p->colour = Colour_Merge(c[1], c[2], 1.0f);
      else if (g >= 1.0f) p->colour = Colour_Merge(c[1], c[2], g - 1.0f);
      else p->colour = Colour_Merge(c[0], c[1], g);
    }
    return;
  }
  switch (t->colourMode) {
    case kColourRGB:
    case kColourHSV: {
      const int32_t a = DrawChannel(c[0], c[1]);
      const int32_t b = DrawChannel(c[2], c[3]);
      const int32_t d = DrawChannel(c[4], c[5]);
      p->colour = t->colourMode == kColourRGB ? Colour_MakeRGBBytes(a, b, d) : Colour_HSVToRGB(a & 255, b & 255, d & 255);
      break;
    }
    case kColourMix:
      p->colour = Colour_Merge(c[0], c[1], static_cast<float>(RandomReal(1.0)));
      break;
    default:
      p->colour = c[0];
      break;
  }
}

void ParticleSystem_CreateParticles(int system, float x, float y, int type, int number) {
  CParticleSystem* s = ParticleSystem_Get(system);
  if (s == nullptr) {
    DebugConsole().Output("part_particles_create :: particle system does not exist!\n");
    return;
  }
  const CParticleType* t = ParticleType_Get(type);
  if (t == nullptr) {
    DebugConsole().Output("part_particles_create :: particle type does not exist!\n");
    return;
  }
  const int32_t room = kMaxParticlesPerSystem - s->count;
  number = std::min(number, room);
  for (int i = 0; i < number; ++i) {
    if (s->count >= static_cast<int32_t>(s->particles.size()))
      s->particles.resize(static_cast<size_t>(s->count) + kParticleGrowth);
    CParticle* p = &s->particles[static_cast<size_t>(s->count++)];
    *p = CParticle{};
    InitParticle(p, x, y, type, *t);
  }
}

void ParticleSystem_CreateParticlesColour(int system, float x, float y, int type, uint32_t colour, int number) {
  CParticleSystem* s = ParticleSystem_Get(system);
  const int32_t before = s != nullptr ? s->count : 0;
  ParticleSystem_CreateParticles(system, x, y, type, number);
  if (s == nullptr) return;
  const uint32_t swapped = Colour_SwapRB(colour);
  for (int32_t i = before; i < s->count; ++i) s->particles[static_cast<size_t>(i)].colour = swapped;
}

}  // namespace kv
