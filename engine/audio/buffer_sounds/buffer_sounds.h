// Sounds made at run time: buffer sounds (raw PCM in an engine buffer),
// play queues (buffer sounds chained on one voice, each reported by the
// Audio Playback event 74 when it has played), streams (an Ogg file named
// by the script) and recorders (capture devices; none are offered by the
// mixer here, so the count is 0). Main thread.
#pragma once
#include <cstdint>

#include "engine/audio/sound/audio_records.h"

namespace kv {

constexpr int32_t kBufferFormatU8 = 1;
constexpr int32_t kBufferFormatS16 = 4;

int32_t Audio_CreateBufferSound(int32_t buffer, int32_t format, int32_t rate, int32_t offset, int32_t length,
                                int32_t channels);
int32_t Audio_FreeBufferSound(int32_t id);

int32_t Audio_CreatePlayQueue(int32_t format, int32_t rate, int32_t channels);
int32_t Audio_QueueSound(int32_t queue, int32_t buffer, int32_t offset, int32_t length);
int32_t Audio_FreePlayQueue(int32_t queue);
// Takes the played buffers off a queue voice's source, frees their buffer
// sounds and posts one event 74 for each.
void Audio_ReleaseQueueBuffers(AudioVoice* voice, bool shutdown);

int32_t Audio_CreateStream(const char* fileName);
int32_t Audio_DestroyStream(int32_t id);

int32_t Audio_EnumerateRecorders();
// A new map describing capture device `index`, or -1.
int32_t Audio_RecorderInfo(int32_t index);
int32_t Audio_StartRecording(int32_t index);
int32_t Audio_StopRecording(int32_t index);
void Audio_RecordersTick();
void Audio_StopAllRecorders();

// Installs the queue and recorder entries into Audio_Hooks().
void BufferSounds_InstallHooks();

}  // namespace kv
