// The menu background and vignette, the control-remapping state, and the
// housekeeping of the room being entered: the title and map stop all
// sound and clear input (the title gets its black cover), the dynamic
// music watchdog, the close-grass offsets of tall rooms, the still view of
// single-screen rooms, and the room speed.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"

namespace kv::game::controller {
namespace {

void MenuBackground(Ctx& c) {
  // The scrolling background starts at a random phase.
  c[v::menuBackgroundX] = bi::irandom_range(c, 0, bi::sprite_get_width(c, spr::spr_menu_background) - 1);
  c[v::menuBackgroundY] = bi::irandom_range(c, 0, bi::sprite_get_height(c, spr::spr_menu_background) - 1);
  c[v::menuBackgroundSpeed] = 0.5;
  c[v::menuBackgroundSpeedModifier] = 1;
  c[v::menuBackgroundSpeedTimer] = 0;
  c[v::menuBackgroundSpeedTimerMax] = 60;
  c[v::menuBackgroundAlpha] = 0;
  c[v::menuBackgroundAlphaMax] = 0.2;
  c[v::menuBackgroundAlphaRate] = c[v::menuBackgroundAlphaMax] / 10;
  c[v::menuVignetteAlpha] = 0;
  c[v::menuVignetteAlphaMax] = 0.9;
  c[v::menuVignetteAlphaRate] = c[v::menuVignetteAlphaMax] / 10;
  c[v::menuColourSepia] = bi::make_colour_rgb(c, 112, 66, 20);
}

// A room of one screen keeps its view still instead of following anyone.
void SingleScreenView(Ctx& c) {
  if (c[gv::room_width] > 960 && c[gv::room_width] <= global[v::singleScreenWidth] && c[gv::room_height] > 540 &&
      c[gv::room_height] <= global[v::singleScreenHeight]) {
    c[gv::view_xview][0] = global[v::singleScreenOffset];
    c[gv::view_yview][0] = global[v::singleScreenOffset];
    c[gv::view_object][0] = k::noone;
  }
}

}  // namespace

Flow StageMenuAndRoomHousekeeping(Ctx& c, CreateLocals&) {
  MenuBackground(c);

  global[v::optionsControlsRemapInput] = 0;
  global[v::optionsControlsRemapPreviousKey] = "";
  global[v::optionsControlsRemapNewKey] = -1;

  if (c[gv::room] == rm::room_map || c[gv::room] == rm::room_title) {
    bi::audio_stop_all(c);
    c[v::dynamicMusic] = 0;
    if (c[gv::room] == rm::room_title) bi::instance_create(c, 0, 0, obj::obj_title_screen_black);
    bi::io_clear(c);
  } else {
    c[v::dynamicMusic] = 1;
  }

  // The room's own speed: it becomes 60 only below.
  c[v::dynamicMusicSafety] = 0;
  c[v::dynamicMusicSafetyTimer] = 0;
  c[v::dynamicMusicSafetyTimerMax] = 30 * c[gv::room_speed];

  if (c[gv::room_height] > 850) {
    global[v::closeGrassOffset] = bi::floor(c, c[gv::room_height] / 9);
    global[v::closeGrassOffset2] = bi::floor(c, c[gv::room_height] / 30);
  } else {
    global[v::closeGrassOffset] = 0;
    global[v::closeGrassOffset2] = 0;
  }

  SingleScreenView(c);

  bi::audio_stop_sound(c, snd::snd_checkpoint_activate);
  c[gv::room_speed] = 60;
  return Flow::kContinue;
}

}  // namespace kv::game::controller
