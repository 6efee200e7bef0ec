#include "engine/resources/particles/particle_math.h"

#include <cmath>

#include "engine/core/random.h"

namespace kv {
namespace {

constexpr double kSixth = static_cast<double>(1.0f / 6.0f);

// x in [-3, 3) drawn with the weight exp(-x^2 / 2).
float GaussianDraw() {
  for (;;) {
    const float x = static_cast<float>((RandomReal(1.0) - 0.5) * 6.0);
    const float e = static_cast<float>(std::exp(-0.5 * static_cast<double>(x) * x));
    if (RandomReal(1.0) < e) return x;
  }
}

}  // namespace

float Particle_RandomInRange(float min, float max, int distribution) {
  const float range = max - min;
  if (!(range > 0.0f)) return min;
  switch (distribution) {
    case kDistrGaussian: {
      const float x = GaussianDraw();
      return static_cast<float>(min + (x + 3.0) * kSixth * range);
    }
    case kDistrInvGaussian: {
      float x = GaussianDraw();
      if (x < 0.0f) x += 6.0f;
      return static_cast<float>(min + x * kSixth * range);
    }
    default:
      return static_cast<float>(min + RandomReal(1.0) * range);
  }
}

void Particle_DirectionFromVector(float vx, float vy, float* direction, float* speed) {
  float d;
  if (vx != 0.0f) {
    const float a = static_cast<float>(std::atan2(vy, vx) * 180.0 / kParticlePi);
    d = a <= 0.0f ? -a : 360.0f - a;
  } else if (vy > 0.0f) {
    d = 270.0f;
  } else if (vy < 0.0f) {
    d = 90.0f;
  } else {
    d = 0.0f;
  }
  d -= 360.0f * std::floor(d / 360.0f);
  if (d >= 360.0f) d = 0.0f;  // a tiny negative angle rounds up to 360
  *direction = d;
  *speed = std::sqrt(vx * vx + vy * vy);
}

}  // namespace kv
