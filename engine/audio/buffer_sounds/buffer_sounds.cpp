#include "engine/audio/buffer_sounds/buffer_sounds.h"

#include <algorithm>

#include "engine/audio/groups/audio_groups.h"
#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_hooks.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/data/ds/ds_entries.h"

namespace kv {
namespace {

// The first empty slot, or a new one (the table grows by `grow`).
int32_t FreeSlot(AudioArray<AudioAsset>& table, int32_t grow) {
  for (int32_t i = 0; i < table.Count(); ++i) {
    if (table.Get(i) == nullptr) return i;
  }
  const int32_t slot = table.Count();
  table.Resize(slot + grow);
  return slot;
}

void StopVoicesOf(int32_t soundId) {
  auto& voices = AudioSystem().voices;
  for (int32_t i = 0; i < voices.Count(); ++i) {
    AudioVoice* v = voices.Get(i);
    if (v != nullptr && v->active && v->soundId == soundId) Audio_StopVoice(v, true);
  }
}

void PostQueueEvent(int32_t queueId, int32_t bufferId, bool shutdown) {
  if (AudioGroup_Services().postMapEvent == nullptr) return;
  const int32_t map = DsMap_CreateFromPairs({{"queue_id", double(queueId), nullptr},
                                             {"buffer_id", double(bufferId), nullptr},
                                             {"queue_shutdown", shutdown ? 1.0 : 0.0, nullptr}});
  AudioGroup_Services().postMapEvent(map, 74);
}

// Takes every processed buffer off `source`, frees its buffer sound and
// reports it for `queueId` (when it is a queue id).
void ReleaseProcessed(int32_t source, int32_t queueId, bool shutdown) {
  int32_t processed = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  auto& sounds = AudioSystem().bufferSounds;
  for (int32_t p = 0; p < processed; ++p) {
    int32_t buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    if (buffer <= 0) break;
    int32_t engineBuffer = -1;
    for (int32_t i = 0; i < sounds.Count(); ++i) {
      const AudioAsset* a = sounds.Get(i);
      if (a != nullptr && a->mixerBuffer == buffer) {
        engineBuffer = a->sourceBuffer;
        Audio_FreeBufferSound(kBufferSoundIdBase + i);
        break;
      }
    }
    if (Audio_IsQueueId(queueId)) PostQueueEvent(queueId, engineBuffer, shutdown);
  }
}

}  // namespace

int32_t Audio_CreateBufferSound(int32_t bufferId, int32_t format, int32_t rate, int32_t offset, int32_t length,
                                int32_t channels) {
  if (format != kBufferFormatU8 && format != kBufferFormatS16) {
    ShowError("audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)", false);
    return -1;
  }
  Buffer* buffer = Buffer_Get(bufferId);
  if (buffer == nullptr) {
    DebugConsole().Output("audio_create_buffer_sound: Invalid buffer id: %d\n", bufferId);
    return -1;
  }
  const int32_t used = buffer->UsedSize();
  if (used <= 0) {
    DebugConsole().Output("audio_create_buffer_sound: not queueing data, buffer %d is empty\n", bufferId);
    return -1;
  }
  rate = std::clamp(rate, 1000, 48000);
  if (channels < 0 || channels > 2) {
    ShowError("audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d", false);
    return -1;
  }
  if (offset < 0) offset = 0;
  // 64-bit sums: offset + length must not wrap; a negative length is refused.
  if (length < 0 || int64_t{used} < int64_t{offset} + length) {
    DebugConsole().Output("audio_create_buffer_sound: not enough data in buffer to create sound with offset %d length %d",
                          offset, length);
    return -1;
  }
  if (length == 0) length = used - offset;
  if (length <= 0) {
    DebugConsole().Output("audio_create_buffer_sound: not enough data in buffer to create sound with offset %d length %d",
                          offset, length);
    return -1;
  }
  const bool stereo = channels == 1;
  const int32_t bytesPerSample = format == kBufferFormatS16 ? 2 : 1;
  const int32_t frameBytes = bytesPerSample * (stereo ? 2 : 1);
  const int32_t alFormat = AL_FORMAT_MONO8 + (format == kBufferFormatS16 ? 1 : 0) + (stereo ? 2 : 0);
  int32_t mixerBuffer = 0;
  Audio_CheckError("Audio_CreateBufferSound(1)");
  alGenBuffers(1, &mixerBuffer);
  if (mixerBuffer <= 0) return -1;
  alBufferData(mixerBuffer, alFormat, buffer->Data() + offset, length - length % frameBytes, rate);
  Audio_CheckError("Audio_CreateBufferSound(2)");

  auto& table = AudioSystem().bufferSounds;
  const int32_t slot = FreeSlot(table, 16);
  auto asset = std::make_unique<AudioAsset>();
  asset->mixerBuffer = mixerBuffer;
  asset->channels = stereo ? 2 : 1;
  asset->sampleRate = rate;
  asset->length = static_cast<float>(static_cast<double>(length) / frameBytes / rate);
  asset->sourceBuffer = bufferId;
  asset->fileName = "buffer sound";
  table.Set(slot, std::move(asset));
  buffer->AddUser();
  return kBufferSoundIdBase + slot;
}

int32_t Audio_FreeBufferSound(int32_t id) {
  auto& table = AudioSystem().bufferSounds;
  const int32_t slot = id - kBufferSoundIdBase;
  AudioAsset* asset = Audio_IsBufferSoundId(id) ? table.Get(slot) : nullptr;
  if (asset == nullptr) return 0;
  StopVoicesOf(id);
  if (Buffer* b = Buffer_Get(asset->sourceBuffer)) b->RemoveUser();
  table.Set(slot, nullptr);  // deletes the mixer buffer
  return 1;
}

int32_t Audio_CreatePlayQueue(int32_t format, int32_t rate, int32_t channels) {
  if (channels < 0 || channels > 2) {
    ShowError("audio_create_play_queue: channels should be audio_mono, audio_stereo, or audio_3d", false);
    return -1;
  }
  rate = std::clamp(rate, 1000, 48000);
  if (format != kBufferFormatU8 && format != kBufferFormatS16) {
    ShowError("audio_create_play_queue: unsupported format (use buffer_u8,buffer_s16)", false);
    return -1;
  }
  auto& table = AudioSystem().queues;
  const int32_t slot = FreeSlot(table, 1);
  if (slot >= kStreamIdBase - kQueueIdBase) {  // the id range is full
    table.Resize(slot);
    return -1;
  }
  auto asset = std::make_unique<AudioAsset>();
  asset->mixerBuffer = -1;
  asset->channels = 1;
  asset->length = 0.0f;
  asset->sampleRate = rate;
  asset->queueFormat = format;
  asset->queueChannels = channels;
  asset->isPlayQueue = true;
  asset->fileName = "play queue";
  table.Set(slot, std::move(asset));
  const int32_t id = kQueueIdBase + slot;
  DebugConsole().Output("create queue %d\n", id);
  return id;
}

int32_t Audio_QueueSound(int32_t queueId, int32_t bufferId, int32_t offset, int32_t length) {
  if (!Audio_Running()) return -1;
  AudioAsset* queue = Audio_IsQueueId(queueId) ? AudioSystem().queues.Get(queueId - kQueueIdBase) : nullptr;
  if (queue == nullptr) {
    DebugConsole().Output("audio_queue_buffer_sound : Invalid queue id: %d\n", queueId);
    return -1;
  }
  const int32_t soundId =
      Audio_CreateBufferSound(bufferId, queue->queueFormat, queue->sampleRate, offset, length, queue->queueChannels);
  AudioAsset* sound = Audio_GetSound(soundId);
  if (sound == nullptr || !Audio_IsBufferSoundId(soundId)) {
    DebugConsole().Output("audio_queue_buffer_sound : Invalid buffer sound id: %d\n", soundId);
    return -1;
  }
  if (queue->queueVoice == nullptr) {
    AudioVoice* v = Audio_AllocVoice(queueId, 10.0f);
    if (v == nullptr) {
      Audio_FreeBufferSound(soundId);
      return -1;
    }
    AudioSystemState& a = AudioSystem();
    v->voiceId = a.nextVoiceId++;
    v->soundId = queueId;
    v->gain = 1.0f;
    v->gainTicks = 0;
    v->listenerMask = a.listenerMask;
    v->loop = false;
    v->priority = 10.0f;
    const int32_t source = Audio_SourceOf(v);
    alSourcef(source, AL_MAX_DISTANCE, a.defaultMaxDistance);
    alSourcef(source, AL_GAIN, queue->gain);
    alSourcef(source, AL_PITCH, queue->pitch);
    alSourcei(source, AL_SOURCE_RELATIVE, 1);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourcei(source, AL_SOURCE_DISTANCE_MODEL, 0);
    queue->queueVoice = v;
  }
  const int32_t source = Audio_SourceOf(queue->queueVoice);
  if (sound->mixerBuffer != 0) {
    alSourceQueueBuffers(source, 1, &sound->mixerBuffer);
    if (alGetError() != AL_NO_ERROR) DebugConsole().Output("audio_queue_buffer_sound : OpenAL Error queueing buffer\n");
    alSourcei(source, AL_LOOPING, 0);
  }
  if (alGetError() != AL_NO_ERROR) DebugConsole().Output("audio_queue_buffer_sound : OpenAL Error playing queued sound\n");
  return queue->queueVoice->voiceId;
}

void Audio_ReleaseQueueBuffers(AudioVoice* voice, bool shutdown) {
  if (voice == nullptr) return;
  ReleaseProcessed(Audio_SourceOf(voice), voice->soundId, shutdown);
}

int32_t Audio_FreePlayQueue(int32_t queueId) {
  auto& table = AudioSystem().queues;
  const int32_t slot = queueId - kQueueIdBase;
  AudioAsset* queue = Audio_IsQueueId(queueId) ? table.Get(slot) : nullptr;
  if (queue == nullptr) return 0;
  if (AudioVoice* v = queue->queueVoice) {
    const int32_t source = Audio_SourceOf(v);
    alSourcePlay(source);
    alSourceStop(source);
    ReleaseProcessed(source, queueId, true);
    queue->queueVoice = nullptr;
    Audio_StopVoice(v, true);
  }
  table.Set(slot, nullptr);
  return 1;
}

}  // namespace kv
