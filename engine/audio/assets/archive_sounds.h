// Sound records read from the data archive: the sounds of SOND, the audio
// groups of AGRP and the embedded sound files of AUDO. With the newer audio
// system SOND fills the sound assets; otherwise it fills the legacy sound
// list (same layout). The audio engine builds its voices and buffers from
// these. AUDO data stays in the archive (or in an audio-group file) and is
// referred to by pointer. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct SoundRecord {
  std::string name;
  uint32_t flags = 0;       // as stored
  std::string type;         // ".wav", ".ogg"
  std::string fileName;
  uint32_t effects = 0;
  float volume = 1.0f;
  float pitch = 1.0f;
  uint32_t group = 0;       // audio group
  int32_t audoIndex = -1;   // AUDO entry, -1 when streamed from its file
  bool present = false;     // false for a null list entry
  // Newer audio system: the two stream-and-compress flags and the
  // decompress-on-load mark, from the flags read as a number.
  bool streamFlag = false;
  bool compressFlag = false;
  bool decompressOnLoad = false;
};

// Sets the derived flags from `flags` (newer audio system): below 100 any
// non-zero value sets both; 100 sets both; 101 clears both; 102 sets only
// the second; 103 clears both and marks decompression on load; above 103
// clears everything (played as WAVE data, like 101).
void SoundRecord_ApplyKind(SoundRecord& sound);

struct AudioDataRecord {
  const uint8_t* data = nullptr;  // a RIFF WAVE or Ogg file image
  uint32_t length = 0;
};

struct ArchiveSoundTables {
  bool newAudio = false;                  // which system SOND was read for
  std::vector<SoundRecord> sounds;        // newer audio system
  std::vector<SoundRecord> legacySounds;  // older audio system
  std::vector<std::string> groups;        // AGRP; group 0 is the default group
  std::vector<bool> groupPresent;
  std::vector<AudioDataRecord> audio;     // AUDO of the archive (group 0)
};
ArchiveSoundTables& ArchiveSounds();
void ArchiveSounds_Clear();

// The name of the file holding audio group g (g >= 1): "audiogroup%d.dat".
std::string AudioGroupFileName(int group);

}  // namespace kv
