// The older sound system's playback layer: wave sounds play through the
// mixer with four sources each (so up to four plays of one sound overlap);
// MP3 and MIDI music goes to the media player. Also the start-up, the
// per-frame tick and the shutdown that drive the whole audio engine.
// Every operation does nothing when the engine runs without audio.
// Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv {

// One loaded wave sound: a mixer buffer and four sources over it.
struct SoundHardwareRecord {
  int32_t buffer = 0;
  std::array<int32_t, 4> sources{};
  int32_t nextSource = 0;
  float volume = 1.0f;
  float volumeStep = 0.0f;
  int32_t stepsLeft = 0;
};

struct SoundSlot {
  bool inUse = false;
  int32_t kind = 0;  // media-player sounds (3) are stored as 1
  std::unique_ptr<SoundHardwareRecord> record;
};

struct SoundHardwareState {
  bool exists = false;       // the hardware object was made
  bool initialised = false;
  float masterVolume = 1.0f;
  std::vector<SoundSlot> slots;  // never released while the game runs
  std::string currentMusic;      // empty when no music plays (at most 255 bytes)
  float musicVolume = 1.0f;
  float musicStep = 0.0f;
  int32_t musicSteps = 0;
  std::string mediaName;         // file name of the last sound given to the media player
  std::string loadName;          // the name new mixer buffers get
};
SoundHardwareState& SoundHardware();

// How the output is opened and closed; unset entries use SoundOutput_Open
// and SoundOutput_Close (tests install their own context).
struct SoundOutputHooks {
  bool (*open)() = nullptr;
  void (*close)() = nullptr;
};
SoundOutputHooks& Sound_OutputHooks();

// --- SoundHardware methods ------------------------------------------------------

void SoundHardware_Init();
void SoundHardware_Quit();
// A record over a RIFF WAVE image, or null ("error on loading sfx\n").
std::unique_ptr<SoundHardwareRecord> SoundHardware_Load(const uint8_t* bytes, uint32_t size);
void SoundHardware_Play(SoundHardwareRecord* record, bool loop);
void SoundHardware_Stop(SoundHardwareRecord* record);
bool SoundHardware_Playing(SoundHardwareRecord* record);
void SoundHardware_SetMasterVolume(float volume);
// A fade of the record (or, for null, of the music) to `volume` over
// `milliseconds`; returns the steps (at least 1).
int32_t SoundHardware_SetVolume(SoundHardwareRecord* record, float volume, int32_t milliseconds);
void SoundHardware_StopMusic();
void SoundHardware_PlayMP3(const std::string& fileName, bool loop);
void SoundHardware_PlayMIDI(const std::string& fileName, bool loop);
bool SoundHardware_PlayingMP3();
void SoundHardware_Tick();

// --- slots ------------------------------------------------------------------------

int32_t SoundSlot_Alloc(int32_t kind);
// A slot with the wave data loaded (null data: an empty slot).
int32_t SoundSlot_LoadData(const uint8_t* data, uint32_t size, int32_t kind);
int32_t SoundSlot_LoadStream(const std::vector<uint8_t>& bytes, int32_t kind);
// Stops the slot's sources, frees its mixer sources and buffer and makes the
// slot free for the next allocation; false for a slot not in use.
bool SoundSlot_Release(int32_t slot);
SoundSlot* SoundSlot_Get(int32_t slot);
void SoundSlot_Play(const std::string& fileName, int32_t slot, bool loop);
void SoundSlot_Stop(const std::string& fileName, int32_t slot);
bool SoundSlot_IsPlaying(const std::string& fileName, int32_t slot);
void SoundSlot_StopAll();
void SoundSlot_SetVolume(int32_t slot, float volume, int32_t milliseconds);

// --- the engine's sound start-up, tick and shutdown ----------------------------

// The sound tables from the loader's records: the audio system's assets
// when the archive selects it, else the legacy sound table.
void Sound_ReadArchive(bool newAudioSelected);
// Makes the hardware object, opens the output, starts the audio system.
void Sound_Startup();
// Shuts the audio system down and closes the output.
void Sound_Shutdown();
// Once per frame: the legacy volumes and music fade, then Audio_Tick.
void SoundTick();

}  // namespace kv
