// The movement and vertical modes that belong to each body state, given by
// the state change as its last two steps (movement first). Both switch on
// the state's whole-number part and leave the modes alone for the states
// that keep them (jumping, throwing, skidding, impaled, prowling, backing
// away, pulling down) and for every state from underhang (34) on.
#include "game/core/api/api.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace {

// Impaled bodies are held in place; every other one falls.
double VerticalGravOrLock(Ctx& c) { return truthy(c[v::impaled]) ? vertical_state::kLock : vertical_state::kGrav; }

bool StandsStill(Ctx& c) { return exists(c, c[v::vC]) && c[v::vsp] == 0; }

}  // namespace

// scr_body_state_movement(): `movementState` for the body's state.
GAME_SCRIPT(scr_body_state_movement) {
  const int32_t state = i32(c[v::bodyState]);
  if (state < 0 || state > 33) return 0;
  const auto set = [&](double mode) { c[v::movementState] = mode; };
  switch (state) {
    case 0: case 21:  // free, crouching
      set(movement_state::kFree);
      break;
    case 2: case 31:  // swimming, droppingDown
      set(movement_state::kDecay);
      break;
    case 6:  // attacking: guards, archers and demons stop; the rest keep theirs
      if (c[v::class_] == npc_class::kGuard || c[v::class_] == npc_class::kArcher ||
          c[v::class_] == npc_class::kDemon) {
        set(movement_state::kLock);
      }
      break;
    case 3: case 4: case 5: case 7: case 8: case 9: case 11: case 12: case 14: case 17: case 24: case 25: case 26:
    case 27: case 30: case 33:
      set(movement_state::kLock);
      break;
    case 15:  // dead
      if (truthy(c[v::impaled])) {
        set(movement_state::kLock);
      } else if (StandsStill(c)) {
        set(movement_state::kDecay);
      } else {
        set(movement_state::kMaintain);
      }
      break;
    case 16:  // sleepFall
      if (truthy(c[v::player])) {
        set(movement_state::kDecay);
      } else if (c[v::vsp] == 0 && exists(c, c[v::vC])) {
        set(movement_state::kLock);
      } else if (c[v::movementState] == movement_state::kMaintain) {
        set(movement_state::kMaintain);
      } else {
        set(movement_state::kDecay);
      }
      break;
    case 19:  // stunned: decays once it stands still in the second half of the stun
      if (StandsStill(c) && c[v::stunTimer] >= c[v::stunTimerMax] * 0.5 && c[v::stunTimer] < c[v::stunTimerMax]) {
        set(movement_state::kDecay);
      } else {
        set(movement_state::kMaintain);
      }
      break;
    case 29:  // grappling
      set(movement_state::kGrapple);
      break;
    case 32:  // sliding
      if (c[v::slideTimer] > c[v::slideEndTime] && !truthy(c[v::slideEnd])) {
        set(movement_state::kDecay);
      } else {
        set(movement_state::kMaintain);
      }
      break;
    default:  // jumping, throwing, skidding, impaled, wallClimbing, prowling, backingAway, pullingDown
      break;
  }
  return 0;
}

// scr_body_state_vertical(): `verticalState` for the body's state.
GAME_SCRIPT(scr_body_state_vertical) {
  const int32_t state = i32(c[v::bodyState]);
  if (state < 0 || state > 33) return 0;
  switch (state) {
    case 2:  // swimming
      c[v::verticalState] = vertical_state::kSwimming;
      break;
    case 3: case 4: case 24: case 26: case 27: case 30: case 31:
      c[v::verticalState] = vertical_state::kLock;
      break;
    case 5: case 29:  // climbing, grappling
      c[v::verticalState] = vertical_state::kFree;
      break;
    case 1: case 10: case 13: case 18: case 22: case 23: case 28:
      break;
    default:
      c[v::verticalState] = VerticalGravOrLock(c);
      break;
  }
  return 0;
}
