// Motion actions: all act on self; the relative flag turns positions into
// offsets from self and amounts into additions.
#include <cmath>
#include <cstring>

#include "engine/core/error_report.h"
#include "engine/core/random.h"
#include "engine/resources/sprite_registry.h"
#include "engine/runner/actions/action_routines.h"
#include "engine/runner/actions/action_support.h"
#include "engine/world/bbox.h"
#include "engine/world/instance.h"
#include "engine/world/motion.h"
#include "engine/world/motion_planning.h"
#include "engine/world/collision_queries.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {

namespace {

// Direction of each cell of the 3 x 3 grid, read from the bottom-left;
// the centre (-1) stops the instance.
constexpr float kGridDirections[9] = {225, 270, 315, 180, -1, 0, 135, 90, 45};

}  // namespace

KV_BUILTIN(F_ActionMove) {
  const RValue& v = args[0];
  const char* text = KindOf(&v) == KIND_STRING && v.str ? v.str->text : nullptr;
  if (!text || std::strlen(text) != 9) {
    ShowError("Wrong argument to action_move().", false);
    return;
  }
  float speed = ArgToFloat(args, 1);
  if (!self || !std::strchr(text, '1')) return;
  if (Relative()) speed += self->speed;
  self->SetSpeed(speed);
  int cell = RandomInt(9);
  while (text[cell] != '1') cell = RandomInt(9);
  if (kGridDirections[cell] < 0) {
    self->SetDirection(0);
    self->SetSpeed(0);
  } else {
    self->SetDirection(kGridDirections[cell]);
  }
}

KV_BUILTIN(F_ActionSetMotion) {
  const float direction = ArgToFloat(args, 0), speed = ArgToFloat(args, 1);
  if (!self) return;
  if (Relative()) {
    self->AddMotion(direction, speed);
  } else {
    self->SetDirection(direction);
    self->SetSpeed(speed);
  }
}

KV_BUILTIN(F_ActionSetHSpeed) {
  const float v = ArgToFloat(args, 0);
  if (self) self->SetHSpeed(Relative() ? self->hspeed + v : v);
}

KV_BUILTIN(F_ActionSetVSpeed) {
  const float v = ArgToFloat(args, 0);
  if (self) self->SetVSpeed(Relative() ? self->vspeed + v : v);
}

KV_BUILTIN(F_ActionSetGravity) {
  const float direction = ArgToFloat(args, 0), amount = ArgToFloat(args, 1);
  if (!self) return;
  if (Relative()) {
    self->gravity_direction += direction;
    self->gravity += amount;
  } else {
    self->gravity_direction = direction;
    self->gravity = amount;
  }
}

KV_BUILTIN(F_ActionSetFriction) {
  const float v = ArgToFloat(args, 0);
  if (self) self->friction = Relative() ? self->friction + v : v;
}

KV_BUILTIN(F_ActionMovePoint) {
  float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  const float speed = ArgToFloat(args, 2);
  if (!self) return;
  RelativePosition(self, &x, &y);
  Motion_TowardsPoint(self, x, y, speed);
}

KV_BUILTIN(F_ActionMoveTo) {
  float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  if (!self) return;
  RelativePosition(self, &x, &y);
  self->SetPosition(x, y);
}

KV_BUILTIN(F_ActionMoveStart) {
  if (self) self->SetPosition(self->xstart, self->ystart);
}

KV_BUILTIN(F_ActionMoveRandom) {
  const float hsnap = ArgToFloat(args, 0), vsnap = ArgToFloat(args, 1);
  CRoom* room = World_CurrentRoom();
  if (!self || !room) return;
  const double w = room->width, h = room->height;
  double xlow = 0, xhigh = w, ylow = 0, yhigh = h;
  if (Sprite_Exists(self->sprite_index) || Sprite_Exists(self->mask_index)) {
    if (self->bbox_dirty) Compute_BoundingBox(self, true);
    xlow = std::nearbyint(self->x - self->bbox_left);
    xhigh = std::nearbyint(w + self->x - self->bbox_right);
    ylow = std::nearbyint(self->y - self->bbox_top);
    yhigh = std::nearbyint(h + self->y - self->bbox_bottom);
  }
  for (int attempt = 0; attempt < 99; ++attempt) {
    double x = xlow + RandomInt(static_cast<int>(xhigh - xlow));
    if (hsnap > 0) x = std::floor(x / hsnap) * hsnap;
    double y = ylow + RandomInt(static_cast<int>(yhigh - ylow));
    if (vsnap > 0) y = std::floor(y / vsnap) * vsnap;
    if (Collision_PlaceFree(self, static_cast<float>(x), static_cast<float>(y))) {
      self->SetPosition(static_cast<float>(x), static_cast<float>(y));
      return;
    }
  }
}

KV_BUILTIN(F_ActionSnap) {
  const float hsnap = ArgToFloat(args, 0), vsnap = ArgToFloat(args, 1);
  if (self) Motion_Snap(self, hsnap, vsnap);
}

KV_BUILTIN(F_ActionWrap) {
  const int32_t code = ArgToInt32(args, 0);
  if (self) Motion_WrapBySprite(self, code == 0 || code == 2, code == 1 || code == 2);
}

KV_BUILTIN(F_ActionReverseXDir) {
  if (self) self->SetHSpeed(-self->hspeed);
}

KV_BUILTIN(F_ActionReverseYDir) {
  if (self) self->SetVSpeed(-self->vspeed);
}

KV_BUILTIN(F_ActionMoveContact) {
  const float direction = ArgToFloat(args, 0), maximum = ArgToFloat(args, 1);
  const bool all = ArgToBool(args, 2);
  if (self) Motion_MoveContact(self, direction, maximum, all);
}

KV_BUILTIN(F_ActionBounce) {
  const bool precise = ArgToBool(args, 0), all = ArgToBool(args, 1);
  if (self) Motion_Bounce(self, precise, all);
}

KV_BUILTIN(F_ActionPath) {
  const int32_t path = ArgToInt32(args, 0);
  const float speed = ArgToFloat(args, 1);
  const int32_t endAction = ArgToInt32(args, 2);
  const bool absolute = ArgToBool(args, 3);
  if (self) self->StartPath(path, speed, 1, 0, !absolute, endAction);
}

KV_BUILTIN(F_ActionPathEnd) {
  if (self) self->StartPath(-1, 0, 1, 0, false, 0);
}

KV_BUILTIN(F_ActionPathPosition) {
  const float v = ArgToFloat(args, 0);
  if (self) self->SetPathPosition(Relative() ? self->path_position + v : v);
}

KV_BUILTIN(F_ActionPathSpeed) {
  const float v = ArgToFloat(args, 0);
  if (self) self->SetPathSpeed(Relative() ? self->path_speed + v : v);
}

namespace {
constexpr int kAllInstances = -3;
}

KV_BUILTIN(F_ActionLinearStep) {
  float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  const float step = ArgToFloat(args, 2);
  const bool all = ArgToBool(args, 3);
  if (!self) return;
  RelativePosition(self, &x, &y);
  MP_LinearStep(self, x, y, step, kAllInstances, all);
}

KV_BUILTIN(F_ActionPotentialStep) {
  float x = ArgToFloat(args, 0), y = ArgToFloat(args, 1);
  const float step = ArgToFloat(args, 2);
  const bool avoidAll = ArgToReal(args, 3) > 0;
  if (!self) return;
  RelativePosition(self, &x, &y);
  MP_PotentialStep(self, x, y, step, kAllInstances, avoidAll);
}

}  // namespace kv
