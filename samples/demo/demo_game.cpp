// The sample: three balls move across the room and bounce off its edges
// while a controller counts steps; after kDemoSteps steps it goes to the
// last room, whose creation code ends the game. The room is drawn through a
// view over a tiled floor, with stone tiles behind the balls and leaf tiles
// in front; the controller's Draw GUI event writes the step count. The
// sample also says what it does on the debug console. Written in the
// game-code convention (docs/GAME_CODE.md); tools/gamegen lists the
// functions.
#include "samples/demo/demo_game.h"

#include <string>

#include "engine/core/console.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "game/core/api/api.h"

void kv_gen_demo_register();  // generated from the markers below

using namespace kv::game;

namespace {

constexpr double kRadius = 8;
int g_steps = 0;
int g_bounces = 0;

double RoomWidth() { return kv::World_CurrentRoom() != nullptr ? kv::World_CurrentRoom()->width : 320.0; }
double RoomHeight() { return kv::World_CurrentRoom() != nullptr ? kv::World_CurrentRoom()->height : 240.0; }

}  // namespace

GAME_EVENT(obj_mover, Create, 0) {
  const int n = i32(c[bv::id]) % 3;
  c[bv::hspeed] = 2 + n;
  c[bv::vspeed] = 1.5 - n;
  kv::DebugConsole().Output("mover %d created at (%g, %g) moving (%g, %g)\n", i32(c[bv::id]), num(c[bv::x]),
                            num(c[bv::y]), num(c[bv::hspeed]), num(c[bv::vspeed]));
}

GAME_EVENT(obj_mover, Step, 0) {
  if ((c[bv::x] < kRadius && c[bv::hspeed] < 0) || (c[bv::x] > RoomWidth() - kRadius && c[bv::hspeed] > 0)) {
    c[bv::hspeed] = -c[bv::hspeed];
    ++g_bounces;
    kv::DebugConsole().Output("mover %d bounces at x %g\n", i32(c[bv::id]), num(c[bv::x]));
  }
  if ((c[bv::y] < kRadius && c[bv::vspeed] < 0) || (c[bv::y] > RoomHeight() - kRadius && c[bv::vspeed] > 0)) {
    c[bv::vspeed] = -c[bv::vspeed];
    ++g_bounces;
    kv::DebugConsole().Output("mover %d bounces at y %g\n", i32(c[bv::id]), num(c[bv::y]));
  }
  if (g_steps % 10 == 0) {
    kv::DebugConsole().Output("step %d: mover %d at (%g, %g)\n", g_steps, i32(c[bv::id]), num(c[bv::x]),
                              num(c[bv::y]));
  }
}

GAME_EVENT(obj_controller, Create, 0) {
  g_steps = 0;
  g_bounces = 0;
  kv::DebugConsole().Output("demo: %d steps in room %s\n", kv::demo::kDemoSteps, kv::Room_GetName(kv::Room_First()));
}

GAME_EVENT(obj_controller, Step, 2) {
  ++g_steps;
  if (g_steps == kv::demo::kDemoSteps) {
    kv::DebugConsole().Output("demo: %d steps done, %d bounces; going to room_end\n", g_steps, g_bounces);
    kv::SetPendingRoomCode(kv::Room_Find("room_end"));
  }
}

// The GUI layer: the step count in the demo's font (fnt_demo, font 0).
GAME_EVENT(obj_controller, Draw, 64) {
  bi::draw_set_font(c, 0);
  bi::draw_set_colour(c, 0xFFFFFF);
  bi::draw_text(c, 8, 8, "Korvane demo: step " + std::to_string(g_steps));
}

GAME_ROOM(room_end) {
  kv::DebugConsole().Output("room_end creation code: the demo is over\n");
  kv::SetPendingRoomCode(kv::kRoomCodeEndGame);
}

namespace kv::demo {

void RegisterDemoGame() {
  static bool done = false;
  if (done) return;
  done = true;
  kv_gen_demo_register();
}

}  // namespace kv::demo
