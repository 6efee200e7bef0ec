// A gate's set-up: the rear and front halves of its frame (metal frames on
// a metal gate, which do not burn), the chain's bottom piece, the padlock
// bar and padlock found around it (a bar locks the gate), its movement
// (closed at its place, open 32 pixels higher) and lock state with their
// checkpoint copies. Every run makes new pieces: a gate is set up once.
#include "game/core/api/api.h"

using namespace kv::game;

GAME_SCRIPT(scr_gate_sprite_assignment) {
  const Val x = c[bv::x], y = c[bv::y];
  c[v::gateFrameRear] = bi::instance_create(c, x, y, obj::obj_gate_frame);
  const Target rear = inst(c, c[v::gateFrameRear]);
  rear[bv::image_index] = 0;
  rear[bv::depth] = 9;
  rear[v::parent] = c[bv::id];
  c[v::gateFrameFront] = bi::instance_create(c, x, y, obj::obj_gate_frame);
  const Target front = inst(c, c[v::gateFrameFront]);
  front[bv::image_index] = rear[bv::image_index] + 6;
  front[bv::depth] = -35;
  front[v::parent] = c[bv::id];

  if (exists(c, obj::obj_gate_metal) && c[bv::object_index] == inst(c, obj::obj_gate_metal)[bv::object_index]) {
    if (exists(c, c[v::gateFrameRear])) {
      inst(c, c[v::gateFrameRear])[bv::image_index] = 1;
      inst(c, c[v::gateFrameRear])[v::flammable] = 0;
    }
    if (exists(c, c[v::gateFrameFront])) {
      inst(c, c[v::gateFrameFront])[bv::image_index] = 7;
      inst(c, c[v::gateFrameFront])[v::flammable] = 0;
    }
  }

  // The switch link is dropped in the level editor.
  if (!exists(c, c[v::gateSwitch])) {
    const Target controller = inst(c, obj::obj_global_controller);
    if (!truthy(controller[v::levelEditor])) {
      if (truthy_int(global[v::levelEditor]) && truthy_int(global[v::paused])) c[v::gateSwitch] = k::noone;
    } else if (truthy_int(controller[v::levelEditor])) {
      c[v::gateSwitch] = k::noone;
    }
  }

  c[v::padlockBar] = exists(c, obj::obj_padlock_bar)
                         ? bi::collision_rectangle(c, x - 32, y - 32, x + 32, y + 16, obj::obj_padlock_bar, false, false)
                         : Val(k::noone);
  c[v::padlock] = exists(c, obj::obj_padlock)
                      ? bi::collision_rectangle(c, x - 32, y - 32, x + 32, y + 16, obj::obj_padlock, false, false)
                      : Val(k::noone);

  c[v::originY] = y;
  c[v::destinationY] = y - 32;
  c[v::gateSpeed] = 1;
  c[v::gateSpeedSlow] = c[v::gateSpeed];
  c[v::gateSpeedFast] = c[v::gateSpeedSlow] * 4;
  c[v::gateTopY] = c[v::originY] - 42;
  c[v::gateChainX] = x - 7;
  c[v::gateChainBottom] = bi::instance_create(c, c[v::gateChainX], c[v::gateTopY], obj::obj_gate_chain_bottom);
  inst(c, c[v::gateChainBottom])[v::parent] = c[bv::id];

  c[v::open] = 0;
  c[v::door] = 1;
  c[v::locked] = exists(c, c[v::padlockBar]) ? 1 : 0;
  c[v::flammable] = 1;
  c[v::openAttempt] = 0;
  c[v::openAttemptTimer] = 0;
  c[v::openAttemptTimerMax] = 40;
  c[v::jiggles] = 0;
  c[v::jiggleTimer] = 0;
  c[v::jiggleTimerMax] = 4;

  c[v::save_open] = c[v::open];
  c[v::save_locked] = c[v::locked];
  c[v::save_y] = c[bv::y];
  c[v::save_openAttempt] = c[v::openAttempt];
  c[v::save_openAttemptTimer] = c[v::openAttemptTimer];
  c[v::save_gateSpeed] = c[v::gateSpeed];
  c[v::save_image_index] = c[bv::image_index];
  return 0;
}
