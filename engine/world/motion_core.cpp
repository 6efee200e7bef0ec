// The motion cores behind the move_* built-ins.
#include <cmath>

#include "engine/core/random.h"
#include "engine/world/bbox.h"
#include "engine/world/collision_queries.h"
#include "engine/world/collision_sprites.h"
#include "engine/world/instance.h"
#include "engine/world/motion.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

constexpr float kPi = 3.1415927f;

bool Free(CInstance* self, float x, float y, bool all) {
  return all ? Collision_PlaceEmpty(self, x, y) : Collision_PlaceFree(self, x, y);
}

void UnitStep(float dir, float* ux, float* uy) {
  const float r = dir * kPi / 180.0f;
  *ux = std::cos(r);
  *uy = -std::sin(r);
}

int Steps(float maxdist) {
  if (maxdist <= 0) return 1000;
  const double n = std::nearbyint(static_cast<double>(maxdist));
  return n > 1e9 ? 1000000000 : static_cast<int>(n);
}

bool SpriteExists(int sprite) {
  CollisionSprite unused;
  const auto geometry = World_CollisionSprites().geometry;
  return sprite >= 0 && geometry != nullptr && geometry(sprite, &unused);
}

MotionSpriteSizeHook& SpriteSizeHook() {
  static MotionSpriteSizeHook hook = nullptr;
  return hook;
}

}  // namespace

void Motion_SetSpriteSizeHook(MotionSpriteSizeHook hook) { SpriteSizeHook() = hook; }

void Motion_WrapBySprite(CInstance* self, bool hor, bool vert) {
  const CRoom* room = World_CurrentRoom();
  if (room == nullptr) return;
  float w = 0, h = 0;
  int sw = 0, sh = 0;
  if (self->sprite_index >= 0 && SpriteSizeHook() && SpriteSizeHook()(self->sprite_index, &sw, &sh)) {
    w = static_cast<float>(sw) * self->image_xscale;
    h = static_cast<float>(sh) * self->image_yscale;
  }
  const float width = static_cast<float>(room->width), height = static_cast<float>(room->height);
  if (hor) {
    if (self->hspeed < 0 && self->x < 0) self->SetPosition(width + self->x + w, self->y);
    if (self->hspeed > 0 && self->x >= width) self->SetPosition(self->x - width - w, self->y);
  }
  if (vert) {
    if (self->vspeed < 0 && self->y < 0) self->SetPosition(self->x, height + self->y + h);
    if (self->vspeed > 0 && self->y >= height) self->SetPosition(self->x, self->y - height - h);
  }
}

void Motion_Snap(CInstance* self, float hsnap, float vsnap) {
  float x = self->x, y = self->y;
  if (hsnap > 0) x = std::nearbyint(x / hsnap) * hsnap;
  if (vsnap > 0) y = std::nearbyint(y / vsnap) * vsnap;
  self->SetPosition(x, y);
}

void Motion_TowardsPoint(CInstance* self, float x, float y, float speed) {
  self->SetHSpeed(x - self->x);
  self->SetVSpeed(y - self->y);
  self->SetSpeed(speed);
}

void Motion_MoveContact(CInstance* self, float dir, float maxdist, bool all) {
  const int steps = Steps(maxdist);
  if (!Free(self, self->x, self->y, all)) return;
  float ux, uy;
  UnitStep(dir, &ux, &uy);
  for (int i = 0; i < steps; ++i) {
    const float nx = self->x + ux, ny = self->y + uy;
    if (!Free(self, nx, ny, all)) break;
    self->SetPosition(nx, ny);
  }
}

bool Motion_MoveOutside(CInstance* self, float dir, float maxdist, bool all) {
  const int steps = Steps(maxdist);
  float ux, uy;
  UnitStep(dir, &ux, &uy);
  for (int i = 0; i < steps && !Free(self, self->x, self->y, all); ++i) self->SetPosition(self->x + ux, self->y + uy);
  return Free(self, self->x, self->y, all);
}

void Motion_Bounce(CInstance* self, bool advanced, bool all) {
  bool blocked = false;
  if (!Free(self, self->x, self->y, all)) {
    self->SetPosition(self->xprevious, self->yprevious);
    blocked = true;
  }
  if (advanced) {
    const float d0 = 10.0f * std::nearbyint(self->direction / 10.0f);
    auto freeAlong = [&](float d) {
      float ux, uy;
      UnitStep(d, &ux, &uy);
      return Free(self, self->x + ux * self->speed, self->y + uy * self->speed, all);
    };
    float dR = d0 - 350.0f;
    for (int k = 1; k <= 35; ++k) {
      const float d = d0 - 10.0f * k;
      if (freeAlong(d)) {
        dR = d;
        break;
      }
      blocked = true;
    }
    float dL = d0 + 350.0f;
    for (int k = 1; k <= 35; ++k) {
      const float d = d0 + 10.0f * k;
      if (freeAlong(d)) {
        if (!blocked) return;
        dL = d;
        break;
      }
      blocked = true;
    }
    self->SetDirection(dL + dR + 180.0f - d0);
    return;
  }
  const bool h = Free(self, self->x + self->hspeed, self->y, all);
  const bool v = Free(self, self->x, self->y + self->vspeed, all);
  if (h && v) {
    if (Free(self, self->x + self->hspeed, self->y + self->vspeed, all)) return;
    self->SetHSpeed(-self->hspeed);
    self->SetVSpeed(-self->vspeed);
    return;
  }
  if (!h) self->SetHSpeed(-self->hspeed);
  if (!v) self->SetVSpeed(-self->vspeed);
}

void Motion_Random(CInstance* self, int hsnap, int vsnap) {
  const CRoom* room = World_CurrentRoom();
  if (room == nullptr) return;
  const double width = room->width, height = room->height;
  double x0 = 0, x1 = width, y0 = 0, y1 = height;
  if (SpriteExists(self->sprite_index) || SpriteExists(self->mask_index)) {
    if (self->bbox_dirty) Compute_BoundingBox(self, true);
    x0 = std::nearbyint(self->x - self->bbox_left);
    x1 = std::nearbyint(width + self->x - self->bbox_right);
    y0 = std::nearbyint(self->y - self->bbox_top);
    y1 = std::nearbyint(height + self->y - self->bbox_bottom);
  }
  const double nx = x1 - x0, ny = y1 - y0;
  if (nx < 1 || ny < 1 || nx > 2e9 || ny > 2e9) return;  // empty range: stay
  for (int attempt = 0; attempt < 100; ++attempt) {
    double tx = x0 + RandomInt(static_cast<int>(nx));
    double ty = y0 + RandomInt(static_cast<int>(ny));
    if (hsnap > 0) tx = hsnap * std::floor(tx / hsnap);
    if (vsnap > 0) ty = vsnap * std::floor(ty / vsnap);
    if (Collision_PlaceFree(self, static_cast<float>(tx), static_cast<float>(ty))) {
      self->SetPosition(static_cast<float>(tx), static_cast<float>(ty));
      return;
    }
  }
}

void Motion_Wrap(CInstance* self, bool hor, bool vert, float margin) {
  const CRoom* room = World_CurrentRoom();
  if (room == nullptr) return;
  const float width = static_cast<float>(room->width), height = static_cast<float>(room->height);
  if (hor) {
    float x = self->x;
    if (x < -margin) x = x + width + 2 * margin;
    if (x > width + margin) x = x - width - 2 * margin;
    if (x != self->x) self->SetPosition(x, self->y);
  }
  if (vert) {
    float y = self->y;
    if (y < -margin) y = y + height + 2 * margin;
    if (y > height + margin) y = y - height - 2 * margin;
    if (y != self->y) self->SetPosition(self->x, y);
  }
}

}  // namespace kv
