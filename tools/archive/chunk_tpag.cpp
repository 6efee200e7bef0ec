// TPAG: one 22-byte texture-page entry per packed image (stored 4-aligned),
// the page being the index of the TXTR entry.
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteTPAG(WriteContext& c) {
  ByteWriter& w = c.w;
  const auto& entries = c.atlas.Entries();
  std::vector<Label> l = WriteList(w, entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const PageEntry& e = entries[i];
    w.Align(4);
    w.Place(l[i]);
    w.Place(e.label);
    for (uint16_t v : {e.src_x, e.src_y, e.src_w, e.src_h, e.dst_x, e.dst_y, e.dst_w, e.dst_h, e.bound_w, e.bound_h}) {
      w.U16(v);
    }
    w.I16(e.page);
  }
  w.Align(4);
}

}  // namespace kv::archive
