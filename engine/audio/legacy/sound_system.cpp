// The engine's sound start-up, per-frame tick and shutdown: the legacy
// layer opens the output and drives the audio system.
#include "engine/audio/legacy/legacy_sound.h"
#include "engine/audio/legacy/media_control.h"
#include "engine/audio/legacy/sound_hardware.h"
#include "engine/audio/sound/audio.h"
#include "engine/audio/sound/audio_system.h"

namespace kv {

void Sound_ReadArchive(bool newAudioSelected) {
  const ArchiveSoundTables& t = ArchiveSounds();
  if (newAudioSelected) {
    Audio_LoadFromArchive();
    return;
  }
  Sound_Clear();
  Sound_Init(t.legacySounds);
  Wave_Init(t.audio);
}

void Sound_Startup() {
  SoundHardwareState& h = SoundHardware();
  h.exists = true;
  SoundHardware_Init();
  h.slots.clear();
  Audio_Init(&h);
}

void Sound_Shutdown() {
  SoundHardwareState& h = SoundHardware();
  if (h.initialised) {
    SoundHardware_Quit();
  } else {
    Audio_Shutdown();  // nothing was opened; only the tables go
  }
  // The records named sources and buffers of the closed output.
  h.slots.clear();
  h.exists = false;
  h.currentMusic.clear();
  h.mediaName.clear();
  h.masterVolume = 1.0f;
  h.musicVolume = 1.0f;
  h.musicSteps = 0;
  MP3_Reset();
}

void SoundTick() {
  if (SoundHardware().exists) SoundHardware_Tick();
  Audio_Tick();
}

}  // namespace kv
