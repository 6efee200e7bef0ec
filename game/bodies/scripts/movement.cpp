// scr_movement(): one step of the body's movement mode. It eases
// `moveSpeed` towards `moveSpeedIntended`, turns it into `hsp`, and in the
// Position and Grapple modes steers the engine's own motion (`speed`,
// `direction`). The begin step calls it at most once per step; the vertical
// motion belongs to the vertical mode. The mode changes here only when a
// decay ends, when a body in the Position mode arrives, and (through a
// state change) when a grappling body arrives.
#include "game/core/api/api.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

namespace {

// One easing step without a clamp: a gap that is not a whole number of
// steps makes the speed overshoot and then swing around the target.
template <class Step>
void EaseMoveSpeed(Ctx& c, const Step& step) {
  if (c[v::moveSpeed] < c[v::moveSpeedIntended]) {
    c[v::moveSpeed] += step;
  } else if (c[v::moveSpeed] > c[v::moveSpeedIntended]) {
    c[v::moveSpeed] -= step;
  }
}

bool IsOneOf(const Val& value, std::initializer_list<double> states) {
  for (double s : states) {
    if (value == s) return true;
  }
  return false;
}

void Lock(Ctx& c) {
  c[v::moveSpeed] = 0;
  c[v::moveSpeedIntended] = 0;
  c[v::hsp] = 0;
  c[bv::speed] = 0;
}

void Free(Ctx& c) {
  if (exists(c, c[v::vC]) || c[v::bodyState] == body_state::kSwimming || truthy_int(c[v::player])) {
    EaseMoveSpeed(c, c[v::moveSpeedLerp]);
  }
  c[v::hsp] = c[v::move] * c[v::moveSpeed];
  c[bv::speed] = 0;
}

void TargetMode(Ctx& c) {
  EaseMoveSpeed(c, c[v::moveSpeedLerp]);
  c[v::hsp] = c[v::moveSpeed] * c[v::dir];
  c[bv::speed] = 0;
}

// An NPC's speed after a decay, by its awareness and class.
void NpcSpeedAfterDecay(Ctx& c) {
  if (c[v::state] == awareness::kPatrol) {
    c[v::moveSpeedIntended] = c[v::moveSpeedDefault];
  } else if (c[v::state] == awareness::kIdle || c[v::class_] == npc_class::kAllyVillager) {
    c[v::moveSpeedIntended] = 0;
  } else if (c[v::state] == awareness::kAlert) {
    c[v::moveSpeedIntended] = c[v::moveSpeedSprint];
  } else if (c[v::class_] == npc_class::kDemon && c[v::state] == awareness::kSearch) {
    c[v::moveSpeedIntended] = c[v::moveSpeedWalk];
  } else {
    c[v::moveSpeedIntended] = c[v::moveSpeedDefault];
  }
}

void Decay(Ctx& c) {
  const Val threshold = 4 * c[v::moveSpeedLerp];
  if (c[v::moveSpeed] > threshold && c[v::hsp] != 0) {
    c[v::moveSpeed] -= c[v::moveSpeedLerp];
  } else if (c[v::moveSpeed] < 0 - threshold && c[v::hsp] != 0) {
    c[v::moveSpeed] += c[v::moveSpeedLerp];
  } else {  // the decay ends
    c[v::moveSpeed] = 0;
    if (c[v::bodyState] == body_state::kGrappling) {
      c[v::movementState] = movement_state::kGrapple;
    } else if (IsOneOf(c[v::bodyState],
                       {body_state::kStunned, body_state::kSleepFall, body_state::kSleepWake,
                        body_state::kDroppingDown, body_state::kBossJumpLand, body_state::kBossFallLand,
                        body_state::kBossFallStunLandStart, body_state::kBossFallStunLandLoop,
                        body_state::kBossFallStunLandEnd, body_state::kBossIdleThrow, body_state::kBreathingFire})) {
      c[v::movementState] = movement_state::kLock;
    } else {
      c[v::movementState] = movement_state::kFree;
      if (truthy(c[v::npc])) NpcSpeedAfterDecay(c);
    }
  }
  // Landing states let a body that faces left keep sliding right.
  if (IsOneOf(c[v::bodyState], {body_state::kStunned, body_state::kBossJumpLand, body_state::kBossFallLand,
                                body_state::kBossFallStunLandStart, body_state::kBossFallStunLandLoop,
                                body_state::kBossFallStunLandEnd})) {
    if (c[v::moveSpeed] <= 0) {
      c[v::hsp] = c[v::moveSpeed];
    } else if (c[v::dir] == -1 && c[v::hsp] > 0) {
      c[v::hsp] = c[v::moveSpeed];
    } else {
      c[v::hsp] = c[v::moveSpeed] * c[v::dir];
    }
  } else {
    c[v::hsp] = c[v::moveSpeed] * c[v::dir];
  }
  c[bv::speed] = 0;
}

void Maintain(Ctx& c) {
  c[v::moveSpeed] = c[v::moveSpeedIntended];
  if (c[v::bodyState] == body_state::kStunned || c[v::bodyState] == body_state::kDead) {
    if ((truthy_int(c[v::npc]) || c[v::class_] == npc_class::kAllyVillager) && c[v::hp] <= 0 &&
        c[v::launchTime] <= 0) {
      c[v::hsp] = c[v::moveSpeed] * c[v::dir];
    } else {
      c[v::hsp] = c[v::moveSpeed];
    }
  } else {
    c[v::hsp] = c[v::moveSpeed] * c[v::dir];
  }
  c[bv::speed] = 0;
}

void Position(Ctx& c) {
  bi::move_towards_point(c, c[v::movementPositionX], c[v::movementPositionY], c[v::movementPositionSpeed]);
  c[bv::direction] = bi::point_direction(c, c[bv::x], c[bv::y], c[v::movementPositionX], c[v::movementPositionY]);
  if (c[v::class_] == npc_class::kAllyVillager && exists(c, c[v::rescueCheckpointTarget])) {
    bi::move_bounce_solid(c, 0);
  } else {
    bi::move_bounce_solid(c, 1);
  }
  c[v::moveSpeed] = 0;
  c[v::moveSpeedIntended] = 0;
  c[v::hsp] = 0;
  c[v::vsp] = 0;
  c[v::vC] = k::noone;
  c[v::hC] = k::noone;
  c[v::verticalCollisionFirstCheck] = k::noone;
  // Whole pixels against the stored point: a fractional point is never reached.
  if (bi::floor(c, c[bv::x]) == c[v::movementPositionX] && bi::floor(c, c[bv::y]) == c[v::movementPositionY] &&
      c[v::bodyState] != body_state::kGrappling) {
    if (c[v::class_] == npc_class::kBoss) {
      c[bv::speed] = 0;
      c[v::hsp] = 0;
      c[v::vsp] = 0;
    } else {
      c[v::movementState] = movement_state::kFree;
      bi::move_bounce_solid(c, 0);
    }
  }
}

void Grapple(Ctx& c) {
  bi::move_bounce_solid(c, 1);
  if (bi::round(c, c[bv::x]) == c[v::movementPositionX] && bi::round(c, c[bv::y]) == c[v::movementPositionY] &&
      c[v::bodyState] != body_state::kGrappling) {
    bi::move_bounce_solid(c, 0);
    scr::scr_body_state_change(c, body_state::kFree);
  }
  EaseMoveSpeed(c, 0.02);
  c[v::hsp] = c[v::moveSpeed];
}

}  // namespace

GAME_SCRIPT(scr_movement) {
  switch (i32(c[v::movementState])) {
    case 6: Lock(c); break;
    case 0: Free(c); break;
    case 2: TargetMode(c); break;
    case 3: Decay(c); break;
    case 1: Maintain(c); break;
    case 4: Position(c); break;
    case 5: Grapple(c); break;
    default: break;
  }
  return 0;
}
