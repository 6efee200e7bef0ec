// The editor room's set-up, run once when a room the editor built starts:
// camera flags and horizon from the room's size, the forest backgrounds, a
// 960 x 540 view, a frame of stone blocks around the room and a stone pen
// around the point where bodies out of play are parked, the level's name
// as caption, the level's objects from its file, the palette when editing,
// the cursor. Then the set-up object goes.
#include "game/core/api/api.h"

using namespace kv::game;

namespace {

// The size of a room that fits one screen.
constexpr double kSingleScreenWidth = 1024;
constexpr double kSingleScreenHeight = 604;
constexpr double kCell = 32;

// A stone block at (x, y) unless one (or a child) already covers the point.
void PlaceStone(Ctx& c, double x, double y) {
  if (exists(c, bi::collision_point(c, x, y, obj::obj_stone_mid, false, false))) return;
  bi::instance_create(c, x, y, obj::obj_stone_mid);
}

void Row(Ctx& c, double from, double below, double y) {
  for (double x = from; x < below; x += kCell) PlaceStone(c, x, y);
}

void Column(Ctx& c, double x, double from, double below) {
  for (double y = from; y < below; y += kCell) PlaceStone(c, x, y);
}

}  // namespace

GAME_EVENT(obj_background_change_large, Create, 0) {
  global[v::verticalParallax] = c[gv::room_height] > kSingleScreenHeight ? 1 : 0;
  global[v::allowCameraMovement] = c[gv::room_width] > kSingleScreenWidth ? 1 : 0;
  global[v::horizonLine] = scr::scr_horizon(c);
  scr::scr_background_change(c, 1);

  c[gv::view_visible][0] = 1;
  c[gv::view_xview][0] = global[v::singleScreenOffset];
  c[gv::view_yview][0] = global[v::singleScreenOffset];
  c[gv::view_wview][0] = 960;
  c[gv::view_hview][0] = 540;
  c[gv::view_xport][0] = 0;
  c[gv::view_yport][0] = 0;
  c[gv::view_wport][0] = 960;
  c[gv::view_hport][0] = 540;
  c[gv::view_enabled] = 1;
  c[gv::view_hborder][0] = 0;
  c[gv::view_vborder][0] = 0;
  c[gv::view_hspeed][0] = -1;
  c[gv::view_vspeed][0] = -1;

  // The frame: one row and column at -32 on the top and left, two on the
  // bottom and right.
  const double w = num(c[gv::room_width]);
  const double h = num(c[gv::room_height]);
  Row(c, -32, w + 33, -32);
  Row(c, -32, w + 33, h + 32);
  Column(c, -32, -32, h + 33);
  Column(c, w + 64, -32, h + 33);
  Row(c, 0, w + 1, h);
  Column(c, w + 32, 0, h + 1);
  // The pen around the parking point (-512, 64): open from x -544 to -480,
  // y 32 to 64.
  Row(c, -576, -448, 0);
  Row(c, -576, -448, 96);
  Column(c, -576, 0, 96);
  Column(c, -448, 0, 96);

  c[gv::room_caption] = global[v::levelEditorRoomName];
  scr::scr_level_editor_import(c);
  if (truthy_int(global[v::levelEditor]) && truthy_int(global[v::paused])) {
    scr::scr_level_editor_menu_create(c);
    global[v::levelEditorMenu] = 1;
  }
  c[gv::cursor_sprite] = spr::spr_cursor_grey_default;
  bi::instance_destroy(c);
}
