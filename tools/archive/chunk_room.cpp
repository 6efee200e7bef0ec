// ROOM: 88-byte room records (56 for format 5 and below), each followed by
// its four lists: 8 background records (40 bytes), 8 view records (56),
// instance records (40) and tile records (48).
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
  w.U32((r.views_enabled ? 1u : 0u) | (r.clear_window_colour ? 2u : 0u) | (r.keep_display_buffer ? 4u : 0u) |
        (uint32_t{r.layer_format} << 16));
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
