// The older sound system's sound table: one CSound per entry of the
// archive's sound list (when the archive does not select the newer audio
// system) or per sound added from a file. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/assets/archive_sounds.h"

namespace kv {

enum LegacySoundKind : int32_t {
  kLegacySoundNormal = 0,
  kLegacySoundBackground = 1,  // background music
  kLegacySound3D = 2,
  kLegacySoundMedia = 3,       // played by the media player
};

class CSound {
 public:
  CSound();
  ~CSound();
  CSound(const CSound&) = delete;
  CSound& operator=(const CSound&) = delete;

  // Back to the empty sound; a loaded hardware slot is handed to the
  // release hook and forgotten.
  void Reset();
  // From the archive's sound entry, field by field in entry order.
  void InitFromEntry(const SoundRecord& entry);
  // Reads a whole file; false when it does not exist. Loads into the
  // hardware at once when `preload` is set.
  bool LoadFromFile(const std::string& path, int32_t kind, bool preload);
  void Preload();
  // The hardware slot, loading into the hardware first when needed.
  int32_t GetSoundId();
  void LoadIntoHardware();
  // Frees what the hardware holds for the sound (it stops playing) while
  // keeping its data, so Restore or the next play loads it again; false
  // when nothing was loaded.
  bool Discard();
  // Loads into the hardware when nothing is loaded; true when loaded after.
  bool Restore();

  int32_t kind = -1;
  std::string extension;     // with its dot: ".wav", ".mp3"
  std::string fileName;      // without its folder
  std::vector<uint8_t> stream;  // the file's bytes, for a sound read from a file
  bool hasStream = false;
  bool preload = true;
  int32_t effects = 0;
  double volume = 1.0;
  double pan = 0.0;          // kept, used by nothing
  int32_t hardwareSlot = -1;
  const uint8_t* archiveData = nullptr;  // the AUDO entry's bytes
  uint32_t archiveLength = 0;
  uint32_t audioEntryIndex = 0;
};

// --- the table ---------------------------------------------------------------

bool Sound_Init(const std::vector<SoundRecord>& entries);   // "Sound_Init()\n"
bool Wave_Init(const std::vector<AudioDataRecord>& entries);  // "Wave_Init()\n"
void Sound_Clear();
void Sound_FreeAll();
bool Sound_PreloadAll();
int32_t Sound_Count();
bool Sound_Exists(int32_t index);
CSound* Sound_Get(int32_t index);
// The name, or "<undefined>" for a sound that does not exist.
const char* Sound_GetName(int32_t index);
int32_t Sound_FindByName(const char* name);
int32_t Sound_Add(const char* fileName, int32_t kind, bool preload);
bool Sound_Replace(int32_t index, const char* fileName, int32_t kind, bool preload);
bool Sound_Delete(int32_t index);

}  // namespace kv
