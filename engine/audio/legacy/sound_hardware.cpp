// SoundHardware: wave sounds on four mixer sources each, volume fades, the
// master volume and the music played by the media player.
#include "engine/audio/legacy/sound_hardware.h"

#include <algorithm>

#include "engine/audio/legacy/media_control.h"
#include "engine/audio/mixer/mixer.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/core/console.h"

namespace kv {

namespace {

constexpr size_t kMaxMusicName = 255;

bool NoAudio() { return AudioSystem().disabled; }

// The error check after a mixer call.
void CheckAL() {
  const int32_t code = alGetError();
  if (code != AL_NO_ERROR) DebugConsole().Output("AL Error : %08x(%d)\n", static_cast<uint32_t>(code), code);
}

bool OpenOutput() {
  const SoundOutputHooks& hooks = Sound_OutputHooks();
  if (hooks.open != nullptr) return hooks.open();
  return SoundOutput_Open(nullptr, nullptr);
}

void CloseOutput() {
  const SoundOutputHooks& hooks = Sound_OutputHooks();
  if (hooks.close != nullptr) {
    hooks.close();
  } else {
    SoundOutput_Close();
  }
}

void SetMusicName(const std::string& name) {
  SoundHardware().currentMusic = name.size() > kMaxMusicName ? name.substr(0, kMaxMusicName) : name;
}

}  // namespace

SoundHardwareState& SoundHardware() {
  static SoundHardwareState state;
  return state;
}

SoundOutputHooks& Sound_OutputHooks() {
  static SoundOutputHooks hooks;
  return hooks;
}

void SoundHardware_Init() {
  if (NoAudio()) return;
  SoundHardwareState& h = SoundHardware();
  MP3_Init();
  h.initialised = true;
  h.currentMusic.clear();
  OpenOutput();
  CheckAL();
}

void SoundHardware_Quit() {
  if (NoAudio()) return;
  SoundHardwareState& h = SoundHardware();
  if (!h.initialised) return;
  Audio_Shutdown();
  CloseOutput();
  MP3_Quit();
  h.initialised = false;
}

std::unique_ptr<SoundHardwareRecord> SoundHardware_Load(const uint8_t* bytes, uint32_t size) {
  if (NoAudio()) return nullptr;
  const int32_t buffer = alCreateBufferFromWave(bytes, size);
  if (buffer == 0) {
    alGetError();  // the reader's complaint is this message
    DebugConsole().Output("error on loading sfx\n");
    return nullptr;
  }
  const int32_t code = alGetError();
  if (code != AL_NO_ERROR) {
    DebugConsole().Output("AL error on load %08x(%d)\n", static_cast<uint32_t>(code), code);
    alDeleteBuffers(1, &buffer);
    return nullptr;
  }
  auto record = std::make_unique<SoundHardwareRecord>();
  record->buffer = buffer;
  alGenSources(4, record->sources.data());
  CheckAL();
  for (int32_t source : record->sources) {
    alSourcei(source, AL_BUFFER, buffer);
    CheckAL();
    alSetBufferName(buffer, SoundHardware().loadName.c_str());
    CheckAL();
  }
  return record;
}

void SoundHardware_Play(SoundHardwareRecord* record, bool loop) {
  if (NoAudio() || record == nullptr) return;
  const int32_t source = record->sources[static_cast<size_t>(record->nextSource)];
  record->nextSource = (record->nextSource + 1) % 4;
  alSourcef(source, AL_GAIN, record->volume * SoundHardware().masterVolume);
  CheckAL();
  alSourcei(source, AL_LOOPING, loop ? 1 : 0);
  CheckAL();
  alSourcePlay(source);
  CheckAL();
}

void SoundHardware_Stop(SoundHardwareRecord* record) {
  if (NoAudio() || record == nullptr) return;
  for (int32_t source : record->sources) {
    alSourceStop(source);
    CheckAL();
  }
}

bool SoundHardware_Playing(SoundHardwareRecord* record) {
  if (NoAudio() || record == nullptr) return false;
  for (int32_t source : record->sources) {
    int32_t state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    CheckAL();
    if (state == AL_PLAYING) return true;
  }
  return false;
}

void SoundHardware_SetMasterVolume(float volume) {
  if (!NoAudio()) SoundHardware().masterVolume = volume;
}

int32_t SoundHardware_SetVolume(SoundHardwareRecord* record, float volume, int32_t milliseconds) {
  if (NoAudio()) return 0;
  const int32_t steps = Audio_FadeFrames(milliseconds);
  if (record == nullptr) {
    SoundHardwareState& h = SoundHardware();
    h.musicStep = (volume - h.musicVolume) / static_cast<float>(steps);
    h.musicSteps = steps;
  } else {
    record->volumeStep = (volume - record->volume) / static_cast<float>(steps);
    record->stepsLeft = steps;
  }
  return steps;
}

void SoundHardware_StopMusic() {
  if (NoAudio()) return;
  SoundHardware().currentMusic.clear();
  MP3_Stop();
}

void SoundHardware_PlayMP3(const std::string& fileName, bool loop) {
  if (NoAudio()) return;
  if (!SoundHardware().currentMusic.empty()) SoundHardware_StopMusic();
  SetMusicName(fileName);
  MP3_Play(fileName, loop);
}

void SoundHardware_PlayMIDI(const std::string& fileName, bool loop) {
  if (NoAudio()) return;
  if (!SoundHardware().currentMusic.empty()) SoundHardware_StopMusic();
  std::string mp3 = fileName;
  const size_t dot = mp3.rfind('.');
  if (dot != std::string::npos) mp3.resize(dot);
  mp3 += ".mp3";
  SetMusicName(mp3);
  MP3_Play(mp3, loop);
}

bool SoundHardware_PlayingMP3() { return !NoAudio() && MP3_IsPlaying(); }

void SoundHardware_Tick() {
  if (NoAudio()) return;
  SoundHardwareState& h = SoundHardware();
  Audio_CheckError("SoundHardware::Tick");
  MP3_Tick();
  for (SoundSlot& slot : h.slots) {
    SoundHardwareRecord* r = slot.record.get();
    if (!slot.inUse || r == nullptr || r->stepsLeft <= 0) continue;
    r->volume = std::clamp(r->volume + r->volumeStep, 0.0f, 1.0f);
    --r->stepsLeft;
    for (int32_t source : r->sources) {
      int32_t state = AL_INITIAL;
      alGetSourcei(source, AL_SOURCE_STATE, &state);
      CheckAL();
      if (state != AL_PLAYING) continue;
      alSourcef(source, AL_GAIN, r->volume * h.masterVolume);
      CheckAL();
    }
  }
  if (h.musicSteps > 0) {
    --h.musicSteps;
    h.musicVolume += h.musicStep;
    MP3_SetVolume(h.musicVolume);
  }
}

}  // namespace kv
