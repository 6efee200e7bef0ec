// ROOM: 88-byte room records (56 for format 5 and below; 92 with layers),
// each followed by its four lists: 8 background records (40 bytes), 8 view
// records (56), instance records (40) and tile records (48); then, with
// layers, the layer list and the layer records.
#include "tools/archive/chunk_writers.h"
#include "tools/archive/code_names.h"

namespace kv::archive {
namespace {

void WriteBackground(WriteContext& c, const RoomBackgroundDesc& b, const std::string& where) {
  ByteWriter& w = c.w;
  w.U32(b.visible ? 1 : 0);
  w.U32(b.foreground ? 1 : 0);
  c.WriteRef(b.background, c.background_names, where);
  w.I32(b.x);
  w.I32(b.y);
  w.U32(b.htiled ? 1 : 0);
  w.U32(b.vtiled ? 1 : 0);
  w.I32(b.hspeed);
  w.I32(b.vspeed);
  w.U32(b.stretch ? 1 : 0);
}

void WriteView(WriteContext& c, const RoomViewDesc& v, const std::string& where) {
  ByteWriter& w = c.w;
  w.U32(v.enabled ? 1 : 0);
  for (int32_t x : {v.view_x, v.view_y, v.view_w, v.view_h, v.port_x, v.port_y, v.port_w, v.port_h, v.hborder,
                    v.vborder, v.hspeed, v.vspeed}) {
    w.I32(x);
  }
  c.WriteRef(v.follow, c.object_names, where);
}

void WriteLayerBackground(WriteContext& c, const LayerBackgroundDesc& b, const std::string& where) {
  ByteWriter& w = c.w;
  w.U32(b.visible ? 1 : 0);
  w.U32(b.foreground ? 1 : 0);
  c.WriteRef(b.sprite, c.sprite_names, where + ".sprite");
  w.U32(b.htiled ? 1 : 0);
  w.U32(b.vtiled ? 1 : 0);
  w.U32(b.stretch ? 1 : 0);
  w.U32(b.colour);
  w.F32(b.image_index);
  w.F32(b.image_speed);
  w.I32(b.speed_type);
}

void WriteAssets(WriteContext& c, const LayerDesc& l, const std::string& where) {
  ByteWriter& w = c.w;
  const Label tiles = w.NewLabel(), sprites = w.NewLabel();
  if (l.tiles.empty()) w.U32(0);
  else w.Ref(tiles);
  if (l.sprites.empty()) w.U32(0);
  else w.Ref(sprites);
  if (!l.tiles.empty()) {
    w.Place(tiles);
    std::vector<Label> tl = WriteList(w, l.tiles.size());
    for (size_t i = 0; i < l.tiles.size(); ++i) {
      const LayerTileDesc& t = l.tiles[i];
      w.Place(tl[i]);
      w.I32(t.x);
      w.I32(t.y);
      c.WriteRef(t.sprite, c.sprite_names, where + ".tiles[" + std::to_string(i) + "].sprite");
      w.I32(t.source_x);
      w.I32(t.source_y);
      w.I32(t.width);
      w.I32(t.height);
      w.I32(0);  // not read
      w.I32(0);  // not read
      w.F32(t.scale_x);
      w.F32(t.scale_y);
      w.U32(t.colour);
    }
  }
  if (!l.sprites.empty()) {
    w.Place(sprites);
    std::vector<Label> sl = WriteList(w, l.sprites.size());
    for (size_t i = 0; i < l.sprites.size(); ++i) {
      const LayerSpriteDesc& s = l.sprites[i];
      w.Place(sl[i]);
      c.strings.Write(s.name);
      c.WriteRef(s.sprite, c.sprite_names, where + ".sprites[" + std::to_string(i) + "].sprite");
      w.I32(s.x);
      w.I32(s.y);
      w.F32(s.scale_x);
      w.F32(s.scale_y);
      w.U32(s.colour);
      w.F32(s.image_speed);
      w.I32(s.speed_type);
      w.F32(s.image_index);
      w.F32(s.angle);
    }
  }
}

void WriteLayers(WriteContext& c, size_t ri, const std::string& where) {
  const RoomDesc& r = c.desc.rooms[ri];
  ByteWriter& w = c.w;
  std::vector<Label> ll = WriteList(w, r.layers.size());
  for (size_t li = 0; li < r.layers.size(); ++li) {
    const LayerDesc& l = r.layers[li];
    const std::string lw = where + ".layers[" + std::to_string(li) + "]";
    w.Place(ll[li]);
    if (l.name.empty()) w.U32(0);
    else c.strings.Write(l.name);
    w.U32(Word(c.layer_ids[ri][li], lw + ".id"));
    w.I32(l.kind);
    w.I32(l.depth);
    w.F32(l.x);
    w.F32(l.y);
    w.F32(l.hspeed);
    w.F32(l.vspeed);
    w.U32(l.visible ? 1 : 0);
    switch (l.kind) {
      case LayerDesc::kBackground:
        WriteLayerBackground(c, l.background, lw + ".background");
        break;
      case LayerDesc::kInstances:
        w.U32(static_cast<uint32_t>(l.instances.size()));
        for (uint32_t p : l.instances) w.U32(Word(c.instance_ids[ri][p], lw + ".instances"));
        break;
      case LayerDesc::kAssets:
        WriteAssets(c, l, lw);
        break;
      case LayerDesc::kTilemap:
        c.WriteRef(l.tile_set, c.background_names, lw + ".tile_set");
        w.U32(l.map_width);
        w.U32(l.map_height);
        if (l.cells.empty()) {
          w.Zeros(static_cast<size_t>(l.map_width) * l.map_height * 4);
        } else {
          for (uint32_t cell : l.cells) w.U32(cell);
        }
        break;
      default:
        break;
    }
  }
}

void WriteRoom(WriteContext& c, size_t ri) {
  const RoomDesc& r = c.desc.rooms[ri];
  ByteWriter& w = c.w;
  const std::string where = "room \"" + r.name + "\"";
  c.strings.Write(r.name);
  c.strings.Write(r.caption);
  w.U32(r.width);
  w.U32(r.height);
  w.U32(r.speed);
  w.U32(r.persistent ? 1 : 0);
  w.U32(r.colour);
  w.U32(r.draw_colour ? 1 : 0);
  if (r.creation_code) {
    w.U32(c.code.Add(r.creation_code_name.empty() ? RoomCodeName(r.name) : r.creation_code_name));
  } else {
    w.I32(-1);
  }
  const bool layered = !r.layers.empty() || static_cast<int16_t>(r.layer_format) > 1;
  const uint32_t format = r.layers.empty() || r.layer_format != 0 ? r.layer_format : 2u;
  w.U32((r.views_enabled ? 1u : 0u) | (r.clear_window_colour ? 2u : 0u) | (r.keep_display_buffer ? 4u : 0u) |
        (format << 16));
  Label lists[4];
  for (Label& l : lists) {
    l = w.NewLabel();
    w.Ref(l);
  }
  if (c.Version() > 5) {
    w.U32(r.physics_world ? 1 : 0);
    w.I32(r.physics_top);
    w.I32(r.physics_left);
    w.I32(r.physics_right);
    w.I32(r.physics_bottom);
    w.F32(r.gravity_x);
    w.F32(r.gravity_y);
    w.F32(r.pixels_to_metres);
  }
  const Label layers = w.NewLabel();
  if (layered && c.Version() > 5) w.Ref(layers);

  w.Place(lists[0]);
  std::vector<Label> bl = WriteList(w, 8);
  for (size_t i = 0; i < 8; ++i) {
    w.Place(bl[i]);
    WriteBackground(c, i < r.backgrounds.size() ? r.backgrounds[i] : RoomBackgroundDesc{},
                    where + ".backgrounds[" + std::to_string(i) + "]");
  }
  w.Place(lists[1]);
  std::vector<Label> vl = WriteList(w, 8);
  for (size_t i = 0; i < 8; ++i) {
    w.Place(vl[i]);
    WriteView(c, i < r.views.size() ? r.views[i] : RoomViewDesc{}, where + ".views[" + std::to_string(i) + "]");
  }
  w.Place(lists[2]);
  std::vector<Label> il = WriteList(w, r.instances.size());
  for (size_t i = 0; i < r.instances.size(); ++i) {
    const InstanceDesc& in = r.instances[i];
    const int64_t id = c.instance_ids[ri][i];
    const std::string iw = where + ".instances[" + std::to_string(i) + "]";
    w.Place(il[i]);
    w.I32(in.x);
    w.I32(in.y);
    c.WriteRef(in.object, c.object_names, iw + ".object");
    w.U32(Word(id, iw + ".id"));
    if (in.creation_code && in.creation_code_number >= 0) {
      const std::string name = in.creation_code_name.empty()
                                   ? "qvs_RoomCC_" + r.name + "_" + std::to_string(in.creation_code_number) + "_Create"
                                   : in.creation_code_name;
      w.U32(c.code.AddAt(name, Word(in.creation_code_number, iw + ".creation_code")));
    } else if (in.creation_code) {
      w.U32(c.code.Add(in.creation_code_name.empty() ? InstanceCodeName(r.name, id) : in.creation_code_name));
    } else {
      w.I32(-1);
    }
    w.F32(in.scale_x);
    w.F32(in.scale_y);
    w.U32(in.colour);
    w.F32(in.angle);
    if (!in.pre_create_code_name.empty()) {
      w.U32(c.code.Add(in.pre_create_code_name));
    } else {
      w.I32(-1);
    }
  }
  w.Place(lists[3]);
  std::vector<Label> tl = WriteList(w, r.tiles.size());
  for (size_t i = 0; i < r.tiles.size(); ++i) {
    const TileDesc& t = r.tiles[i];
    const std::string tw = where + ".tiles[" + std::to_string(i) + "]";
    w.Place(tl[i]);
    w.I32(t.x);
    w.I32(t.y);
    c.WriteRef(t.background, c.background_names, tw + ".background");
    w.I32(t.source_x);
    w.I32(t.source_y);
    w.I32(t.width);
    w.I32(t.height);
    w.I32(t.depth);
    w.U32(Word(c.tile_ids[ri][i], tw + ".id"));
    w.F32(t.scale_x);
    w.F32(t.scale_y);
    w.U32(t.colour);
  }
  if (layered && c.Version() > 5) {
    w.Place(layers);
    WriteLayers(c, ri, where);
  }
}

}  // namespace

void WriteROOM(WriteContext& c) {
  std::vector<Label> l = WriteList(c.w, c.desc.rooms.size());
  for (size_t i = 0; i < c.desc.rooms.size(); ++i) {
    c.w.Place(l[i]);
    WriteRoom(c, i);
  }
}

}  // namespace kv::archive
