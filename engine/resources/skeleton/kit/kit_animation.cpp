// Animations: keyed timelines of bone rotation, translation and scale, slot
// attachments and colours, draw order and events, applied to a skeleton at
// a time with a weight (1 sets the keyed values, less mixes towards them).
#include <algorithm>
#include <cmath>

#include "engine/resources/skeleton/kit/kit_types.h"

namespace kv::skelkit {
namespace {

// The index of the last frame whose time is <= t (the caller checked t >= times[0]).
size_t FrameAt(const std::vector<float>& times, float t) {
  const auto it = std::upper_bound(times.begin(), times.end(), t);
  return static_cast<size_t>(it - times.begin()) - 1;
}

float WrapAngle(float degrees) { return static_cast<float>(std::remainder(static_cast<double>(degrees), 360.0)); }

// Values of `stride` floats at time t, interpolated between the frames.
// False before the first frame.
bool Sample(const Timeline& tl, size_t stride, float t, float* out) {
  if (tl.times.empty() || t < tl.times.front()) return false;
  const size_t i = FrameAt(tl.times, t);
  const float* a = &tl.values[i * stride];
  if (i + 1 >= tl.times.size()) {
    std::copy(a, a + stride, out);
    return true;
  }
  const float* b = &tl.values[(i + 1) * stride];
  const float span = tl.times[i + 1] - tl.times[i];
  float p = span > 0 ? (t - tl.times[i]) / span : 1;
  p = tl.curves[i].Apply(std::clamp(p, 0.0f, 1.0f));
  for (size_t k = 0; k < stride; ++k) out[k] = a[k] + (b[k] - a[k]) * p;
  return true;
}

void ApplyRotate(const Timeline& tl, Skeleton* sk, float t, float alpha) {
  if (tl.times.empty() || t < tl.times.front()) return;
  const BoneData& data = sk->data->bones[static_cast<size_t>(tl.target)];
  BoneLocal& bone = sk->bones[static_cast<size_t>(tl.target)].local;
  const size_t i = FrameAt(tl.times, t);
  float value = tl.values[i];
  if (i + 1 < tl.times.size()) {
    const float span = tl.times[i + 1] - tl.times[i];
    float p = span > 0 ? (t - tl.times[i]) / span : 1;
    p = tl.curves[i].Apply(std::clamp(p, 0.0f, 1.0f));
    value += WrapAngle(tl.values[i + 1] - tl.values[i]) * p;
  }
  bone.rotation += WrapAngle(data.rotation + value - bone.rotation) * alpha;
}

void FireEvents(const Timeline& tl, float lastTime, float time, std::vector<const EventKey*>* out) {
  if (out == nullptr) return;
  const size_t n = tl.times.size();
  if (lastTime > time) {  // looped past the end: the rest of the previous lap first
    for (size_t k = 0; k < n; ++k)
      if (tl.times[k] > lastTime) out->push_back(&tl.events[k]);
    lastTime = -1;
  }
  for (size_t k = 0; k < n; ++k)
    if (tl.times[k] > lastTime && tl.times[k] <= time) out->push_back(&tl.events[k]);
}

}  // namespace

float Curve::Apply(float p) const {
  if (kind == kLinear) return p;
  if (kind == kStepped) return p < 1 ? 0 : 1;
  // Solve x(s) = p on the cubic with ends (0, 0) and (1, 1), then take y(s).
  float lo = 0, hi = 1, s = p;
  for (int i = 0; i < 24; ++i) {
    s = (lo + hi) / 2;
    const float u = 1 - s;
    const float x = 3 * u * u * s * cx1 + 3 * u * s * s * cx2 + s * s * s;
    if (x < p) lo = s;
    else hi = s;
  }
  const float u = 1 - s;
  return 3 * u * u * s * cy1 + 3 * u * s * s * cy2 + s * s * s;
}

void Animation_Apply(const Animation& anim, Skeleton* sk, float lastTime, float time, bool loop,
                     std::vector<const EventKey*>* events, float alpha) {
  if (loop && anim.duration > 0) {
    time = std::fmod(time, anim.duration);
    if (lastTime > 0) lastTime = std::fmod(lastTime, anim.duration);
  }
  for (const Timeline& tl : anim.timelines) {
    switch (tl.kind) {
      case Timeline::kRotate:
        ApplyRotate(tl, sk, time, alpha);
        break;
      case Timeline::kTranslate: {
        float v[2];
        if (!Sample(tl, 2, time, v)) break;
        const BoneData& d = sk->data->bones[static_cast<size_t>(tl.target)];
        BoneLocal& b = sk->bones[static_cast<size_t>(tl.target)].local;
        b.x += (d.x + v[0] - b.x) * alpha;
        b.y += (d.y + v[1] - b.y) * alpha;
        break;
      }
      case Timeline::kScale: {
        float v[2];
        if (!Sample(tl, 2, time, v)) break;
        const BoneData& d = sk->data->bones[static_cast<size_t>(tl.target)];
        BoneLocal& b = sk->bones[static_cast<size_t>(tl.target)].local;
        b.scaleX += (d.scaleX * v[0] - b.scaleX) * alpha;
        b.scaleY += (d.scaleY * v[1] - b.scaleY) * alpha;
        break;
      }
      case Timeline::kColour: {
        float v[4];
        if (!Sample(tl, 4, time, v)) break;
        float* c = sk->slots[static_cast<size_t>(tl.target)].colour;
        for (int k = 0; k < 4; ++k) c[k] += (v[k] - c[k]) * alpha;
        break;
      }
      case Timeline::kAttachment: {
        if (tl.times.empty() || time < tl.times.front()) break;
        const size_t i = FrameAt(tl.times, time);
        sk->slots[static_cast<size_t>(tl.target)].attachment =
            tl.hasName[i] ? Skeleton_FindAttachment(sk, tl.target, tl.names[i].c_str()) : nullptr;
        break;
      }
      case Timeline::kDrawOrder: {
        if (tl.times.empty() || time < tl.times.front()) break;
        const std::vector<int>& order = tl.drawOrders[FrameAt(tl.times, time)];
        if (order.empty()) {
          for (size_t k = 0; k < sk->drawOrder.size(); ++k) sk->drawOrder[k] = static_cast<int>(k);
        } else {
          sk->drawOrder = order;
        }
        break;
      }
      case Timeline::kEvent:
        FireEvents(tl, lastTime, time, events);
        break;
    }
  }
}

}  // namespace kv::skelkit
