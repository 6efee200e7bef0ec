#include <algorithm>
#include <cmath>

#include "engine/audio/mixer/alu.h"

namespace kv {

namespace {

struct Vec3 {
  float x, y, z;
};
Vec3 V(const float* v) { return {v[0], v[1], v[2]}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
Vec3 Normalised(Vec3 a) {
  const float len = Length(a);
  return len != 0.0f ? Vec3{a.x / len, a.y / len, a.z / len} : a;
}

float DistanceAttenuation(const ALsource_struct* s, float distance) {
  const float ref = s->referenceDistance;
  const float max = s->maxDistance;
  const float roll = s->rolloffFactor;
  const float clamped = std::min(std::max(distance, ref), max);
  switch (s->distanceModel) {
    case AL_INVERSE_DISTANCE: {
      const float d = (distance - ref) * roll + ref;
      return (ref > 0 && d > 0) ? ref / d : 1.0f;
    }
    case AL_INVERSE_DISTANCE_CLAMPED: {
      if (max < ref) return 1.0f;
      const float d = (clamped - ref) * roll + ref;
      return (ref > 0 && d > 0) ? ref / d : 1.0f;
    }
    case AL_LINEAR_DISTANCE:
      if (ref == max) return 1.0f;
      return 1.0f - (std::min(distance, max) - ref) * roll / (max - ref);
    case AL_LINEAR_DISTANCE_CLAMPED:
      if (max < ref || ref == max) return 1.0f;
      return 1.0f - (clamped - ref) * roll / (max - ref);
    case AL_EXPONENT_DISTANCE:
      return (distance > 0 && ref > 0) ? std::pow(distance / ref, -roll) : 1.0f;
    case AL_EXPONENT_DISTANCE_CLAMPED:
      if (max < ref) return 1.0f;
      return (clamped > 0 && ref > 0) ? std::pow(clamped / ref, -roll) : 1.0f;
    default:
      return 1.0f;
  }
}

float ConeFactor(const ALsource_struct* s, Vec3 toListener, Vec3 direction) {
  const float cosine = std::clamp(Dot(direction, toListener), -1.0f, 1.0f);
  const float angle = std::acos(cosine) * 180.0f / 3.1415927f;
  const float inner = s->coneInnerAngle;
  const float outer = s->coneOuterAngle;
  if (angle >= inner && angle <= outer) {
    if (outer == inner) return 1.0f;  // a zero-width rim is not a division by zero
    return (angle - inner) / (outer - inner) * (s->coneOuterGain - 1.0f) + 1.0f;
  }
  if (angle > outer) return s->coneOuterGain;
  return 1.0f;
}

}  // namespace

void ALu_SourceGains(const ALsource_struct* s, const ALCcontext_struct* context,
                     const ALCdevice_struct* device, float gain, float gains[kMaxOutputChannels]) {
  Vec3 p = V(s->position);
  Vec3 d = V(s->direction);
  if (!s->relative) {
    const Vec3 n = Normalised(V(context->listenerAt));
    const Vec3 v = Normalised(V(context->listenerUp));
    const Vec3 u = Normalised(Cross(n, v));
    const Vec3 lp = V(context->listenerPosition);
    const Vec3 r{p.x - lp.x, p.y - lp.y, p.z - lp.z};
    p = {Dot(r, u), Dot(r, v), -Dot(r, n)};
    d = {Dot(d, u), Dot(d, v), -Dot(d, n)};
  }
  const Vec3 toListener = Normalised(Vec3{-p.x, -p.y, -p.z});
  d = Normalised(d);
  const float distance = Length(p);

  const float attenuation = DistanceAttenuation(s, distance);
  const float cone = ConeFactor(s, toListener, d);
  float g = std::max(std::min(cone * attenuation * gain, s->maxGain), s->minGain) * context->listenerGain;
  if (!std::isfinite(g)) g = 0.0f;

  const int speakers = std::clamp(device->speakerCount, 0, kMaxOutputChannels);
  for (int i = 0; i < kMaxOutputChannels; ++i) gains[i] = 0.0f;
  if (s->direct) {
    for (int i = 0; i < speakers; ++i) gains[i] = g;
    return;
  }
  float x = 0.0f, z = 0.0f;
  const float span = std::max(distance, s->referenceDistance);
  if (span > 0.0f && std::isfinite(span)) {
    x = p.x / span;
    z = p.z / span;
  }
  if (!std::isfinite(x) || !std::isfinite(z)) x = z = 0.0f;
  const float sum = std::fabs(x) + std::fabs(z);
  int index = sum > 0.0f ? static_cast<int>(128.0f * std::fabs(x) / sum + 0.5f) : 0;
  if (z > 0.0f) index = 256 - index;
  if (x < 0.0f) index = 512 - index;
  index &= kPanningDirections - 1;

  const float directGain = std::sqrt(x * x + z * z);
  const float ambientGain = speakers > 0 ? (1.0f / std::sqrt(float(speakers))) * (1.0f - directGain) : 0.0f;
  for (int i = 0; i < speakers; ++i) {
    gains[i] = (device->panningTable[index][device->speakerToChannel[i]] * directGain + ambientGain) * g;
  }
}

}  // namespace kv
