// Voices: finding them, choosing one for a new sound (free, finished, new
// or stolen by priority), starting, stopping and releasing them.
#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_emitters.h"
#include "engine/audio/sound/audio_hooks.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"
#include "engine/base/file_system.h"
#include "engine/base/save_area.h"

namespace kv {

namespace {

constexpr size_t kMaxReadPath = 1024;

int32_t SourceState(const AudioVoice* voice) {
  const int32_t source = Audio_SourceOf(voice);
  if (source == 0) return AL_INITIAL;
  int32_t state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

int32_t SourceQueued(const AudioVoice* voice) {
  const int32_t source = Audio_SourceOf(voice);
  if (source == 0) return 0;
  int32_t queued = 0;
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  return queued;
}

// The voice that is stolen for a sound of `priority`: the lowest priority
// strictly below it (first of equals); Ogg voices only for Ogg sounds.
AudioVoice* Victim(float priority, bool oggSound) {
  AudioArray<AudioVoice>& voices = AudioSystem().voices;
  AudioVoice* best = nullptr;
  for (int32_t i = 0; i < voices.Count(); ++i) {
    AudioVoice* v = voices.Get(i);
    if (v == nullptr || !(v->priority < priority)) continue;
    if (v->oggPlayed && !oggSound) continue;
    if (best == nullptr || v->priority < best->priority) best = v;
  }
  return best;
}

}  // namespace

AudioVoice* Audio_FindVoice(int32_t voiceId) {
  AudioArray<AudioVoice>& voices = AudioSystem().voices;
  for (int32_t i = 0; i < voices.Count(); ++i) {
    AudioVoice* v = voices.Get(i);
    if (v != nullptr && v->active && v->stopCountdown == 0 && v->voiceId == voiceId) return v;
  }
  return nullptr;
}

AudioVoice* Audio_FindQueueVoice(int32_t queueId) {
  AudioArray<AudioVoice>& voices = AudioSystem().voices;
  for (int32_t i = 0; i < voices.Count(); ++i) {
    AudioVoice* v = voices.Get(i);
    if (v != nullptr && v->stopCountdown == 0 && v->soundId == queueId) return v;
  }
  return nullptr;
}

bool Audio_VoiceIsActive(const AudioVoice* voice) {
  if (voice == nullptr || !voice->active) return false;
  if (Audio_GetSound(voice->soundId) == nullptr) return false;
  if (voice->oggPlayed) return true;
  const int32_t state = SourceState(voice);
  return state == AL_PLAYING || state == AL_PAUSED;
}

bool Audio_VoiceIsPaused(const AudioVoice* voice) {
  return Audio_VoiceIsActive(voice) && SourceState(voice) == AL_PAUSED;
}

AudioVoice* Audio_AllocVoice(int32_t soundId, float priority) {
  const AudioAsset* asset = Audio_GetSound(soundId);
  const bool oggSound = asset != nullptr && asset->OggPlayed();
  if (Audio_IsQueueId(soundId)) {
    if (AudioVoice* bound = Audio_FindQueueVoice(soundId)) return bound;
  }
  AudioSystemState& a = AudioSystem();
  for (int32_t i = 0; i < a.voices.Count(); ++i) {
    AudioVoice* v = a.voices.Get(i);
    if (v == nullptr) continue;
    if (Audio_IsQueueId(v->soundId) && SourceQueued(v) > 0) continue;
    if (!v->active) return v;
    if (!v->oggPlayed) {
      const int32_t state = SourceState(v);
      if (state == AL_STOPPED || state == AL_INITIAL) {
        Audio_ReleaseVoice(v);
        return v;
      }
    } else if (v->stopped && v->stopCountdown == 0 && oggSound) {
      Audio_EmitterLeave(v);
      return v;
    }
  }
  const int32_t count = a.voices.Count();
  if (count < a.channelCount && count < Audio_SourceCount()) {
    auto voice = std::make_unique<AudioVoice>();
    voice->sourceIndex = count;
    voice->listenerMask = a.listenerMask;
    return a.voices.Append(std::move(voice));
  }
  AudioVoice* victim = Victim(priority, oggSound);
  if (victim != nullptr) Audio_StopVoice(victim, true);
  return victim;
}

bool Audio_StartVoice(AudioAsset* asset, AudioVoice* voice) {
  if (asset == nullptr || voice == nullptr) return false;
  const int32_t source = Audio_SourceOf(voice);
  bool started = false;
  if (asset->isPlayQueue) {
    alSourcePlay(source);
    started = true;
  } else if (asset->OggPlayed()) {
    if (asset->streamed && asset->resolvedPath.empty()) {
      const std::string path = LoadSave_MapReadPath(asset->fileName.c_str());
      if (!path.empty() && path.size() < kMaxReadPath && FileExistsOnDisk(path)) asset->resolvedPath = path;
    }
    OggPlayRequest request;
    request.sourceIndex = voice->sourceIndex;
    request.asset = asset;
    request.loop = voice->loop;
    request.startOffset = asset->startOffset;
    request.listenerMask = voice->listenerMask;
    const AudioHooks& hooks = Audio_Hooks();
    started = hooks.oggPlay != nullptr && hooks.oggPlay(request) != -1;
  } else if (asset->mixerBuffer > 0) {
    // One hold of the mixer's lock: the start offset must reach the source
    // after the play (which rewinds it) and before any chunk is mixed.
    CurrentContextLock hold;
    alSourcei(source, AL_BUFFER, asset->mixerBuffer);
    alSetBufferName(asset->mixerBuffer, asset->fileName.c_str());
    if (alGetError() != AL_NO_ERROR) DebugConsole().Output("Error setting sample buffer\n");
    alSourcei(source, AL_LOOPING, voice->loop ? 1 : 0);
    alSetPlayListenerMask(voice->listenerMask);
    alSourcePlay(source);
    if (asset->startOffset > 0.0f) {
      alSourcef(source, AL_SEC_OFFSET, asset->startOffset);
      Audio_CheckError("set track position offset failed");
    }
    started = true;
  }
  if (started) {
    voice->stopped = false;
    voice->oggPlayed = asset->OggPlayed();
    voice->active = true;
  } else {
    Audio_EmitterLeave(voice);
  }
  return started;
}

void Audio_ReleaseVoice(AudioVoice* voice) {
  if (voice == nullptr) return;
  voice->active = false;
  voice->stopCountdown = 0;
  voice->stopped = false;
  Audio_EmitterLeave(voice);
  if (Audio_IsQueueId(voice->soundId) && Audio_Hooks().queueReleaseProcessed != nullptr) {
    Audio_Hooks().queueReleaseProcessed(voice, true);
  }
  const int32_t source = Audio_SourceOf(voice);
  if (source != 0) alSourcei(source, AL_BUFFER, 0);
}

void Audio_StopVoice(AudioVoice* voice, bool immediate) {
  if (voice == nullptr || (!voice->active && !Audio_IsQueueId(voice->soundId))) return;
  const int32_t source = Audio_SourceOf(voice);
  if (immediate) {
    voice->stopped = true;
    if (voice->oggPlayed) {
      // The channel ends the voice; the Ogg update releases it.
      if (Audio_Hooks().oggStopChannel != nullptr) Audio_Hooks().oggStopChannel(voice->sourceIndex);
      return;
    }
    alSourceStop(source);
    const int32_t code = alGetError();
    if (code != AL_NO_ERROR) DebugConsole().Output("Error stopping sound %d error code %d\n", voice->soundId, code);
    Audio_ReleaseVoice(voice);
    return;
  }
  if (voice->stopCountdown != 0) return;
  voice->stopCountdown = 1;
  voice->gain = 0.0f;
  voice->priority = kSoftStopPriority;
  alSourcef(source, AL_GAIN, 0.0f);
}

void Audio_ApplyVoiceGain(AudioVoice* voice) {
  if (voice == nullptr || voice->sourceIndex < 0 || !voice->active || voice->stopCountdown != 0) return;
  const AudioAsset* asset = Audio_GetSound(voice->soundId);
  float gain = voice->gain * (asset != nullptr ? asset->gain : 1.0f);
  if (voice->emitter != nullptr) gain *= voice->emitter->gain;
  alSourcef(Audio_SourceOf(voice), AL_GAIN, gain);
}

}  // namespace kv
