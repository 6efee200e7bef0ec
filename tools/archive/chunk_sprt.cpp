// SPRT: sprite records in the plain form: 60 bytes of fields, the frames'
// texture-page entry offsets, the mask count and the 1-bit masks; records
// start on multiples of 4.
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteSPRT(WriteContext& c) {
  ByteWriter& w = c.w;
  std::vector<Label> l = WriteList(w, c.desc.sprites.size());
  for (size_t i = 0; i < c.desc.sprites.size(); ++i) {
    const SpriteDesc& s = c.desc.sprites[i];
    const SpritePrep& p = c.sprites[i];
    w.Align(4);
    w.Place(l[i]);
    c.strings.Write(s.name);
    w.U32(p.width);
    w.U32(p.height);
    w.I32(p.bbox_left);
    w.I32(p.bbox_right);
    w.I32(p.bbox_bottom);
    w.I32(p.bbox_top);
    w.U32(s.transparent ? 1 : 0);
    w.U32(s.smooth ? 1 : 0);
    w.U32(s.preload ? 1 : 0);
    w.U32(s.bbox_mode);
    w.U32(s.precise ? 1 : 0);
    w.I32(s.origin_x);
    w.I32(s.origin_y);
    w.I32(static_cast<int32_t>(p.frames.size()));
    for (Label f : p.frames) w.Ref(f);
    w.U32(static_cast<uint32_t>(p.masks.size()));
    for (const auto& m : p.masks) w.Bytes(m);
  }
  w.Align(4);
}

}  // namespace kv::archive
