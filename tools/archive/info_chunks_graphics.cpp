// Info readers of the graphic chunks: sprites, backgrounds, fonts, texture-
// page entries, texture pages and shaders.
#include "tools/archive/info_chunks.h"

namespace kv::archive {
namespace {

// Frame offsets, mask count and masks of a bitmap sprite, from `at`.
// Returns the offset just past the last mask.
uint64_t ParseFramesAndMasks(InfoContext& c, const Span& s, uint64_t at, int64_t frames, InfoSprite& sp,
                             const std::string& w) {
  const InfoReader& r = c.r;
  r.Count(at, uint64_t(frames), 4, s, w + " frames", at - 4);
  for (int64_t f = 0; f < frames; ++f) {
    const uint64_t field = at + 4 * uint64_t(f);
    c.CheckPage(field, w + " frame " + std::to_string(f));
    sp.frames.push_back(r.U32(field, s));
  }
  at += 4 * uint64_t(frames);
  sp.mask_count = r.U32(at, s);
  sp.mask_offset = static_cast<uint32_t>(at + 4);
  const uint64_t mask_bytes = uint64_t{(sp.width + 7) / 8} * sp.height;
  if (mask_bytes != 0) r.Count(at + 4, sp.mask_count, mask_bytes, s, w + " masks", at);
  return at + 4 + mask_bytes * sp.mask_count;
}

// Walks the chunks of a PNG stream up to IEND; returns its size.
uint32_t PngSize(const InfoReader& r, const Span& s, uint64_t at, const std::string& w, InfoTexture& t) {
  static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  r.Need(at, 8, s, w + " PNG signature");
  for (int i = 0; i < 8; ++i) {
    if (r.Bytes(at)[i] != kSig[i]) r.Fail(at, w + ": data at " + Hex(at) + " is not a PNG image");
  }
  uint64_t p = at + 8;
  bool first = true;
  for (;;) {
    const uint32_t len = r.U32BE(p, s);
    r.Need(p + 4, 4, s, w + " PNG chunk type");
    const std::string type(reinterpret_cast<const char*>(r.Bytes(p + 4)), 4);
    r.Need(p + 8, uint64_t{len} + 4, s, w + " PNG chunk " + type);
    if (first) {
      if (type != "IHDR" || len < 13) r.Fail(p, w + ": PNG image does not start with IHDR");
      t.width = r.U32BE(p + 8, s);
      t.height = r.U32BE(p + 12, s);
      first = false;
    }
    p += 12 + uint64_t{len};
    if (type == "IEND") return static_cast<uint32_t>(p - at);
  }
}

}  // namespace

void ParseSPRT(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  InfoResourceList& names = c.Names("SPRT");
  const auto list = r.List(s.begin, s, 60, true, "sprite");
  for (size_t i = 0; i < list.size(); ++i) {
    const uint64_t at = list[i];
    if (at == 0) {
      names.names.emplace_back();
      continue;
    }
    const std::string w = "sprite " + std::to_string(i);
    InfoSprite sp;
    sp.offset = static_cast<uint32_t>(at);
    sp.name = r.Str(at, s, w + " name");
    sp.width = r.U32(at + 4, s);
    sp.height = r.U32(at + 8, s);
    sp.frame_count = r.I32(at + 56, s);
    uint64_t end;
    if (sp.frame_count >= 0) {
      end = ParseFramesAndMasks(c, s, at + 60, sp.frame_count, sp, w);
    } else if (sp.frame_count == -1) {
      const uint32_t type = r.U32(at + 64, s);
      uint64_t p = at + 68 + (c.LayerEra() ? 8 : 0);
      if (type == 0) {
        end = p;
        if (c.LayerEra()) {
          const int32_t n = r.I32(p, s);
          if (n < 0) r.Fail(p, w + ": negative frame count " + std::to_string(n));
          end = ParseFramesAndMasks(c, s, p + 4, n, sp, w);
        }
      } else if (type == 1) {
        const uint32_t vv = r.U32(p, s);
        p += 4;
        if (vv > 7) {
          const uint32_t k = r.U32(p, s);
          r.Count(p + 4, k, 4, s, w + " vector frames", p);
          for (uint32_t f = 0; f < k; ++f) c.CheckPage(p + 4 + 4ull * f, w + " vector frame " + std::to_string(f));
          p += 4 + 4ull * k;
        }
        end = p;  // the shape data is not walked
      } else if (type == 2) {
        uint64_t total = 0;
        for (int k = 1; k <= 3; ++k) total += r.U32(p + 4 * k, s);
        r.Need(p + 24, total, s, w + " skeleton data");
        end = p + 24 + total;
      } else {
        r.Fail(at + 64, w + ": unknown sprite type " + std::to_string(type));
      }
    } else {
      r.Fail(at + 56, w + ": frame count " + std::to_string(sp.frame_count) + " is negative");
    }
    sp.record_size = static_cast<uint32_t>(end - at);
    names.names.push_back(sp.name);
    c.info.sprites.push_back(std::move(sp));
  }
}

void ParseBGND(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  InfoResourceList& names = c.Names("BGND");
  const uint32_t min = c.LayerEra() ? 24 : 20;
  const auto list = r.List(s.begin, s, min, true, "background");
  for (size_t i = 0; i < list.size(); ++i) {
    const uint64_t at = list[i];
    if (at == 0) {
      names.names.emplace_back();
      continue;
    }
    const std::string w = "background " + std::to_string(i);
    names.names.push_back(r.Str(at, s, w + " name"));
    if (r.U32(at + 16, s) != 0) c.CheckPage(at + 16, w);
    if (c.LayerEra() && r.U32(at + 20, s) >= 2) {
      const uint64_t tiles = uint64_t{r.U32(at + 48, s)} * r.U32(at + 44, s);
      r.Count(at + 64, tiles, 4, s, w + " tile frames");
    }
  }
}

void ParseFONT(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  InfoResourceList& names = c.Names("FONT");
  const auto list = r.List(s.begin, s, 44, true, "font");
  for (size_t i = 0; i < list.size(); ++i) {
    const uint64_t at = list[i];
    if (at == 0) {
      names.names.emplace_back();
      continue;
    }
    const std::string w = "font " + std::to_string(i);
    names.names.push_back(r.Str(at, s, w + " name"));
    r.Str(at + 4, s, w + " face name", true);
    const uint32_t page = c.CheckPage(at + 28, w);
    const InfoPageEntry& pe = c.info.page_entries[page];
    const uint32_t glyphs = r.U32(at + 40, s);
    r.Count(at + 44, glyphs, 4, s, w + " glyphs", at + 40);
    for (uint32_t g = 0; g < glyphs; ++g) {
      const uint64_t field = at + 44 + 4ull * g;
      const uint32_t go = r.U32(field, s);
      const std::string gw = w + " glyph " + std::to_string(g);
      r.Target(field, go, 16, s, gw);
      const uint16_t x = r.U16(go + 2, s), y = r.U16(go + 4, s), gwid = r.U16(go + 6, s), ghei = r.U16(go + 8, s);
      if (uint32_t{x} + gwid > pe.src_w || uint32_t{y} + ghei > pe.src_h) {
        r.Fail(go, gw + ": rectangle lies outside the font's image of " + std::to_string(pe.src_w) + "x" +
                       std::to_string(pe.src_h));
      }
      r.Count(go + 16, r.U16(go + 14, s), 4, s, gw + " kerning pairs", go + 14);
    }
  }
}

void ParseTPAG(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  const auto list = r.List(s.begin, s, 22, false, "texture-page entry");
  c.have_tpag = true;
  for (size_t i = 0; i < list.size(); ++i) {
    const uint64_t at = list[i];
    InfoPageEntry e;
    e.offset = static_cast<uint32_t>(at);
    e.src_x = r.U16(at, s);
    e.src_y = r.U16(at + 2, s);
    e.src_w = r.U16(at + 4, s);
    e.src_h = r.U16(at + 6, s);
    e.bound_w = r.U16(at + 16, s);
    e.bound_h = r.U16(at + 18, s);
    e.page = r.I16(at + 20, s);
    const std::string w = "texture-page entry " + std::to_string(i);
    if (e.page < 0 || uint32_t(e.page) >= c.texture_count) {
      r.Fail(at + 20, w + ": page " + std::to_string(e.page) + " is not a TXTR texture (" +
                          std::to_string(c.texture_count) + " textures)");
    }
    const InfoTexture& t = c.info.textures[size_t(e.page)];
    if (uint32_t{e.src_x} + e.src_w > t.width || uint32_t{e.src_y} + e.src_h > t.height) {
      r.Fail(at, w + ": source rectangle lies outside texture " + std::to_string(e.page) + " (" +
                     std::to_string(t.width) + "x" + std::to_string(t.height) + ")");
    }
    c.page_index.emplace(e.offset, static_cast<uint32_t>(i));
    c.info.page_entries.push_back(e);
  }
}

void ParseTXTR(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  const uint32_t entry = c.LayerEra() ? 12 : 8;
  const auto list = r.List(s.begin, s, entry, false, "texture");
  c.have_txtr = true;
  c.texture_count = static_cast<uint32_t>(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const uint64_t at = list[i];
    const std::string w = "texture " + std::to_string(i);
    InfoTexture t;
    t.flags = r.U32(at, s);
    const uint64_t field = at + entry - 4;
    t.png_offset = r.U32(field, s);
    r.Target(field, t.png_offset, 8, s, w + " PNG data");
    t.png_size = PngSize(r, s, t.png_offset, w, t);
    c.info.textures.push_back(t);
  }
}

void ParseSHDR(InfoContext& c, const Span& s) {
  const InfoReader& r = c.r;
  InfoResourceList& names = c.Names("SHDR");
  const auto list = r.List(s.begin, s, 44, true, "shader");
  for (size_t i = 0; i < list.size(); ++i) {
    const uint64_t at = list[i];
    if (at == 0) {
      names.names.emplace_back();
      continue;
    }
    const std::string w = "shader " + std::to_string(i);
    InfoShader sh;
    sh.name = r.Str(at, s, w + " name");
    const uint32_t type = r.U32(at + 4, s);
    sh.extended = (type & 0x80000000u) != 0;
    sh.type = type & 0x7FFFFFFFu;
    for (int k = 0; k < 8; ++k) sh.sources[k] = r.StrPresent(at + 8 + 4 * k, s, w + " source " + std::to_string(k));
    const uint32_t attrs = r.U32(at + 40, s);
    r.Count(at + 44, attrs, 4, s, w + " attributes", at + 40);
    for (uint32_t a = 0; a < attrs; ++a) sh.attributes.push_back(r.Str(at + 44 + 4ull * a, s, w + " attribute"));
    if (sh.extended) {
      const uint64_t v = at + 44 + 4ull * attrs;
      sh.version = r.U32(v, s);
      const uint64_t pairs = sh.version >= 2 ? 6 : sh.version >= 1 ? 4 : 0;
      r.Need(v + 4, pairs * 8, s, w + " precompiled data slots");
      for (uint64_t p = 0; p < pairs; ++p) {
        const uint32_t off = r.U32(v + 4 + 8 * p, s), size = r.U32(v + 8 + 8 * p, s);
        if (off != 0 && p < 4) r.Target(v + 4 + 8 * p, off, size, r.Whole(), w + " precompiled data");
      }
    }
    names.names.push_back(sh.name);
    c.info.shaders.push_back(std::move(sh));
  }
}

}  // namespace kv::archive
