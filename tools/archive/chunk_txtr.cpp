// TXTR: one entry per texture page, {flags; offset of PNG data} (with an
// extra word before the offset from major version 2), then the PNG images.
#include "tools/archive/chunk_writers.h"
#include "tools/archive/png_codec.h"

namespace kv::archive {

void WriteTXTR(WriteContext& c) {
  ByteWriter& w = c.w;
  const std::vector<RgbaImage> pages = c.atlas.FinishedPages();
  std::vector<Label> l = WriteList(w, pages.size());
  std::vector<Label> data(pages.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    w.Place(l[i]);
    w.U32(0);
    if (c.LayerEra()) w.U32(0);
    data[i] = w.NewLabel();
    w.Ref(data[i]);
  }
  for (size_t i = 0; i < pages.size(); ++i) {
    w.Align(16);
    w.Place(data[i]);
    w.Bytes(EncodePng(pages[i]));
  }
  w.Align(4);
}

}  // namespace kv::archive
