// FONT: font records with their glyph offsets, each record followed by its
// glyphs (16 bytes + 4 per kerning pair); the chunk ends with a 512-byte
// table that readers pass over.
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteFONT(WriteContext& c) {
  ByteWriter& w = c.w;
  std::vector<Label> l = WriteList(w, c.desc.fonts.size());
  for (size_t i = 0; i < c.desc.fonts.size(); ++i) {
    const FontDesc& f = c.desc.fonts[i];
    const FontPrep& p = c.fonts[i];
    w.Align(4);
    w.Place(l[i]);
    c.strings.Write(f.name);
    c.strings.Write(f.face);
    w.U32(f.size);
    w.U32(f.bold ? 1 : 0);
    w.U32(f.italic ? 1 : 0);
    uint32_t aa = f.antialias ? uint32_t{f.antialias} + 1 : 0;
    w.U32(uint32_t{f.first} | (uint32_t{f.charset} << 16) | ((aa & 0xFF) << 24));
    w.U32(f.last);
    w.Ref(p.page);
    w.F32(f.scale_x);
    w.F32(f.scale_y);
    std::vector<Label> gl = WriteList(w, p.glyphs.size());
    for (size_t g = 0; g < p.glyphs.size(); ++g) {
      const GlyphDesc& gd = p.glyphs[g];
      w.Place(gl[g]);
      w.U16(gd.character);
      w.U16(gd.x);
      w.U16(gd.y);
      w.U16(gd.width);
      w.U16(gd.height);
      w.I16(gd.shift);
      w.I16(gd.offset);
      w.U16(static_cast<uint16_t>(gd.kerning.size()));
      for (const auto& [other, amount] : gd.kerning) {
        w.I16(other);
        w.I16(amount);
      }
    }
  }
  w.Align(4);
  w.Zeros(512);
}

}  // namespace kv::archive
