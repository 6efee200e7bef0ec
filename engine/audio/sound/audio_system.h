// The audio system's global state (tables, listener, mixer sources,
// switches), the services it asks of the runner, and the lookups by id and
// name. Main thread only.
//
// Life of a run:
//   Audio_Configure(noAudio, newAudioSelected);   // before anything else
//   Audio_Load / AudioGroup_Load / Audio_WAVs      // from the archive records
//   Audio_Init(hardware)                           // by the legacy start-up
//   Audio_Prepare()                                // group 0 made playable
//   Audio_Tick() once per frame                    // by the legacy sound tick
//   Audio_Shutdown()                               // by the legacy shutdown
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sound/audio_records.h"

namespace kv {

// What the audio system needs from the runner. Unset entries use the
// defaults stated.
struct AudioServices {
  // The game's frames per second for fades: the game-speed timer's rate when
  // the game runs on a global game speed, else the current room's speed, else
  // 30. Unset: 30.
  double (*framesPerSecond)() = nullptr;
  // The folder of the program, ending in a separator (media files).
  // Unset: the save area's program folder.
  std::string (*programDirectory)() = nullptr;
};
AudioServices& Audio_Services();

constexpr int32_t kAudioChannelsBeforeStart = 127;
constexpr int32_t kAudioMaxChannels = 1024;        // audio_channel_num cap
constexpr float kSoftStopPriority = -1000000000.0f;

struct AudioSystemState {
  bool disabled = false;  // "-noaudio": every audio operation returns at once
  bool inUse = false;     // the archive selects this audio system

  AudioArray<AudioAsset> assets;                  // 0 .. n-1, SOND order
  std::vector<std::optional<std::string>> names;  // parallel to assets
  AudioArray<AudioAsset> bufferSounds;            // 100000 + slot
  AudioArray<AudioAsset> queues;                  // 200000 + slot
  AudioArray<AudioAsset> streams;                 // 300000 + slot
  AudioArray<AudioVoice> voices;
  AudioArray<AudioEmitter> emitters;
  std::unique_ptr<AudioListener> listener;
  std::vector<std::string> groupNames;  // AGRP; empty: everything is group 0
  const void* hardware = nullptr;       // the legacy sound hardware object

  std::vector<int32_t> sources;  // mixer source names, one per voice slot
  int32_t channelCount = kAudioChannelsBeforeStart;
  uint32_t listenerMask = 1;
  int32_t falloffModel = 0;
  float defaultMaxDistance = 100000.0f;
  int32_t nextVoiceId = kFirstVoiceId + 1;
  bool firstTick = true;
};
AudioSystemState& AudioSystem();

// Sets the two switches for a run ("-noaudio", and bit 2 of the options).
void Audio_Configure(bool noAudio, bool newAudioSelected);
// True when this audio system is in use and audio is not disabled.
bool Audio_Running();
// `audio_system`: 1 when this audio system is in use, else 0.
int32_t Audio_SystemNumber();
bool Audio_GroupsDeclared();

// Prints "OpenAL error: %d (%s)\n" (or "OpenAL error: %d\n" without a label)
// when the mixer has an error pending; returns the printed length or 0.
int Audio_CheckError(const char* label);

// The sound an id names (asset, buffer sound, play queue or stream; a
// destroyed stream is none), or null. Voice ids give null.
AudioAsset* Audio_GetSound(int32_t id);
// The last asset whose name equals `name` exactly, or -1.
int32_t Audio_FindByName(const char* name);
int32_t Audio_NameCount();
// The name in a slot, or null for an empty slot or an index outside.
const char* Audio_NameAt(int32_t index);

// The mixer source of a voice, 0 when it has none.
int32_t Audio_SourceOf(const AudioVoice* voice);
int32_t Audio_SourceCount();

// The name of the mixer's output device ("" without one).
std::string Audio_GetDeviceName();

// Frames of a fade of `milliseconds` at the game's frame rate: the rate is
// truncated; milliseconds per frame = 1000 / rate; at least 1 frame.
int32_t Audio_FadeFrames(int32_t milliseconds);

}  // namespace kv
