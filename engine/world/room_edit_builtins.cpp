// Room resource built-ins: names, and edits of a room's record (size,
// backgrounds, views, instances and tiles) before it is entered.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/core/real_array.h"
#include "engine/world/instance_registry.h"
#include "engine/world/resource_builtin_util.h"
#include "engine/world/world_resource_builtins.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {

namespace {

KV_BUILTIN(F_room_exists) { Result_Flag(result, Room_Exists(ArgToInt32(args, 0))); }
KV_BUILTIN(F_room_name) { Result_ResourceName(result, Room_Exists(ArgToInt32(args, 0)) ? Room_GetName(ArgToInt32(args, 0)) : nullptr); }
KV_BUILTIN(F_room_duplicate) { Result_Real(result, Room_Exists(ArgToInt32(args, 0)) ? Room_Duplicate(ArgToInt32(args, 0)) : -1); }

CRoom* RoomArg(RValue* args) { return Room_Get(ArgToInt32(args, 0)); }
bool ViewSlotInRange(int slot) { return slot >= 0 && slot < kRoomViewSlots; }
KV_BUILTIN(F_room_set_width) {
  if (CRoom* m = RoomArg(args)) Room_SetSideFromScript(m->width, ArgToInt32(args, 1), "room_set_width");
}
KV_BUILTIN(F_room_set_height) {
  if (CRoom* m = RoomArg(args)) Room_SetSideFromScript(m->height, ArgToInt32(args, 1), "room_set_height");
}
KV_BUILTIN(F_room_set_persistent) { if (CRoom* m = RoomArg(args)) m->persistent = ArgToBool(args, 1); }
KV_BUILTIN(F_room_set_caption) {
  if (CRoom* m = RoomArg(args)) m->caption = ArgToStdString(args, 1);
}
KV_BUILTIN(F_room_set_background_colour) {
  CRoom* m = RoomArg(args);
  if (m == nullptr) return;
  m->colour = static_cast<uint32_t>(ArgToInt32(args, 1));
  m->drawColour = ArgToBool(args, 2);
}
KV_BUILTIN(F_room_set_background) {
  CRoom* m = RoomArg(args);
  const int slot = ArgToInt32(args, 1);
  if (m == nullptr || slot < 0 || slot >= kRoomBackgroundSlots) return;
  RoomBackground& b = m->backgrounds[static_cast<size_t>(slot)];
  b.visible = ArgToBool(args, 2);
  b.foreground = ArgToBool(args, 3);
  b.index = ArgToInt32(args, 4);
  b.x = ArgRealToFloat(args, 5);
  b.y = ArgRealToFloat(args, 6);
  b.tileHorizontal = ArgToBool(args, 7);
  b.tileVertical = ArgToBool(args, 8);
  b.hspeed = ArgRealToFloat(args, 9);
  b.vspeed = ArgRealToFloat(args, 10);
  b.alpha = ArgRealToFloat(args, 11);
  b.xscale = 1;
  b.yscale = 1;
}
RoomView* RoomViewArg(RValue* args) {
  CRoom* m = RoomArg(args);
  const int slot = ArgToInt32(args, 1);
  return (m != nullptr && ViewSlotInRange(slot)) ? &m->views[static_cast<size_t>(slot)] : nullptr;
}
KV_BUILTIN(F_room_set_view) {
  RoomView* v = RoomViewArg(args);
  if (v == nullptr) return;
  v->enabled = ArgToBool(args, 2);
  v->viewX = ArgRealToFloat(args, 3);
  v->viewY = ArgRealToFloat(args, 4);
  v->viewWidth = ArgRealToFloat(args, 5);
  v->viewHeight = ArgRealToFloat(args, 6);
  v->portX = ArgToInt32(args, 7);
  v->portY = ArgToInt32(args, 8);
  v->portWidth = ArgToInt32(args, 9);
  v->portHeight = ArgToInt32(args, 10);
  v->hborder = ArgToInt32(args, 11);
  v->vborder = ArgToInt32(args, 12);
  v->hspeed = ArgToInt32(args, 13);
  v->vspeed = ArgToInt32(args, 14);
  v->follow = ArgToInt32(args, 15);
}
KV_BUILTIN(F_room_set_viewport) {
  RoomView* v = RoomViewArg(args);
  if (v == nullptr) return;
  v->enabled = ArgToBool(args, 2);
  v->portX = ArgToInt32(args, 3);
  v->portY = ArgToInt32(args, 4);
  v->portWidth = ArgToInt32(args, 5);
  v->portHeight = ArgToInt32(args, 6);
}
KV_BUILTIN(F_room_get_viewport) {
  const RoomView* v = RoomViewArg(args);
  double parts[5] = {0, 0, 0, 0, 0};
  if (v != nullptr) {
    parts[0] = v->enabled ? 1 : 0;
    parts[1] = v->portX;
    parts[2] = v->portY;
    parts[3] = v->portWidth;
    parts[4] = v->portHeight;
  }
  Array_MakeFromReals(result, parts, 5);
}
KV_BUILTIN(F_room_set_view_enabled) { if (CRoom* m = RoomArg(args)) m->viewsEnabled = ArgToBool(args, 1); }
KV_BUILTIN(F_room_get_camera) {
  const RoomView* v = RoomViewArg(args);
  Result_Real(result, v != nullptr ? v->camera : -1);
}
KV_BUILTIN(F_room_set_camera) { if (RoomView* v = RoomViewArg(args)) v->camera = ArgToInt32(args, 2); }
KV_BUILTIN(F_room_add) { Result_Real(result, Room_Add()); }
KV_BUILTIN(F_room_assign) {
  if (!Room_Assign(ArgToInt32(args, 0), ArgToInt32(args, 1))) ShowError("Error assigning a room.", false);
}
KV_BUILTIN(F_room_instance_add) {
  CRoom* m = RoomArg(args);
  if (m == nullptr) {
    Result_Real(result, -1);
    return;
  }
  RoomInstanceRecord rec;
  rec.x = ArgToInt32(args, 1);
  rec.y = ArgToInt32(args, 2);
  rec.object = ArgToInt32(args, 3);
  rec.id = static_cast<uint32_t>(Instance_NextId());
  m->instances.push_back(rec);
  Result_Real(result, rec.id);
}
KV_BUILTIN(F_room_instance_clear) {}
void TileAdd(RValue& result, RValue* args, bool ext) {
  bool (*const backgroundExists)(int) = World_RoomServices().backgroundExists;
  if (backgroundExists == nullptr || !backgroundExists(ArgToInt32(args, 1))) {
    ShowError("Background does not exist.", false);
    Result_Real(result, -1);
    return;
  }
  CRoom* m = RoomArg(args);
  if (m == nullptr) {
    Result_Real(result, -1);
    return;
  }
  RoomTileRecord t;
  t.background = ArgToInt32(args, 1);
  t.sourceX = ArgToInt32(args, 2);
  t.sourceY = ArgToInt32(args, 3);
  t.width = ArgToInt32(args, 4);
  t.height = ArgToInt32(args, 5);
  t.x = ArgToInt32(args, 6);
  t.y = ArgToInt32(args, 7);
  t.depth = ArgToInt32(args, 8);
  Room_SetLastTileId(Room_LastTileId() + 1);
  t.id = Room_LastTileId();
  if (ext) {
    t.xscale = ArgRealToFloat(args, 9);
    t.yscale = ArgRealToFloat(args, 10);
    double alpha = ArgToReal(args, 11);
    if (!(alpha >= 0)) alpha = 0;
    if (alpha > 1) alpha = 1;
    t.colour = (static_cast<uint32_t>(alpha * 255) << 24) | 0xFFFFFFu;
  }
  m->tiles.push_back(t);
  Result_Real(result, t.id);
}
KV_BUILTIN(F_room_tile_add) { TileAdd(result, args, false); }
KV_BUILTIN(F_room_tile_add_ext) { TileAdd(result, args, true); }
KV_BUILTIN(F_room_tile_clear) { if (CRoom* m = RoomArg(args)) m->tiles.clear(); }

constexpr BuiltinRow kRoomEditBuiltins[] = {
    {"room_name", F_room_name, 1, 0},
    {"room_exists", F_room_exists, 1, 0},
    {"room_get_name", F_room_name, 1, 0},
    {"room_set_width", F_room_set_width, 2, 1},
    {"room_set_height", F_room_set_height, 2, 1},
    {"room_set_persistent", F_room_set_persistent, 2, 1},
    {"room_set_caption", F_room_set_caption, 2, 1},
    {"room_set_background_colour", F_room_set_background_colour, 3, 1},
    {"room_set_background_color", F_room_set_background_colour, 3, 1},
    {"room_set_background", F_room_set_background, 12, 1},
    {"room_set_view", F_room_set_view, 16, 1},
    {"room_set_viewport", F_room_set_viewport, 7, 1},
    {"room_get_viewport", F_room_get_viewport, 2, 1},
    {"room_set_view_enabled", F_room_set_view_enabled, 2, 1},
    {"room_get_camera", F_room_get_camera, 2, 1},
    {"room_set_camera", F_room_set_camera, 3, 1},
    {"room_add", F_room_add, 0, 1},
    {"room_duplicate", F_room_duplicate, 1, 1},
    {"room_assign", F_room_assign, 2, 1},
    {"room_instance_add", F_room_instance_add, 4, 1},
    {"room_instance_clear", F_room_instance_clear, 1, 1},
    {"room_tile_add", F_room_tile_add, 9, 1},
    {"room_tile_add_ext", F_room_tile_add_ext, 12, 1},
    {"room_tile_clear", F_room_tile_clear, 1, 1},
};

}  // namespace

void RegisterRoomEditBuiltins() { RegisterBuiltinRows(kRoomEditBuiltins); }

}  // namespace kv
