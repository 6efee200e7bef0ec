#include "engine/audio/audio_reset.h"

#include "engine/audio/assets/archive_sounds.h"
#include "engine/audio/buffer_sounds/buffer_sounds.h"
#include "engine/audio/groups/audio_groups.h"
#include "engine/audio/groups/extra_audio_builtins.h"
#include "engine/audio/legacy/legacy_sound.h"
#include "engine/audio/legacy/media_control.h"
#include "engine/audio/legacy/sound_hardware.h"
#include "engine/audio/mixer/al_context.h"
#include "engine/audio/mixer/alc_device.h"
#include "engine/audio/ogg/ogg_threads.h"
#include "engine/audio/sound/audio_system.h"
#include "engine/audio/sync/sync_groups.h"
#include "engine/data/data_reset.h"

namespace kv {

void Audio_ResetState() {
  Sound_FreeAll();
  Sound_Shutdown();  // closes an open output while the hooks are still set
  SoundOutput_Close();  // an output opened without the sound hardware
  OggAudio_StopAll();
  OggAudio_SetThreadsRun(true);
  AudioGroup_Destroy();
  Audio_StopAllRecorders();
  SyncGroup_DestroyAll();
  SyncGroup_SetThreadsRun(true);
  SyncGroup_DebugIndex() = 0;
  ArchiveSounds_Clear();
  AudioSystem() = AudioSystemState{};
  SoundHardware() = SoundHardwareState{};
  Audio_Hooks() = AudioHooks{};
  Audio_Services() = AudioServices{};
  AudioGroup_Services() = AudioGroupServices{};
  AudioDebug_Services() = AudioDebugServices{};
  Sound_OutputHooks() = SoundOutputHooks{};
  Mci_SetHandler(nullptr);
  MP3_Reset();
  ALu_SetClock(nullptr);
  ALu_SetLastMixTime(0);
  ALu_SetAudioFrameTime(0);
}

void Audio_Reset() {
  Audio_ResetState();
  Data_Reset();
}

}  // namespace kv
