// The random values and small formulas every particle value goes through.
// Random values come from the engine's one generator (engine/core/random.h).
#pragma once
#include <cstdint>

namespace kv {

// Distributions of random values (the ps_distr_ constants).
enum ParticleDistribution : int { kDistrLinear = 0, kDistrGaussian = 1, kDistrInvGaussian = 2 };

// A random value from min to max: min (and no draw) when max - min <= 0;
// gaussian (1) crowds towards the middle, inverse gaussian (2) towards both
// ends, anything else is uniform. Single precision with double
// intermediates.
float Particle_RandomInRange(float min, float max, int distribution);

// Direction (degrees, 0 <= d < 360, y down) and length of a vector. A zero
// vector gives direction 0; (0, y) gives 270 for y > 0 and 90 for y < 0.
void Particle_DirectionFromVector(float vx, float vy, float* direction, float* speed);

// The triangle wave of every wiggle: for a phase p in [0, 4) it runs from -1
// up to 1 and back.
inline float Particle_Wave(float p) { return (p > 2.0f ? 4.0f - p : p) - 1.0f; }

// Phase of a wiggle: ((age + factor * seed) mod period) / divisor, with the
// sum in 64 bits so no age overflows it.
inline float Particle_Phase(int32_t age, int32_t seed, int factor, int period, float divisor) {
  int64_t n = (static_cast<int64_t>(age) + static_cast<int64_t>(factor) * seed) % period;
  if (n < 0) n += period;
  return static_cast<float>(n) / divisor;
}

constexpr float kParticlePi = 3.1415927f;
inline float Particle_Radians(float degrees) { return degrees * kParticlePi / 180.0f; }

}  // namespace kv
