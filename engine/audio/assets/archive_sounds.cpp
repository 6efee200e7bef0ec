// Sound, audio-group and embedded audio records from the archive.
#include "engine/audio/assets/archive_sounds.h"

namespace kv {

void SoundRecord_ApplyKind(SoundRecord& s) {
  s.decompressOnLoad = false;
  s.streamFlag = s.compressFlag = false;  // 0 and anything above 103: plain WAVE data
  if (s.flags < 100) {
    s.streamFlag = s.compressFlag = s.flags != 0;
  } else if (s.flags == 100) {
    s.streamFlag = s.compressFlag = true;
  } else if (s.flags == 101) {
    s.streamFlag = s.compressFlag = false;
  } else if (s.flags == 102) {
    s.streamFlag = false;
    s.compressFlag = true;
  } else if (s.flags == 103) {
    s.streamFlag = s.compressFlag = false;
    s.decompressOnLoad = true;
  }
}

ArchiveSoundTables& ArchiveSounds() {
  static ArchiveSoundTables tables;
  return tables;
}

void ArchiveSounds_Clear() { ArchiveSounds() = ArchiveSoundTables(); }

std::string AudioGroupFileName(int group) { return "audiogroup" + std::to_string(group) + ".dat"; }

}  // namespace kv
