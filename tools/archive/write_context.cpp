#include "tools/archive/write_context.h"

#include <algorithm>

#include "tools/archive/archive_error.h"
#include "tools/archive/audio_data.h"
#include "tools/archive/image_gen.h"

namespace kv::archive {

void NameTable::Add(const std::string& name, int64_t index) {
  if (name.empty()) throw ArchiveBuildError(kind_ + " " + std::to_string(index) + " has no name");
  if (!map_.emplace(name, index).second) throw ArchiveBuildError("two " + kind_ + "s are named \"" + name + "\"");
}

bool NameTable::Find(const std::string& name, int64_t* index) const {
  auto it = map_.find(name);
  if (it == map_.end()) return false;
  *index = it->second;
  return true;
}

uint32_t CodeTable::Add(const std::string& name) {
  auto it = index_.find(name);
  if (it != index_.end()) return it->second;
  names_.push_back(name);
  uint32_t n = static_cast<uint32_t>(names_.size() - 1);
  index_.emplace(name, n);
  return n;
}

uint32_t CodeTable::AddAt(const std::string& name, uint32_t number) {
  auto it = index_.find(name);
  if (it != index_.end()) {
    if (it->second == number) return number;
    throw ArchiveBuildError("code " + name + " has number " + std::to_string(it->second) + ", not " +
                            std::to_string(number));
  }
  if (number >= (1u << 22)) throw ArchiveBuildError("code number " + std::to_string(number) + " is too large");
  if (number < names_.size() && !names_[number].empty()) {
    throw ArchiveBuildError("code number " + std::to_string(number) + " holds " + names_[number] + " already");
  }
  if (number >= names_.size()) names_.resize(number + 1);
  names_[number] = name;
  index_.emplace(name, number);
  return number;
}

uint32_t Word(int64_t v, const std::string& where) {
  if (v < INT32_MIN || v > int64_t{UINT32_MAX}) {
    throw ArchiveBuildError(where + ": value " + std::to_string(v) + " does not fit 32 bits");
  }
  return static_cast<uint32_t>(v);
}

std::vector<Label> WriteList(ByteWriter& w, size_t n) { return WriteList(w, std::vector<bool>(n, true)); }

std::vector<Label> WriteList(ByteWriter& w, const std::vector<bool>& present) {
  w.U32(static_cast<uint32_t>(present.size()));
  std::vector<Label> labels(present.size());
  for (size_t i = 0; i < present.size(); ++i) {
    labels[i] = w.NewLabel();
    if (present[i]) {
      w.Ref(labels[i]);
    } else {
      w.U32(0);
    }
  }
  return labels;
}

WriteContext::WriteContext(const ArchiveDesc& d) : desc(d), strings(w), atlas(w, d.pages) {}

int64_t WriteContext::Resolve(const Ref& ref, const NameTable& table, const std::string& where) const {
  if (!ref.byName()) return ref.value;
  int64_t index;
  if (!table.Find(ref.name, &index)) {
    throw ArchiveBuildError(where + ": no " + table.Kind() + " named \"" + ref.name + "\"");
  }
  return index;
}

void WriteContext::WriteRef(const Ref& ref, const NameTable& table, const std::string& where) {
  w.U32(Word(Resolve(ref, table, where), where));
}

void WriteContext::Prepare() {
  PrepareNames();
  PrepareSprites();
  PrepareBackgrounds();
  PrepareFonts();
  PrepareSounds();
  PrepareObjects();
  PrepareRooms();
}

void WriteContext::PrepareNames() {
  auto add_all = [](NameTable& t, const auto& list) {
    for (size_t i = 0; i < list.size(); ++i) t.Add(list[i].name, static_cast<int64_t>(i));
  };
  add_all(sprite_names, desc.sprites);
  add_all(background_names, desc.backgrounds);
  add_all(path_names, desc.paths);
  add_all(script_names, desc.scripts);
  add_all(shader_names, desc.shaders);
  add_all(font_names, desc.fonts);
  add_all(timeline_names, desc.timelines);
  add_all(room_names, desc.rooms);
  add_all(sound_names, desc.sounds);
  for (size_t i = 0; i < desc.audio_groups.size(); ++i) group_names.Add(desc.audio_groups[i], static_cast<int64_t>(i));
}

void WriteContext::PrepareSprites() {
  for (const SpriteDesc& s : desc.sprites) {
    const std::string what = "sprite \"" + s.name + "\"";
    SpritePrep p;
    p.width = s.width;
    p.height = s.height;
    if ((p.width == 0 || p.height == 0) && !s.frames.empty()) {
      uint32_t w0, h0;
      NaturalImageSize(s.frames[0], &w0, &h0);
      if (p.width == 0) p.width = w0;
      if (p.height == 0) p.height = h0;
    }
    if (p.width == 0 || p.height == 0) throw ArchiveBuildError(what + " needs a width and a height");
    std::vector<RgbaImage> images;
    for (size_t i = 0; i < s.frames.size(); ++i) {
      RgbaImage img = RenderImage(s.frames[i], p.width, p.height, what + " frame " + std::to_string(i));
      if (img.width != p.width || img.height != p.height) {
        throw ArchiveBuildError(what + " frame " + std::to_string(i) + " is " + std::to_string(img.width) + "x" +
                                std::to_string(img.height) + ", the sprite " + std::to_string(p.width) + "x" +
                                std::to_string(p.height));
      }
      p.frames.push_back(atlas.Add(img));
      images.push_back(std::move(img));
    }
    if (s.has_bbox) {
      p.bbox_left = s.bbox_left;
      p.bbox_right = s.bbox_right;
      p.bbox_top = s.bbox_top;
      p.bbox_bottom = s.bbox_bottom;
    } else {
      p.bbox_right = static_cast<int32_t>(p.width) - 1;
      p.bbox_bottom = static_cast<int32_t>(p.height) - 1;
    }
    int64_t masks = s.mask_count;
    if (masks < 0) masks = images.empty() ? 0 : (s.precise ? static_cast<int64_t>(images.size()) : 1);
    if (masks > 100000) throw ArchiveBuildError(what + ": too many masks");
    for (int64_t m = 0; m < masks; ++m) {
      if (images.empty()) {
        p.masks.emplace_back(size_t{(p.width + 7) / 8} * p.height, 0);
      } else {
        p.masks.push_back(MakeMask(images[static_cast<size_t>(m) % images.size()]));
      }
    }
    sprites.push_back(std::move(p));
  }
}

void WriteContext::PrepareBackgrounds() {
  for (const BackgroundDesc& b : desc.backgrounds) {
    const std::string what = "background \"" + b.name + "\"";
    RgbaImage img = RenderImage(b.image, b.width, b.height, what);
    if ((b.width && img.width != b.width) || (b.height && img.height != b.height)) {
      throw ArchiveBuildError(what + ": image size does not match the given size");
    }
    backgrounds.push_back(atlas.Add(img));
    if (!b.tile_set) continue;
    const TileSetDesc& t = *b.tile_set;
    if (!LayerEra()) throw ArchiveBuildError(what + ": tile sets need a layer-era archive (major version 2)");
    if (!t.frames.empty() && t.frames.size() != static_cast<uint64_t>(t.tile_count) * t.frames_per_tile) {
      throw ArchiveBuildError(what + ": the tile set's frame table has " + std::to_string(t.frames.size()) +
                              " entries, not tile count x frames per tile");
    }
  }
}

void WriteContext::PrepareFonts() {
  for (const FontDesc& f : desc.fonts) {
    const std::string what = "font \"" + f.name + "\"";
    FontPrep p;
    RgbaImage img;
    if (f.glyphs.empty()) {
      if (f.last < f.first || f.last - f.first >= 4096) throw ArchiveBuildError(what + ": bad character range");
      const uint32_t count = f.last - f.first + 1;
      const uint32_t gw = f.glyph_width ? f.glyph_width : std::max<uint32_t>(1, f.size / 2);
      const uint32_t gh = f.glyph_height ? f.glyph_height : std::max<uint32_t>(1, f.size);
      if (gw > 1024 || gh > 1024) throw ArchiveBuildError(what + ": glyph size too large");
      const uint32_t cols = std::min<uint32_t>(16, count), rows = (count + 15) / 16;
      img.width = cols * (gw + 1);
      img.height = rows * (gh + 1);
      img.rgba.assign(size_t{img.width} * img.height * 4, 0);
      const uint32_t c = f.image.kind == ImageDesc::Kind::Solid ? f.image.colour : 0xFFFFFFFF;
      for (uint32_t i = 0; i < count; ++i) {
        GlyphDesc g;
        g.character = static_cast<uint16_t>(f.first + i);
        g.x = static_cast<uint16_t>((i % 16) * (gw + 1));
        g.y = static_cast<uint16_t>((i / 16) * (gh + 1));
        g.width = static_cast<uint16_t>(gw);
        g.height = static_cast<uint16_t>(gh);
        g.shift = static_cast<int16_t>(gw + 1);
        for (uint32_t y = 0; y < gh; ++y) {
          for (uint32_t x = 0; x < gw; ++x) {
            uint8_t* px = img.At(g.x + x, g.y + y);
            px[0] = static_cast<uint8_t>(c >> 24);
            px[1] = static_cast<uint8_t>(c >> 16);
            px[2] = static_cast<uint8_t>(c >> 8);
            px[3] = static_cast<uint8_t>(c);
          }
        }
        p.glyphs.push_back(g);
      }
    } else {
      img = RenderImage(f.image, f.image_width, f.image_height, what);
      p.glyphs = f.glyphs;
      for (const GlyphDesc& g : p.glyphs) {
        if (uint32_t{g.x} + g.width > img.width || uint32_t{g.y} + g.height > img.height) {
          throw ArchiveBuildError(what + ": glyph " + std::to_string(g.character) + " lies outside the font image");
        }
      }
    }
    p.page = atlas.Add(img);
    fonts.push_back(std::move(p));
  }
}

void WriteContext::PrepareSounds() {
  audo.assign(GroupCount(), {});
  for (const SoundDesc& s : desc.sounds) {
    const std::string what = "sound \"" + s.name + "\"";
    SoundPrep p;
    std::vector<uint8_t> bytes = SoundBytes(s.data, what);
    const bool embedded = s.data.kind != SoundDataDesc::Kind::None;
    int64_t kind = s.kind >= 0 ? s.kind : (embedded ? 101 : 100);
    p.kind = Word(kind, what + ".kind");
    const bool ogg = (kind >= 1 && kind <= 100) || kind == 102 || kind == 103;
    p.type = !s.type.empty() ? s.type : (ogg ? ".ogg" : ".wav");
    p.file = !s.file.empty() ? s.file : s.name + p.type;
    int64_t g = Resolve(s.group, group_names, what + ".group");
    if (g < 0 || static_cast<size_t>(g) >= GroupCount()) {
      throw ArchiveBuildError(what + ": audio group " + std::to_string(g) + " does not exist");
    }
    p.group = static_cast<uint32_t>(g);
    if (embedded) {
      p.audo_index = static_cast<int32_t>(audo[p.group].size());
      audo[p.group].push_back(std::move(bytes));
    }
    sounds.push_back(std::move(p));
  }
}

void WriteContext::PrepareObjects() {
  int64_t next = 0;
  for (const ObjectDesc& o : desc.objects) {
    int64_t idx = o.index >= 0 ? o.index : next;
    if (idx > 99999) throw ArchiveBuildError("object \"" + o.name + "\": index above 99999");
    if (static_cast<size_t>(idx) >= object_slots.size()) object_slots.resize(static_cast<size_t>(idx) + 1, nullptr);
    if (object_slots[static_cast<size_t>(idx)]) {
      throw ArchiveBuildError("objects \"" + object_slots[static_cast<size_t>(idx)]->name + "\" and \"" + o.name +
                              "\" both have index " + std::to_string(idx));
    }
    object_slots[static_cast<size_t>(idx)] = &o;
    object_names.Add(o.name, idx);
    next = std::max(next, idx + 1);
  }
}

void WriteContext::PrepareRooms() {
  int64_t next_inst = 100000, next_tile = 10000000;
  int64_t max_inst = -1, max_tile = -1;
  for (const RoomDesc& r : desc.rooms) {
    if (r.backgrounds.size() > 8 || r.views.size() > 8) {
      throw ArchiveBuildError("room \"" + r.name + "\" has more than 8 backgrounds or views");
    }
    std::vector<int64_t> ids, tids;
    for (const InstanceDesc& in : r.instances) {
      int64_t id = in.id >= 0 ? in.id : next_inst;
      next_inst = std::max(next_inst, id + 1);
      max_inst = std::max(max_inst, id);
      ids.push_back(id);
    }
    for (const TileDesc& t : r.tiles) {
      int64_t id = t.id >= 0 ? t.id : next_tile;
      next_tile = std::max(next_tile, id + 1);
      max_tile = std::max(max_tile, id);
      tids.push_back(id);
    }
    instance_ids.push_back(std::move(ids));
    tile_ids.push_back(std::move(tids));
  }
  PrepareLayers();
  last_instance_id = desc.header.last_instance_id >= 0 ? desc.header.last_instance_id : std::max<int64_t>(max_inst, 100000);
  last_tile_id = desc.header.last_tile_id >= 0 ? desc.header.last_tile_id : std::max<int64_t>(max_tile, 10000000);
}

void WriteContext::PrepareLayers() {
  // Given ids first, so that numbered ones are one above all of them.
  int64_t next = 0;
  for (const RoomDesc& r : desc.rooms) {
    for (const LayerDesc& l : r.layers) next = std::max(next, l.id + 1);
  }
  for (size_t ri = 0; ri < desc.rooms.size(); ++ri) {
    const RoomDesc& r = desc.rooms[ri];
    const std::string what = "room \"" + r.name + "\"";
    const auto format = static_cast<int16_t>(r.layer_format);
    if (!r.layers.empty() && format != 0 && format < 2) {
      throw ArchiveBuildError(what + " has layers but layer format " + std::to_string(format) + " (they need 2 or more)");
    }
    if (!r.layers.empty() && Version() <= 5) throw ArchiveBuildError(what + " has layers but format version 5 or below");
    std::vector<int64_t> ids;
    for (size_t li = 0; li < r.layers.size(); ++li) {
      const LayerDesc& l = r.layers[li];
      const std::string lw = what + ".layers[" + std::to_string(li) + "]";
      ids.push_back(l.id >= 0 ? l.id : next++);
      Word(ids.back(), lw + ".id");
      for (uint32_t p : l.instances) {
        if (p >= r.instances.size()) throw ArchiveBuildError(lw + " names instance " + std::to_string(p) + ", the room has " + std::to_string(r.instances.size()));
      }
      if (!l.cells.empty() && l.cells.size() != static_cast<uint64_t>(l.map_width) * l.map_height) {
        throw ArchiveBuildError(lw + " has " + std::to_string(l.cells.size()) + " cells for a " +
                                std::to_string(l.map_width) + "x" + std::to_string(l.map_height) + " map");
      }
    }
    layer_ids.push_back(std::move(ids));
  }
}

}  // namespace kv::archive
