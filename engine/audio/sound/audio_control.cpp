// Control of playing sounds: stop, pause and resume, gain with fades, pitch,
// length and track position, listener masks, and the state queries.
#include <cmath>

#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_hooks.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"

namespace kv {

namespace {

constexpr float kMinPitch = 0.0039f;
constexpr float kMaxPitch = 256.0f;

template <typename Fn>
void ForEachVoice(Fn fn) {
  AudioArray<AudioVoice>& voices = AudioSystem().voices;
  for (int32_t i = 0; i < voices.Count(); ++i) {
    if (AudioVoice* v = voices.Get(i)) fn(v);
  }
}

int32_t SourceState(const AudioVoice* voice) {
  const int32_t source = Audio_SourceOf(voice);
  int32_t state = AL_INITIAL;
  if (source != 0) alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

void PauseVoice(AudioVoice* v) {
  if (v == nullptr || !v->active || Audio_GetSound(v->soundId) == nullptr) return;
  if (v->oggPlayed) {
    if (Audio_Hooks().oggPauseChannel != nullptr) Audio_Hooks().oggPauseChannel(v->sourceIndex);
    return;
  }
  if (SourceState(v) != AL_PLAYING) return;
  alSourcePause(Audio_SourceOf(v));
  const int32_t code = alGetError();
  if (code != AL_NO_ERROR) DebugConsole().Output("Error pausing sound %d error code %d\n", v->soundId, code);
}

void ResumeVoice(AudioVoice* v) {
  if (v == nullptr || !v->active || Audio_GetSound(v->soundId) == nullptr) return;
  if (v->oggPlayed) {
    if (Audio_Hooks().oggResumeChannel != nullptr) Audio_Hooks().oggResumeChannel(v->sourceIndex);
    return;
  }
  if (SourceState(v) != AL_PAUSED) return;
  alSetPlayListenerMask(v->listenerMask);
  alSourcePlay(Audio_SourceOf(v));
  const int32_t code = alGetError();
  if (code != AL_NO_ERROR) DebugConsole().Output("Error resuming sound %d error code %d\n", v->soundId, code);
}

// The asset an id names: its own below the voice range, else the sound of
// the voice found by id.
AudioAsset* AssetOfId(int32_t id) {
  if (!Audio_IsVoiceId(id)) return Audio_GetSound(id);
  const AudioVoice* voice = Audio_FindVoice(id);
  return voice != nullptr ? Audio_GetSound(voice->soundId) : nullptr;
}

}  // namespace

void Audio_StopSound(int32_t id) {
  if (!Audio_Running()) return;
  if (Audio_IsVoiceId(id)) {
    Audio_StopVoice(Audio_FindVoice(id), false);
    return;
  }
  ForEachVoice([id](AudioVoice* v) {
    if (v->soundId == id && !v->stopped) Audio_StopVoice(v, false);
  });
}

void Audio_StopAll(bool immediate) {
  if (!Audio_Running()) return;
  ForEachVoice([immediate](AudioVoice* v) { Audio_StopVoice(v, immediate); });
}

void Audio_PauseSound(int32_t id) {
  if (!Audio_Running()) return;
  if (Audio_IsVoiceId(id)) {
    PauseVoice(Audio_FindVoice(id));
    return;
  }
  ForEachVoice([id](AudioVoice* v) {
    if (v->soundId == id) PauseVoice(v);
  });
}

void Audio_ResumeSound(int32_t id) {
  if (!Audio_Running()) return;
  if (Audio_IsVoiceId(id)) {
    ResumeVoice(Audio_FindVoice(id));
    return;
  }
  ForEachVoice([id](AudioVoice* v) {
    if (v->soundId == id) ResumeVoice(v);
  });
}

void Audio_PauseAll() {
  if (!Audio_Running()) return;
  ForEachVoice([](AudioVoice* v) {
    if (Audio_VoiceIsActive(v)) PauseVoice(v);
  });
}

void Audio_ResumeAll() {
  if (!Audio_Running()) return;
  ForEachVoice([](AudioVoice* v) {
    if (Audio_VoiceIsActive(v)) ResumeVoice(v);
  });
}

void Audio_SetVoiceGain(AudioVoice* voice, float gain, int32_t milliseconds) {
  if (voice == nullptr) return;
  if (!(gain >= 0.0f)) gain = 0.0f;
  if (milliseconds != 0) {
    const int32_t frames = Audio_FadeFrames(milliseconds);
    voice->gainStep = (gain - voice->gain) / static_cast<float>(frames);
    voice->gainTicks = frames;
  } else if (gain != voice->gain || voice->gainTicks > 0) {
    voice->gain = gain;
    voice->gainTicks = 0;
    Audio_ApplyVoiceGain(voice);
  }
}

void Audio_SetSoundGain(int32_t id, float gain, int32_t milliseconds) {
  if (!Audio_Running()) return;
  if (!(gain >= 0.0f)) gain = 0.0f;
  if (Audio_IsVoiceId(id)) {
    Audio_SetVoiceGain(Audio_FindVoice(id), gain, milliseconds);
    return;
  }
  AudioAsset* asset = Audio_GetSound(id);
  if (asset == nullptr) return;
  if (milliseconds != 0) {
    const int32_t frames = Audio_FadeFrames(milliseconds);
    asset->gainStep = (gain - asset->gain) / static_cast<float>(frames);
    asset->gainTicks = frames;
  } else if (gain != asset->gain || asset->gainTicks > 0) {
    asset->gain = gain;
    asset->gainTicks = 0;
    ForEachVoice([id](AudioVoice* v) {
      if (v->soundId == id && v->active && v->stopCountdown == 0) Audio_ApplyVoiceGain(v);
    });
  }
}

double Audio_GetSoundGain(int32_t id) {
  if (!Audio_Running()) return 0.0;
  if (Audio_IsVoiceId(id)) {
    const AudioVoice* voice = Audio_FindVoice(id);
    return voice != nullptr ? voice->gain : 0.0;
  }
  const AudioAsset* asset = Audio_GetSound(id);
  return asset != nullptr ? asset->gain : 0.0;
}

void Audio_SetSoundPitch(int32_t id, float pitch) {
  if (!Audio_Running()) return;
  if (!(pitch >= kMinPitch)) pitch = kMinPitch;  // also for NaN
  if (pitch > kMaxPitch) pitch = kMaxPitch;
  if (Audio_IsVoiceId(id)) {
    AudioVoice* voice = Audio_FindVoice(id);
    if (voice == nullptr) return;
    voice->pitch = pitch;
    if (voice->sourceIndex >= 0) alSourcef(Audio_SourceOf(voice), AL_PITCH, pitch);
    return;
  }
  AudioAsset* asset = Audio_GetSound(id);
  if (asset == nullptr) return;
  asset->pitch = pitch;
  ForEachVoice([id, pitch](AudioVoice* v) {
    if (v->soundId != id || !v->active || v->stopCountdown != 0) return;
    const float emitterPitch = v->emitter != nullptr ? v->emitter->pitch : 1.0f;
    alSourcef(Audio_SourceOf(v), AL_PITCH, pitch * emitterPitch);
  });
}

double Audio_GetSoundPitch(int32_t id) {
  if (!Audio_Running()) return 1.0;
  if (Audio_IsVoiceId(id)) {
    const AudioVoice* voice = Audio_FindVoice(id);
    return voice != nullptr ? voice->pitch : 1.0;
  }
  const AudioAsset* asset = Audio_GetSound(id);
  return asset != nullptr ? asset->pitch : 1.0;
}

double Audio_SoundLength(int32_t id) {
  if (!Audio_Running()) return -1.0;
  AudioAsset* asset = AssetOfId(id);
  if (asset == nullptr) return -1.0;
  if (asset->length >= 0.0f) return asset->length;
  if (asset->OggPlayed()) {
    if (Audio_Hooks().oggSoundInfo != nullptr) Audio_Hooks().oggSoundInfo(asset);
  } else if (asset->mixerBuffer > 0) {
    int32_t size = 0, bits = 0, channels = 0, frequency = 0;
    alGetBufferi(asset->mixerBuffer, AL_SIZE, &size);
    alGetBufferi(asset->mixerBuffer, AL_BITS, &bits);
    alGetBufferi(asset->mixerBuffer, AL_CHANNELS, &channels);
    alGetBufferi(asset->mixerBuffer, AL_FREQUENCY, &frequency);
    if (alGetError() != AL_NO_ERROR) return -1.0;
    // A layout the division cannot use has no length (nothing cached).
    if (channels <= 0 || bits < 8 || frequency <= 0) return -1.0;
    const int32_t frames = (size / channels) / (bits / 8);
    asset->length = static_cast<float>(static_cast<double>(frames) / frequency);
  }
  return asset->length;
}

void Audio_SetTrackPos(int32_t id, float seconds) {
  if (!Audio_Running()) return;
  if (!(seconds >= 0.0f)) seconds = 0.0f;
  if (Audio_IsQueueId(id)) {
    DebugConsole().Output("Error: audio_sound_set_track_position not supported on sound queues.\n");
    return;
  }
  if (!Audio_IsVoiceId(id)) {
    AudioAsset* asset = id >= 0 ? Audio_GetSound(id) : nullptr;
    if (asset != nullptr && seconds < Audio_SoundLength(id)) asset->startOffset = seconds;
    return;
  }
  AudioVoice* voice = Audio_FindVoice(id);
  if (voice == nullptr) return;
  if (voice->oggPlayed) {
    if (Audio_Hooks().oggSeekChannel != nullptr) Audio_Hooks().oggSeekChannel(voice->sourceIndex, seconds);
  } else if (Audio_VoiceIsActive(voice)) {
    alSourcef(Audio_SourceOf(voice), AL_SEC_OFFSET, seconds);
    Audio_CheckError("Set track position failed");
  }
}

double Audio_GetTrackPos(int32_t id) {
  if (!Audio_Running()) return 0.0;
  AudioVoice* voice = nullptr;
  if (Audio_IsVoiceId(id)) {
    voice = Audio_FindVoice(id);
  } else if (Audio_IsQueueId(id)) {
    voice = Audio_FindQueueVoice(id);
  } else {
    const AudioAsset* asset = id >= 0 ? Audio_GetSound(id) : nullptr;
    return asset != nullptr ? asset->startOffset : 0.0;
  }
  if (voice == nullptr) return 0.0;
  AudioAsset* asset = Audio_GetSound(voice->soundId);
  if (asset == nullptr) return 0.0;
  const int32_t source = Audio_SourceOf(voice);
  if (!voice->oggPlayed) {
    float seconds = 0.0f;
    if (source != 0) alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
  }
  if (voice->stopped) return 0.0;
  const AudioHooks& hooks = Audio_Hooks();
  if (asset->sampleRate == 0 && hooks.oggSoundInfo != nullptr) hooks.oggSoundInfo(asset);
  int32_t sampleOffset = 0, processed = 0;
  if (source != 0) {
    alGetSourcei(source, AL_SAMPLE_OFFSET, &sampleOffset);
    Audio_CheckError("Audio_GetTrackPos");
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  }
  OggChannelInfo channel;
  if (hooks.oggFindChannel == nullptr || !hooks.oggFindChannel(voice->sourceIndex, &channel)) return 0.0;
  if (asset->sampleRate <= 0 || asset->channels <= 0) return 0.0;
  const int32_t samplesPerBuffer = 16384 / (asset->channels * 2);
  double position = (static_cast<double>(samplesPerBuffer) * (channel.buffersPlayed + processed) + sampleOffset) /
                        asset->sampleRate +
                    channel.startSeconds;
  const double length = Audio_SoundLength(voice->soundId);
  if (length > 0.0 && position > length) position = voice->loop ? std::fmod(position, length) : length;
  return position;
}

uint32_t Audio_GetVoiceListenerMask(int32_t voiceId) {
  if (!Audio_Running() || !Audio_IsVoiceId(voiceId)) return 1u;
  const AudioVoice* voice = Audio_FindVoice(voiceId);
  return voice != nullptr ? voice->listenerMask : 1u;
}

void Audio_SetVoiceListenerMask(int32_t voiceId, uint32_t mask) {
  if (!Audio_Running() || !Audio_IsVoiceId(voiceId)) return;
  AudioVoice* voice = Audio_FindVoice(voiceId);
  if (voice == nullptr) return;
  voice->listenerMask = mask;
  alSourceListenerMask(Audio_SourceOf(voice), mask);
}

bool Audio_Exists(int32_t id) {
  const AudioSystemState& a = AudioSystem();
  if (a.disabled) return false;
  if (Audio_IsVoiceId(id)) return Audio_VoiceIsActive(Audio_FindVoice(id));
  if (Audio_IsStreamId(id) || Audio_IsQueueId(id)) return true;
  if (Audio_IsBufferSoundId(id)) return a.bufferSounds.Get(id - kBufferSoundIdBase) != nullptr;
  return a.assets.Get(id) != nullptr;
}

bool Audio_IsPlaying(int32_t id) {
  if (!Audio_Running()) return false;
  if (Audio_IsVoiceId(id)) return Audio_VoiceIsActive(Audio_FindVoice(id));
  bool playing = false;
  ForEachVoice([id, &playing](AudioVoice* v) {
    if (!playing && v->soundId == id && v->stopCountdown == 0 && Audio_VoiceIsActive(v)) playing = true;
  });
  return playing;
}

bool Audio_IsPaused(int32_t id) {
  if (!Audio_Running()) return false;
  if (Audio_IsVoiceId(id)) return Audio_VoiceIsPaused(Audio_FindVoice(id));
  bool paused = false;
  ForEachVoice([id, &paused](AudioVoice* v) {
    if (!paused && v->soundId == id && Audio_VoiceIsPaused(v)) paused = true;
  });
  return paused;
}

}  // namespace kv
