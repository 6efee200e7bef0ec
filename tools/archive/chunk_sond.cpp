// SOND: one 36-byte entry per sound.
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteSOND(WriteContext& c) {
  ByteWriter& w = c.w;
  std::vector<Label> l = WriteList(w, c.desc.sounds.size());
  for (size_t i = 0; i < c.desc.sounds.size(); ++i) {
    const SoundDesc& s = c.desc.sounds[i];
    const SoundPrep& p = c.sounds[i];
    w.Place(l[i]);
    c.strings.Write(s.name);
    w.U32(p.kind);
    c.strings.Write(p.type);
    c.strings.Write(p.file);
    w.U32(s.effects);
    w.F32(s.volume);
    w.F32(s.pitch);
    w.U32(p.group);
    w.I32(p.audo_index);
  }
}

}  // namespace kv::archive
