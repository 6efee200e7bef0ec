// SOND, AGRP and AUDO readers.
#include "engine/audio/assets/archive_sounds.h"
#include "engine/runner/archive/chunk_readers.h"

namespace kv {

void Chunk_SOND(const ArchiveBytes& a, uint32_t data, uint32_t length, bool newAudio) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  ArchiveSoundTables& t = ArchiveSounds();
  t.newAudio = newAudio;
  std::vector<SoundRecord>& list = newAudio ? t.sounds : t.legacySounds;
  list.clear();
  const uint32_t n = chunk.ListCount(data, "sound list");
  list.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = chunk.ListElement(data, i, "sound offset");
    if (at == 0) continue;
    a.Need(at, 36, "sound entry");
    SoundRecord& s = list[i];
    s.present = true;
    s.name = a.StrOrEmpty(at, "sound name");
    s.flags = a.U32(at + 4ull, "sound flags");
    s.type = a.StrOrEmpty(at + 8ull, "sound type");
    s.fileName = a.StrOrEmpty(at + 12ull, "sound file name");
    s.effects = a.U32(at + 16ull, "sound effects");
    s.volume = a.F32(at + 20ull, "sound volume");
    s.pitch = a.F32(at + 24ull, "sound pitch");
    s.group = a.U32(at + 28ull, "sound group");
    s.audoIndex = a.I32(at + 32ull, "sound data index");
    if (newAudio) SoundRecord_ApplyKind(s);
  }
}

void Chunk_AGRP(const ArchiveBytes& a, uint32_t data, uint32_t length) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  ArchiveSoundTables& t = ArchiveSounds();
  t.groups.clear();
  t.groupPresent.clear();
  const uint32_t n = chunk.ListCount(data, "audio group list");
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = chunk.ListElement(data, i, "audio group offset");
    t.groups.emplace_back(at != 0 ? a.StrOrEmpty(at, "audio group name") : "");
    t.groupPresent.push_back(at != 0);
  }
}

void Chunk_AUDO(const ArchiveBytes& a, uint32_t data, uint32_t length) {
  const ArchiveBytes chunk(a.base(), static_cast<size_t>(data) + length);
  ArchiveSoundTables& t = ArchiveSounds();
  t.audio.clear();
  const uint32_t n = chunk.ListCount(data, "audio list");
  t.audio.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = chunk.ListElement(data, i, "audio offset");
    if (at == 0) continue;
    const uint32_t bytes = a.U32(at, "audio length");
    t.audio[i].data = a.Span(at + 4ull, bytes, "audio data");
    t.audio[i].length = bytes;
  }
}

}  // namespace kv
