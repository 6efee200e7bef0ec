// The support instances every room gets (two glows outside the room and
// the stealth vignette), the mouse cursor, the room's lockets, the timing
// of falling ambient particles by environment, seagull cries, gravity and
// falling limits, and the room-start gates: no camera or player movement
// and no pause until the room has settled.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/create_stages.h"

namespace kv::game::controller {

Flow StageAmbientAndWorld(Ctx& c, CreateLocals&) {
  bi::instance_create(c, -300, -300, obj::obj_glow);
  bi::instance_create(c, -600, -300, obj::obj_fire_glow_256);
  bi::instance_create(c, c[bv::x], c[bv::y], obj::obj_stealth_vignette);
  c[gv::cursor_sprite] = spr::spr_cursor_grey_default;
  if (c[gv::room] != rm::room_init) scr::scr_lockets_in_this_room(c);

  // Snow falls often in the mountains; leaves fall every few seconds.
  c[v::fallingParticleTimer] = 0;
  if (c[v::roomType] == 3) {
    c[v::fallingParticleTimerMax] = 30;
    c[v::fallingParticleTimerLow] = 20;
    c[v::fallingParticleTimerHigh] = 60;
  } else {
    c[v::fallingParticleTimerMax] = 3 * c[gv::room_speed];
    c[v::fallingParticleTimerLow] = 2 * c[gv::room_speed];
    c[v::fallingParticleTimerHigh] = 4 * c[gv::room_speed];
  }
  global[v::fallingParticleTimerModifier] = 1;

  c[v::seagullTimer] = 0;
  c[v::seagullTimerMax] = 120;
  c[v::seagullTimerHigh] = 300;
  c[v::seagullTimerLow] = 60;
  global[v::grav] = 0.6;
  global[v::terminalVelocity] = 7;
  global[v::windDirection] = 0;
  global[v::waterfallTerminalVelocity] = 5;

  global[v::allowCameraMovement] = 0;
  global[v::cameraSpeed] = 0;
  global[v::viewStartTimer] = 0;
  global[v::viewStartTimerMax] = 10;
  c[v::viewStartTimer] = 0;
  c[v::viewStartTimerMax] = 10;
  global[v::allowPlayerMovement] = 0;
  global[v::paused] = 0;
  return Flow::kContinue;
}

}  // namespace kv::game::controller
