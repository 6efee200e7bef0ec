#include "engine/audio/sync/audio_debug_overlays.h"

#include <cstdio>

#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sync/sync_groups.h"

namespace kv {
namespace {

bool Usable(const AudioOverlayPainter& p) { return p.textWidth != nullptr && p.text != nullptr && p.rect != nullptr; }

uint32_t StateColour(int32_t state) {
  switch (state) {
    case AL_PLAYING: return 0xFFFFFFFF;
    case AL_PAUSED: return 0xFF00FFFF;
    default: return 0xFF0000FF;
  }
}

}  // namespace

void AudioDebug_DrawSources(const AudioOverlayPainter& p) {
  if (!Usable(p)) return;
  const float w3 = p.textWidth("MMM"), w5 = p.textWidth("MMMMM"), w8 = p.textWidth("MMMMMMMM");
  CurrentContextLock hold;
  if (hold.context == nullptr) return;
  float y = 100.0f;
  p.text(10.0f, y, "Audio Debug!", 0xFFFFFFFF);
  y += kAudioOverlayLine;
  p.text(10.0f, y, "Active Sources", 0xFFFFFFFF);
  y += kAudioOverlayLine;
  char line[128];
  for (const ALsource_struct* s = hold.context->sourceHead; s != nullptr; s = s->next) {
    if (s->state != AL_PLAYING && s->state != AL_PAUSED && s->state != AL_STOPPED) continue;
    const uint32_t c = StateColour(s->state);
    const ALbuffer_struct* cur = s->currentBuffer;
    auto number = [&](float x, int64_t v) {
      std::snprintf(line, sizeof line, "%d", static_cast<int>(v));
      p.text(x, y, line, c);
    };
    number(10.0f, s->id);
    number(w3 + 10.0f, cur != nullptr ? static_cast<int64_t>(cur->id) : -1);
    number(2 * w3 + 10.0f, s->buffersProcessed);
    number(3 * w3 + 10.0f, s->buffersQueued);
    number(4 * w3 + 10.0f, static_cast<int64_t>(s->mixedGain * 65536.0f));
    float x = 4 * w3 + w5 + 10.0f;
    std::snprintf(line, sizeof line, "%-10s", cur != nullptr ? cur->name.c_str() : "none");
    p.text(x, y, line, c);
    x += 2 * w8;
    std::snprintf(line, sizeof line, "%08x", static_cast<unsigned>(s->framePosition));
    p.text(x, y, line, c);
    x += w8;
    for (const ALbuffer_struct* b = s->queueHead; b != nullptr; b = b->queueNext) {
      p.rect(x, y, x + 100.0f, y + kAudioOverlayLine, c, true);
      std::snprintf(line, sizeof line, "%d", static_cast<int>(b->id));
      p.text(x + 40.0f, y, line, c);
      if (b == cur && b->frameCount > 0) {
        const float m = x + static_cast<float>(int64_t{s->framePosition} * 100 / b->frameCount);
        p.rect(m, y, m + 1.0f, y + kAudioOverlayLine, c, false);
      }
      x += 105.0f;
    }
    y += kAudioOverlayLine;
  }
}

void AudioDebug_DrawSyncGroup(const AudioOverlayPainter& p) {
  if (!Usable(p)) return;
  char line[256];
  OggSyncGroup* g = SyncGroup_Get(SyncGroup_DebugIndex());
  if (g == nullptr) {
    std::snprintf(line, sizeof line, "Audio Sync Count %d", SyncGroup_Count());
    p.text(10.0f, 100.0f, line, 0xFFFFFFFF);
    return;
  }
  int32_t count = 0;
  AudioAsset* first = nullptr;
  {
    MutexLock hold(g->lock);
    count = g->count;
    if (count > 0) first = g->channels[0]->requestedAsset;
  }
  std::snprintf(line, sizeof line, "Audio Sync Count %d Debug %d, %d channels, %d fails", SyncGroup_Count(), g->index,
                count, g->restarts);
  p.text(10.0f, 100.0f, line, 0xFFFFFFFF);
  int32_t state = 0, queued = 0, offset = 0;
  alGetSourcei(g->source, AL_SOURCE_STATE, &state);
  alGetSourcei(g->source, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(g->source, AL_SAMPLE_OFFSET, &offset);
  float y = 100.0f + 2 * kAudioOverlayLine;
  const int32_t firstChannels = first != nullptr && first->channels > 0 ? first->channels : 1;
  for (int32_t i = 0; i < queued; ++i) {
    const float x = 10.0f + 105.0f * i;
    p.rect(x, y, x + 100.0f, y + kAudioOverlayLine, 0xFFFFFFFF, true);
    if (i == 0) {
      const float m = 10.0f + static_cast<float>(int64_t{offset} * 100 * 2 * firstChannels / kSyncBlockBytes);
      p.rect(m, y, m + 1.0f, y + kAudioOverlayLine, 0xFFFFFFFF, false);
    }
  }
  y += kAudioOverlayLine;
  std::snprintf(line, sizeof line, "%d buffers queued", queued);
  p.text(10.0f, y, line, 0xFFFFFFFF);
  y += kAudioOverlayLine;
  const int32_t stems = count < g->capacity ? count : g->capacity;
  for (int32_t i = 0; i < stems; ++i) {
    SOggChannel& c = *g->channels[static_cast<size_t>(i)];
    AudioAsset* a = c.requestedAsset;
    const bool live = state == AL_PLAYING || state == AL_PAUSED || state == AL_STOPPED;
    // The stem's decoder belongs to the group's thread: its total as noted at open.
    const long long decoderTotal = live ? static_cast<long long>(c.totalSamples) : 0;
    int32_t rate = 44100;
    if (a != nullptr) {
      if (a->sampleRate == 0) Ogg_SoundInfo(a);
      rate = a->sampleRate;
    }
    const long long total = c.totalSamples;
    std::snprintf(line, sizeof line, "Channel %d : %s : %lld bytes %d channels %d hz synclen %lld (%lld)", i,
                  a != nullptr ? a->fileName.c_str() : "NULL", decoderTotal, a != nullptr ? a->channels : 1, rate,
                  total, total > 0 ? static_cast<long long>(g->mixPosition % total) : 0LL);
    uint32_t colour = 0xFFFF00FF;
    if (state == AL_PLAYING) colour = c.lastGain > 0.01f ? 0xFF00FF00 : 0xFF0000FF;
    else if (state == AL_INITIAL) colour = 0xFF00FFFF;
    else if (state == AL_PAUSED) colour = 0xFFFF0000;
    p.text(10.0f, y, line, colour);
    y += kAudioOverlayLine;
  }
}

}  // namespace kv
