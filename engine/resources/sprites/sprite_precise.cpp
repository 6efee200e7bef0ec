// Pixel-precise collision tests over byte masks.
#include "engine/resources/sprites/sprite_precise.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/sprite_registry.h"

namespace kv {
namespace {

constexpr double kPiF = 3.1415927410125732;

int Subimage(const SpritePlacement& p) { return static_cast<int>(std::floor(p.imageIndex)); }

// A sprite's mask for a placement, or null when it has none.
const uint8_t* MaskFor(CSprite* s, const SpritePlacement& p) {
  s->UnpackMasks();
  return s->ByteMask(Subimage(p));
}

bool InFrame(const CSprite* s, int px, int py) {
  return px >= 0 && py >= 0 && static_cast<uint32_t>(px) < s->width && static_cast<uint32_t>(py) < s->height;
}

bool Solid(const CSprite* s, const uint8_t* mask, int px, int py) {
  return InFrame(s, px, py) && mask[static_cast<size_t>(py) * s->width + static_cast<size_t>(px)] != 0;
}

// Rotation terms of a placement (t = -angle in radians, single precision).
void Rotation(float angle, float* s, float* c) {
  const float t = static_cast<float>(-angle * kPiF / 180.0);
  *s = std::sin(t);
  *c = std::cos(t);
}

// The general mapping of the shape tests: a world sample (wx, wy) into
// frame pixels, with the sample taken at its pixel centre.
void MapRotated(const CSprite* s, const SpritePlacement& p, float sn, float cs, double wx, double wy, int* px, int* py) {
  const float dx = static_cast<float>(wx - (p.x - 0.5));
  const float dy = static_cast<float>(wy - (p.y - 0.5));
  const float u = static_cast<float>((sn * dy + cs * dx) / p.xscale + s->xOrigin);
  const float v = static_cast<float>((cs * dy - sn * dx) / p.yscale + s->yOrigin);
  *px = static_cast<int>(std::floor(u));
  *py = static_cast<int>(std::floor(v));
}

bool Unrotated(const SpritePlacement& p) { return p.xscale == 1.0f && p.yscale == 1.0f && std::fabs(p.angle) < 0.0001f; }

// The mapping of one side of PreciseCollision.
struct Mapper {
  const CSprite* s;
  const uint8_t* mask;
  int mode;  // 0 integer, 1 scaled, 2 rotated
  float x, y, ix, iy, sn, cs;

  Mapper(const CSprite* sprite, const uint8_t* m, const SpritePlacement& p, int pathMode)
      : s(sprite), mask(m), mode(pathMode), x(p.x), y(p.y), ix(1.0f / p.xscale), iy(1.0f / p.yscale) {
    Rotation(p.angle, &sn, &cs);
    if (mode != 0) {
      if (p.xscale < 0) x -= 1;
      if (p.yscale < 0) y -= 1;
    }
  }
  // True when world pixel (wx, wy) is solid for this sprite.
  bool Hit(int wx, int wy) const {
    int px, py;
    if (mode == 0) {
      px = wx - static_cast<int>(x) + s->xOrigin;
      py = wy - static_cast<int>(y) + s->yOrigin;
    } else if (mode == 1) {
      px = static_cast<int>(static_cast<double>(wx - x) * ix + s->xOrigin);
      py = static_cast<int>(static_cast<double>(wy - y) * iy + s->yOrigin);
    } else {
      const float dx = wx - x, dy = wy - y;
      const float u = (dx * cs + dy * sn) * ix + static_cast<float>(s->xOrigin);
      const float v = (dy * cs - dx * sn) * iy + static_cast<float>(s->yOrigin);
      if (!(u >= 0 && u < static_cast<float>(s->width) && v >= 0 && v < static_cast<float>(s->height))) return false;
      px = static_cast<int>(u);
      py = static_cast<int>(v);
    }
    if (!InFrame(s, px, py)) return false;
    return mask == nullptr || mask[static_cast<size_t>(py) * s->width + static_cast<size_t>(px)] != 0;
  }
};

template <typename Fn>
bool WalkBox(const SpritePlacement& p, int left, int top, int right, int bottom, Fn fn) {
  const int l = std::max(p.left, left), r = std::min(p.right, right);
  const int t = std::max(p.top, top), b = std::min(p.bottom, bottom);
  for (int x = l; x <= r; ++x) {
    for (int y = t; y <= b; ++y) {
      if (fn(x, y)) return true;
    }
  }
  return false;
}

}  // namespace

bool PreciseCollision(CSprite* s1, const SpritePlacement& p1, CSprite* s2, const SpritePlacement& p2) {
  if (s1 == nullptr || s2 == nullptr || s1->frameCount <= 0 || s2->frameCount <= 0) return false;
  const uint8_t* m1 = MaskFor(s1, p1);
  const uint8_t* m2 = MaskFor(s2, p2);
  const bool unit = 1.0f / p1.xscale == 1.0f && 1.0f / p1.yscale == 1.0f && 1.0f / p2.xscale == 1.0f &&
                    1.0f / p2.yscale == 1.0f;
  const bool level = p1.angle == 0 && p2.angle == 0;
  const int mode = level ? (unit ? 0 : 1) : 2;
  const Mapper a(s1, m1, p1, mode), b(s2, m2, p2, mode);
  return WalkBox(p1, p2.left, p2.top, p2.right, p2.bottom, [&](int x, int y) { return a.Hit(x, y) && b.Hit(x, y); });
}

bool Sprite_CollisionPoint(CSprite* s, const SpritePlacement& p, int px, int py) {
  const uint8_t* mask = MaskFor(s, p);
  if (mask == nullptr) return true;
  if (s->frameCount <= 0) return false;
  const float dx = static_cast<float>(px - (p.x - 0.5));
  const float dy = static_cast<float>(py - (p.y - 0.5));
  float u, v;
  if (std::fabs(p.angle) < 0.0001f) {
    u = dx / p.xscale + static_cast<float>(s->xOrigin);
    v = dy / p.yscale + static_cast<float>(s->yOrigin);
  } else {
    float sn, cs;
    Rotation(p.angle, &sn, &cs);
    u = (sn * dy + cs * dx) / p.xscale + static_cast<float>(s->xOrigin);
    v = (cs * dy - sn * dx) / p.yscale + static_cast<float>(s->yOrigin);
  }
  return Solid(s, mask, static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
}

bool Sprite_CollisionRectangle(CSprite* s, const SpritePlacement& p, int left, int top, int right, int bottom) {
  const uint8_t* mask = MaskFor(s, p);
  if (mask == nullptr) return true;
  if (s->frameCount <= 0) return false;
  float sn, cs;
  Rotation(p.angle, &sn, &cs);
  const bool plain = Unrotated(p);
  return WalkBox(p, left, top, right, bottom, [&](int x, int y) {
    int px, py;
    if (plain) {
      px = static_cast<int>(x - (p.x - 0.5) + s->xOrigin);
      py = static_cast<int>(y - (p.y - 0.5) + s->yOrigin);
    } else {
      MapRotated(s, p, sn, cs, x, y, &px, &py);
    }
    return Solid(s, mask, px, py);
  });
}

bool Sprite_CollisionEllipse(CSprite* s, const SpritePlacement& p, int left, int top, int right, int bottom) {
  const uint8_t* mask = MaskFor(s, p);
  if (mask == nullptr) return true;
  if (s->frameCount <= 0) return false;
  const int cx = (left + right) / 2, cy = (top + bottom) / 2;
  // A degenerate half-axis counts as half a pixel so the quotient stays finite.
  const double rx = right - left >= 2 ? (right - left) / 2 : 0.5;
  const double ry = bottom - top >= 2 ? (bottom - top) / 2 : 0.5;
  float sn, cs;
  Rotation(p.angle, &sn, &cs);
  const bool plain = Unrotated(p);
  return WalkBox(p, left, top, right, bottom, [&](int x, int y) {
    const double qx = (x - cx) / rx, qy = (y - cy) / ry;
    const double q = qx * qx + qy * qy;
    int px, py;
    if (plain) {
      if (std::nearbyint(q) > 1) return false;
      px = x + s->xOrigin - static_cast<int>(p.x);
      py = y + s->yOrigin - static_cast<int>(p.y);
    } else {
      if (q > 1) return false;
      MapRotated(s, p, sn, cs, x, y, &px, &py);
    }
    return Solid(s, mask, px, py);
  });
}

bool Sprite_CollisionLine(CSprite* s, const SpritePlacement& p, int x1, int y1, int x2, int y2) {
  const uint8_t* mask = MaskFor(s, p);
  if (mask == nullptr) return true;
  if (s->frameCount <= 0) return false;
  if (x1 == x2 || y1 == y2) {
    return Sprite_CollisionRectangle(s, p, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  }
  float sn, cs;
  Rotation(p.angle, &sn, &cs);
  int px, py;
  if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
    if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
    const float step = static_cast<float>(x2 - x1) / static_cast<float>(y2 - y1);
    for (int y = std::max(p.top, y1); y <= std::min(p.bottom, y2); ++y) {
      MapRotated(s, p, sn, cs, (y - y1) * step + x1, y, &px, &py);
      if (Solid(s, mask, px, py)) return true;
    }
    return false;
  }
  if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
  const float step = static_cast<float>(y2 - y1) / static_cast<float>(x2 - x1);
  for (int x = std::max(p.left, x1); x <= std::min(p.right, x2); ++x) {
    MapRotated(s, p, sn, cs, x, (x - x1) * step + y1, &px, &py);
    if (Solid(s, mask, px, py)) return true;
  }
  return false;
}

namespace {

bool ShapeHook(const SpritePlacement& p, const ShapeArgs& shape) {
  CSprite* s = Sprite_Get(p.sprite);
  if (s == nullptr) return true;
  const int x1 = static_cast<int>(shape.x1), y1 = static_cast<int>(shape.y1);
  const int x2 = static_cast<int>(shape.x2), y2 = static_cast<int>(shape.y2);
  switch (shape.kind) {
    case ShapeKind::kPoint: return Sprite_CollisionPoint(s, p, x1, y1);
    case ShapeKind::kRectangle: return Sprite_CollisionRectangle(s, p, x1, y1, x2, y2);
    case ShapeKind::kEllipse: return Sprite_CollisionEllipse(s, p, x1, y1, x2, y2);
    case ShapeKind::kLine: return Sprite_CollisionLine(s, p, x1, y1, x2, y2);
  }
  return true;
}

bool PairHook(const SpritePlacement& a, const SpritePlacement& b) {
  return PreciseCollision(Sprite_Get(a.sprite), a, Sprite_Get(b.sprite), b);
}

}  // namespace

void Sprite_InstallPreciseCollision() {
  World_CollisionSprites().preciseShape = ShapeHook;
  World_CollisionSprites().preciseCollision = PairHook;
}

}  // namespace kv
