#include <cmath>

#include "engine/audio/mixer/alu.h"

namespace kv {

namespace {

double DirectionAngle(int p) {
  const double pi = M_PI;
  if (p < 128) return std::atan(p / double(128 - p));
  if (p < 256) return std::atan((p - 128) / double(256 - p)) + pi / 2;
  if (p < 384) return std::atan((p - 256) / double(384 - p)) - pi;
  return std::atan((p - 384) / double(512 - p)) - pi / 2;
}

}  // namespace

void ALu_BuildPanningTable(ALCdevice_struct* device) {
  // The layout is always the stereo pair, sorted by angle.
  device->speakerCount = 2;
  device->speakerAngle[0] = static_cast<float>(-M_PI / 2);
  device->speakerToChannel[0] = 0;
  device->speakerAngle[1] = static_cast<float>(M_PI / 2);
  device->speakerToChannel[1] = 1;

  const int count = device->speakerCount;
  const float* angles = device->speakerAngle;
  const int* map = device->speakerToChannel;
  for (int p = 0; p < kPanningDirections; ++p) {
    float* gains = device->panningTable[p];
    for (int i = 0; i < kMaxOutputChannels; ++i) gains[i] = 0.0f;
    const double angle = DirectionAngle(p);
    if (count == 1) {
      gains[map[0]] = 1.0f;
      continue;
    }
    bool placed = false;
    for (int i = 0; i + 1 < count; ++i) {
      if (angles[i] <= angle && angle < angles[i + 1]) {
        const double a = (angle - angles[i]) * (M_PI / 2) / (angles[i + 1] - angles[i]);
        gains[map[i]] = static_cast<float>(std::cos(a));
        gains[map[i + 1]] = static_cast<float>(std::sin(a));
        placed = true;
        break;
      }
    }
    if (!placed) {
      // Across the back, between the last speaker and the first.
      const double first = angles[0];
      const double last = angles[count - 1];
      const double wrapped = angle < first ? angle + 2 * M_PI : angle;
      const double a = (wrapped - last) * (M_PI / 2) / (first + 2 * M_PI - last);
      gains[map[count - 1]] = static_cast<float>(std::cos(a));
      gains[map[0]] = static_cast<float>(std::sin(a));
    }
  }
}

}  // namespace kv
