// The two audio debug overlays, drawn through a painter the runner's debug
// overlay supplies: the mixer's sources with their queues (flags bit 16) and
// one sync group with its stems (flags bit 32, the group chosen by
// audio_sync_group_debug).
#pragma once
#include <cstdint>

namespace kv {

struct AudioOverlayPainter {
  float (*textWidth)(const char* text) = nullptr;
  void (*text)(float x, float y, const char* text, uint32_t colour) = nullptr;
  // A rectangle from (x1, y1) to (x2, y2); outline only when `outline`.
  void (*rect)(float x1, float y1, float x2, float y2, uint32_t colour, bool outline) = nullptr;
};

constexpr float kAudioOverlayLine = 14.0f;

void AudioDebug_DrawSources(const AudioOverlayPainter& painter);
void AudioDebug_DrawSyncGroup(const AudioOverlayPainter& painter);

}  // namespace kv
