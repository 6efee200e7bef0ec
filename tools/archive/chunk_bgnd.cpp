// BGND: 20-byte background records (24 in the layer era, with no tile set).
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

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
    if (c.LayerEra()) w.U32(0);
  }
}

}  // namespace kv::archive
