// JSON readers of images, sprites, backgrounds, fonts, shaders and paths.
#include "tools/archive/archive_json_parts.h"

namespace kv::archive {

ImageDesc ReadImage(const JsonContext& c, json_object* j, const std::string& path) {
  ImageDesc d;
  if (json_object_is_type(j, json_type_string) || json_object_is_type(j, json_type_array)) {
    d.colour = JsonRgba(j, path);  // a plain colour
    return d;
  }
  JsonObject o(j, path);
  using K = ImageDesc::Kind;
  if (json_object* v = o.Get("solid")) {
    d.kind = K::Solid;
    d.colour = JsonRgba(v, o.Path("solid"));
  } else if (json_object* v = o.Get("checker")) {
    d.kind = K::Checker;
    auto cs = JsonArray(v, o.Path("checker"), 2, 2);
    d.colour = JsonRgba(cs[0], o.Path("checker"));
    d.colour2 = JsonRgba(cs[1], o.Path("checker"));
    o.ReadU32("cell", d.cell);
  } else if (json_object* v = o.Get("gradient")) {
    auto cs = JsonArray(v, o.Path("gradient"), 2, 2);
    d.colour = JsonRgba(cs[0], o.Path("gradient"));
    d.colour2 = JsonRgba(cs[1], o.Path("gradient"));
    std::string dir = "horizontal";
    o.Read("direction", dir);
    if (dir != "horizontal" && dir != "vertical") JsonFail(o.Path("direction"), "expected \"horizontal\" or \"vertical\"");
    d.kind = dir == "horizontal" ? K::HGradient : K::VGradient;
  } else if (json_object* v = o.Get("circle")) {
    d.kind = K::Circle;
    d.colour = JsonRgba(v, o.Path("circle"));
    if (json_object* b = o.Get("background")) d.colour2 = JsonRgba(b, o.Path("background"));
  } else if (json_object* v = o.Get("png")) {
    d.kind = K::PngFile;
    d.path = c.File(JsonString(v, o.Path("png")));
  } else {
    JsonFail(path, "an image needs one of \"solid\", \"checker\", \"gradient\", \"circle\" or \"png\"");
  }
  return d;
}

SpriteDesc ReadSprite(const JsonContext& c, json_object* j, const std::string& path) {
  SpriteDesc s;
  JsonObject o(j, path);
  o.Read("name", s.name);
  o.ReadPair("size", s.width, s.height);
  o.ReadPair("origin", s.origin_x, s.origin_y);
  if (json_object* b = o.Get("bbox")) {
    JsonObject bo(b, o.Path("bbox"));
    s.has_bbox = true;
    bo.ReadI32("left", s.bbox_left);
    bo.ReadI32("right", s.bbox_right);
    bo.ReadI32("top", s.bbox_top);
    bo.ReadI32("bottom", s.bbox_bottom);
  }
  o.ReadU32("bbox_mode", s.bbox_mode);
  o.Read("transparent", s.transparent);
  o.Read("smooth", s.smooth);
  o.Read("preload", s.preload);
  o.Read("precise", s.precise);
  o.ReadInt("masks", s.mask_count, 0, 100000);
  if (json_object* f = o.Get("frames")) {
    auto items = JsonArray(f, o.Path("frames"));
    for (size_t i = 0; i < items.size(); ++i) {
      s.frames.push_back(ReadImage(c, items[i], o.Path("frames") + "[" + std::to_string(i) + "]"));
    }
  }
  if (json_object* im = o.Get("image")) {
    if (!s.frames.empty()) JsonFail(o.Path("image"), "give either \"frames\" or \"image\"");
    uint32_t count = 1;
    o.ReadInt("frame_count", count, 0, 100000);
    ImageDesc img = ReadImage(c, im, o.Path("image"));
    s.frames.assign(count, img);
  }
  return s;
}

BackgroundDesc ReadBackground(const JsonContext& c, json_object* j, const std::string& path) {
  BackgroundDesc b;
  JsonObject o(j, path);
  o.Read("name", b.name);
  o.ReadPair("size", b.width, b.height);
  o.Read("transparent", b.transparent);
  o.Read("smooth", b.smooth);
  o.Read("preload", b.preload);
  if (json_object* im = o.Get("image")) b.image = ReadImage(c, im, o.Path("image"));
  if (json_object* t = o.Get("tile_set")) {
    JsonObject to(t, o.Path("tile_set"));
    TileSetDesc ts;
    to.ReadPair("tile_size", ts.tile_width, ts.tile_height);
    to.ReadPair("border", ts.border_x, ts.border_y);
    to.ReadU32("columns", ts.columns);
    to.ReadU32("count", ts.tile_count);
    to.ReadU32("frames_per_tile", ts.frames_per_tile);
    to.ReadInt("frame_duration", ts.frame_duration, 0, INT64_MAX);
    if (json_object* fs = to.Get("frames")) {
      for (json_object* f : JsonArray(fs, to.Path("frames"))) {
        ts.frames.push_back(static_cast<uint32_t>(JsonInt(f, to.Path("frames"), 0, UINT32_MAX)));
      }
    }
    b.tile_set = ts;
  }
  return b;
}

FontDesc ReadFont(const JsonContext& c, json_object* j, const std::string& path) {
  FontDesc f;
  JsonObject o(j, path);
  o.Read("name", f.name);
  o.Read("face", f.face);
  o.ReadU32("size", f.size);
  o.Read("bold", f.bold);
  o.Read("italic", f.italic);
  o.ReadInt("first", f.first, 0, 0xFFFF);
  o.ReadU32("last", f.last);
  o.ReadInt("charset", f.charset, 0, 255);
  o.ReadInt("antialias", f.antialias, 0, 254);
  o.ReadPair("scale", f.scale_x, f.scale_y);
  o.ReadPair("glyph_size", f.glyph_width, f.glyph_height);
  o.ReadPair("image_size", f.image_width, f.image_height);
  if (json_object* im = o.Get("image")) f.image = ReadImage(c, im, o.Path("image"));
  if (json_object* gs = o.Get("glyphs")) {
    auto items = JsonArray(gs, o.Path("glyphs"));
    for (size_t i = 0; i < items.size(); ++i) {
      JsonObject go(items[i], o.Path("glyphs") + "[" + std::to_string(i) + "]");
      GlyphDesc g;
      go.ReadInt("char", g.character, 0, 0xFFFF);
      go.ReadInt("x", g.x, 0, 0xFFFF);
      go.ReadInt("y", g.y, 0, 0xFFFF);
      go.ReadInt("w", g.width, 0, 0xFFFF);
      go.ReadInt("h", g.height, 0, 0xFFFF);
      go.ReadInt("shift", g.shift, INT16_MIN, INT16_MAX);
      go.ReadInt("offset", g.offset, INT16_MIN, INT16_MAX);
      if (json_object* k = go.Get("kerning")) {
        for (json_object* pair : JsonArray(k, go.Path("kerning"))) {
          auto p = JsonArray(pair, go.Path("kerning"), 2, 2);
          g.kerning.emplace_back(static_cast<int16_t>(JsonInt(p[0], go.Path("kerning"), INT16_MIN, INT16_MAX)),
                                 static_cast<int16_t>(JsonInt(p[1], go.Path("kerning"), INT16_MIN, INT16_MAX)));
        }
      }
      f.glyphs.push_back(std::move(g));
    }
  }
  return f;
}

ShaderDesc ReadShader(json_object* j, const std::string& path) {
  ShaderDesc s;
  JsonObject o(j, path);
  o.Read("name", s.name);
  o.ReadI32("type", s.type);
  o.Read("extended", s.extended);
  o.ReadU32("version", s.version);
  if (json_object* src = o.Get("sources")) {
    auto items = JsonArray(src, o.Path("sources"), 8, 8);
    for (size_t i = 0; i < 8; ++i) {
      if (items[i]) s.sources[i] = JsonString(items[i], o.Path("sources") + "[" + std::to_string(i) + "]");
    }
  }
  // "vertex" / "fragment": the same text for all four languages.
  if (json_object* v = o.Get("vertex")) {
    for (size_t i = 0; i < 8; i += 2) s.sources[i] = JsonString(v, o.Path("vertex"));
  }
  if (json_object* f = o.Get("fragment")) {
    for (size_t i = 1; i < 8; i += 2) s.sources[i] = JsonString(f, o.Path("fragment"));
  }
  if (json_object* a = o.Get("attributes")) {
    for (json_object* n : JsonArray(a, o.Path("attributes"))) s.attributes.push_back(JsonString(n, o.Path("attributes")));
  }
  return s;
}

PathDesc ReadPath(json_object* j, const std::string& path) {
  PathDesc p;
  JsonObject o(j, path);
  o.Read("name", p.name);
  bool smooth = false;
  o.Read("smooth", smooth);
  p.kind = smooth ? 1 : 0;
  o.Read("closed", p.closed);
  o.ReadU32("precision", p.precision);
  if (json_object* pts = o.Get("points")) {
    auto items = JsonArray(pts, o.Path("points"));
    for (size_t i = 0; i < items.size(); ++i) {
      const std::string pp = o.Path("points") + "[" + std::to_string(i) + "]";
      auto xyz = JsonArray(items[i], pp, 2, 3);
      PathPointDesc pt;
      pt.x = static_cast<float>(JsonNumber(xyz[0], pp));
      pt.y = static_cast<float>(JsonNumber(xyz[1], pp));
      if (xyz.size() == 3) pt.speed = static_cast<float>(JsonNumber(xyz[2], pp));
      p.points.push_back(pt);
    }
  }
  return p;
}

}  // namespace kv::archive
