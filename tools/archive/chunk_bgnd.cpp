// BGND: 20-byte background records; in the layer era a tile-set word
// follows (0: none; 2: the tile-set block and its frame table).
#include "tools/archive/chunk_writers.h"

namespace kv::archive {
namespace {

void WriteTileSet(ByteWriter& w, const TileSetDesc& t) {
  w.U32(2);
  w.U32(t.tile_width);
  w.U32(t.tile_height);
  w.U32(t.border_x);
  w.U32(t.border_y);
  w.U32(t.columns);
  w.U32(t.frames_per_tile);
  w.U32(t.tile_count);
  w.U32(0);  // not read
  w.U64(t.frame_duration);
  if (!t.frames.empty()) {
    for (uint32_t f : t.frames) w.U32(f);
    return;
  }
  for (uint32_t tile = 0; tile < t.tile_count; ++tile) {
    for (uint32_t f = 0; f < t.frames_per_tile; ++f) w.U32(tile);
  }
}

}  // namespace

void WriteBGND(WriteContext& c) {
  ByteWriter& w = c.w;
  std::vector<Label> l = WriteList(w, c.desc.backgrounds.size());
  for (size_t i = 0; i < c.desc.backgrounds.size(); ++i) {
    const BackgroundDesc& b = c.desc.backgrounds[i];
    w.Place(l[i]);
    c.strings.Write(b.name);
    w.U32(b.transparent ? 1 : 0);
    w.U32(b.smooth ? 1 : 0);
    w.U32(b.preload ? 1 : 0);
    w.Ref(c.backgrounds[i]);
    if (!c.LayerEra()) continue;
    if (b.tile_set) {
      WriteTileSet(w, *b.tile_set);
    } else {
      w.U32(0);
    }
  }
}

}  // namespace kv::archive
