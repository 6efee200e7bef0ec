// Rooms and the room table in saved games.
#include "engine/world/room_save.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/error_report.h"
#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/layers/layer_instances.h"
#include "engine/world/layers/layer_save.h"
#include "engine/world/object_record.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"
#include "engine/world/room_save_stream.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

constexpr int64_t kTileBytes = 14 * 4;  // fourteen 4-byte values
constexpr int64_t kMinRecordBytes = 4;  // anything else holds at least one value

// View positions and sizes are saved as integers, cut toward zero.
int32_t ViewInteger(float v) { return TruncateToInt32(static_cast<double>(v)); }

void WriteBackground(SaveWriter& w, const RoomBackground& b) {
  w.Bool(b.visible);
  w.Bool(b.foreground);
  w.Int(b.index);
  w.Float(b.x);
  w.Float(b.y);
  w.Bool(b.tileHorizontal);
  w.Bool(b.tileVertical);
  w.Float(b.hspeed);
  w.Float(b.vspeed);
  w.Float(b.xscale);
  w.Float(b.yscale);
  w.Int(static_cast<int32_t>(b.blend));
  w.Float(b.alpha);
}

void ReadBackground(SaveReader& r, RoomBackground& b) {
  b.visible = r.Bool();
  b.foreground = r.Bool();
  b.index = r.Int();
  b.x = r.Float();
  b.y = r.Float();
  b.tileHorizontal = r.Bool();
  b.tileVertical = r.Bool();
  b.hspeed = r.Float();
  b.vspeed = r.Float();
  b.xscale = r.Float();
  b.yscale = r.Float();
  b.blend = static_cast<uint32_t>(r.Int());
  b.alpha = r.Float();
}

void WriteView(SaveWriter& w, const RoomView& v) {
  w.Bool(v.enabled);
  for (float f : {v.viewX, v.viewY, v.viewWidth, v.viewHeight}) w.Int(ViewInteger(f));
  for (int32_t p : {v.portX, v.portY, v.portWidth, v.portHeight}) w.Int(p);
  w.Float(v.angle);
  for (int32_t i : {v.hborder, v.vborder, v.hspeed, v.vspeed, v.follow, v.surface, v.camera}) w.Int(i);
}

void ReadView(SaveReader& r, RoomView& v) {
  v.enabled = r.Bool();
  for (float* f : {&v.viewX, &v.viewY, &v.viewWidth, &v.viewHeight}) *f = static_cast<float>(r.Int());
  for (int32_t* p : {&v.portX, &v.portY, &v.portWidth, &v.portHeight}) *p = r.Int();
  v.angle = r.Float();
  for (int32_t* i : {&v.hborder, &v.vborder, &v.hspeed, &v.vspeed, &v.follow, &v.surface, &v.camera}) *i = r.Int();
}

void WriteTile(SaveWriter& w, const RoomTile& t) {
  w.Float(t.x);
  w.Float(t.y);
  w.Int(t.background);
  w.Int(t.left);
  w.Int(t.top);
  w.Int(t.width);
  w.Int(t.height);
  w.Float(t.depth);
  w.Int(t.id);
  w.Float(t.xscale);
  w.Float(t.yscale);
  w.Int(static_cast<int32_t>(t.blend));
  w.Float(t.alpha);
  w.Bool(t.visible);
}

RoomTile ReadTile(SaveReader& r) {
  RoomTile t;
  t.x = r.Float();
  t.y = r.Float();
  t.background = r.Int();
  t.left = r.Int();
  t.top = r.Int();
  t.width = r.Int();
  t.height = r.Int();
  t.depth = r.Float();
  t.id = r.Int();
  t.xscale = r.Float();
  t.yscale = r.Float();
  t.blend = static_cast<uint32_t>(r.Int());
  t.alpha = r.Float();
  t.visible = r.Bool();
  return t;
}

void WriteInstances(SaveWriter& w, IBuffer* buffer, const InstanceList& list) {
  w.Int(list.count);
  for (CInstance* i = list.head; i; i = i->next_in_room) i->Save(buffer);
}

// Puts a loaded instance where the running game finds it.
void JoinInstance(CRoom* room, CInstance* i, bool active) {
  if (active && !i->deactivated && i->object) AddInstanceToObjectLists(i->object, i);
  Instance_HashAdd(i);
  Layer_AttachInstance(room, i);
}

// Reads `count` instances into the list; false at the first bad one (the
// instance read so far is deleted).
bool ReadInstances(SaveReader& r, CRoom* room, bool active, bool hash) {
  const int32_t count = r.Count(kMinRecordBytes);
  if (!r.ok()) return false;
  for (int32_t n = 0; n < count; ++n) {
    auto* i = new CInstance(0, 0, 0, -1, false);
    if (!i->Load(r.buffer(), hash && active)) {
      delete i;
      r.Fail();
      return false;
    }
    if (active) {
      room->lists.active.InsertByDepth(i);
    } else {
      room->lists.deactivated.Append(i);
    }
    if (hash) {
      Instance_HashAdd(i);
      Layer_AttachInstance(room, i);
    }
  }
  return true;
}

}  // namespace

void CRoom::Serialise(IBuffer* buffer) {
  if (!buffer) return;
  if (physicsWorld) ShowErrorMessage(kPhysicsSaveError, true);
  SaveWriter w(buffer);
  w.String(caption.c_str());
  w.Int(static_cast<int32_t>(width));
  w.Int(static_cast<int32_t>(height));
  w.Int(static_cast<int32_t>(speed));
  w.Bool(persistent);
  w.Unsigned(colour);
  w.Bool(drawColour);
  w.String("");  // creation code text: the game's code is compiled in
  for (const RoomBackground& b : backgrounds) WriteBackground(w, b);
  w.Bool(viewsEnabled);
  for (const RoomView& v : views) WriteView(w, v);
  w.Int(liveTiles.Count());
  for (int t = 0; t < liveTiles.Count(); ++t) WriteTile(w, *liveTiles.At(t));
  Room_WriteLayers(this, buffer);
  WriteInstances(w, buffer, lists.active);
  WriteInstances(w, buffer, lists.deactivated);
}

bool CRoom::Deserialise(IBuffer* buffer, bool hashInstances) {
  if (!buffer) return false;
  SaveReader r(buffer);
  caption = r.String();
  width = static_cast<uint32_t>(r.Int());
  height = static_cast<uint32_t>(r.Int());
  speed = static_cast<uint32_t>(r.Int());
  persistent = r.Bool();
  colour = r.Unsigned();
  drawColour = r.Bool();
  r.String();  // creation code text: nothing to compile
  for (RoomBackground& b : backgrounds) ReadBackground(r, b);
  viewsEnabled = r.Bool();
  for (RoomView& v : views) ReadView(r, v);

  const int32_t tileCount = r.Count(kTileBytes);
  if (!r.ok()) return false;
  std::vector<RoomTile> loaded;
  loaded.reserve(static_cast<size_t>(tileCount));
  for (int32_t t = 0; t < tileCount; ++t) loaded.push_back(ReadTile(r));
  if (!r.ok()) return false;
  liveTiles.Assign(std::move(loaded));

  const int32_t layerCount = r.Count(kMinRecordBytes);
  if (!r.ok()) return false;
  for (int32_t l = 0; l < layerCount; ++l) {
    if (!Room_ReadLayer(this, buffer)) return false;
  }

  return ReadInstances(r, this, true, hashInstances) && ReadInstances(r, this, false, hashInstances);
}

void RoomTable_Save(IBuffer* buffer) {
  if (!buffer) return;
  SaveWriter w(buffer);
  const int count = Room_LiveCount();
  w.Int(count);
  w.Int(Instance_GetLastId());
  w.Int(static_cast<int32_t>(Room_LastTileId()));
  for (int slot = 0; slot < count; ++slot) {
    CRoom* room = Room_Live(slot);
    w.Bool(room != nullptr);
    if (room) room->Serialise(buffer);
  }
}

LoadedRoomTable::~LoadedRoomTable() {
  for (auto& room : rooms) {
    if (room)
      for (RoomView& v : room->views) v.camera = -1;
  }
}

bool RoomTable_Read(IBuffer* buffer, LoadedRoomTable* out) {
  if (!buffer || !out) return false;
  SaveReader r(buffer);
  const int32_t count = r.Count(kMinRecordBytes);
  const int32_t lastInstance = r.Int();
  const int32_t lastTile = r.Int();
  if (!r.ok()) return false;
  LoadedRoomTable table;
  table.lastInstanceId = lastInstance;
  table.lastTileId = lastTile;
  table.rooms.resize(static_cast<size_t>(count));
  for (int32_t slot = 0; slot < count; ++slot) {
    const bool present = r.Bool();
    if (!r.ok()) return false;
    if (!present) continue;
    auto room = std::make_unique<CRoom>();
    if (!room->Deserialise(buffer, false)) {
      for (RoomView& v : room->views) v.camera = -1;
      return false;
    }
    table.rooms[static_cast<size_t>(slot)] = std::move(room);
  }
  *out = std::move(table);
  return true;
}

void RoomTable_Install(LoadedRoomTable table, int current) {
  if (World_Modes().layerEra) {
    for (int slot = 0; slot < Room_LiveCount(); ++slot) {
      if (CRoom* old = Room_Live(slot)) {
        for (RoomView& v : old->views) v.camera = -1;
      }
    }
  }
  Room_ReplaceLiveRooms(std::move(table.rooms));
  Instance_HashClear();
  Instance_SetLastId(table.lastInstanceId);
  Room_SetLastTileId(static_cast<uint32_t>(table.lastTileId));

  CRoom* room = Room_Live(current);
  Room_SetCurrent(room, room ? current : -1);
  if (!room) return;
  for (CInstance* i = room->lists.active.head; i; i = i->next_in_room) JoinInstance(room, i, true);
  for (CInstance* i = room->lists.deactivated.head; i; i = i->next_in_room) JoinInstance(room, i, false);
  if (auto size = World_RoomServices().setWindowSizeFromViews) size(room);
  if (auto rebuild = World_RoomServices().collisionTreeRebuild) rebuild();
}

}  // namespace kv
