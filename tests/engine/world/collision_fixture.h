// A world with test sprites for the collision code: the geometry hook over
// a small sprite table, a pixel test whose masks are discs, the collision
// services installed, a current room, and helpers to place instances.
// Collision-tree mode comes with rounded coordinates unless a test says
// otherwise, so boxes are the same in both query methods.
#pragma once
#include <cmath>
#include <map>

#include "engine/world/bbox.h"
#include "engine/world/collision_pass.h"
#include "engine/world/collision_queries.h"
#include "engine/world/collision_services.h"
#include "engine/world/collision_tests.h"
#include "engine/world/collision_tree.h"
#include "engine/world/deactivation.h"
#include "events_fixture.h"

namespace kv {

enum TestSprite : int {
  kSquare16 = 0,    // 16 x 16, origin (0, 0)
  kCentred16 = 1,   // 16 x 16, origin (8, 8)
  kPreciseDisc = 2, // 16 x 16, origin (8, 8), precise: a disc of radius 8, 2 frames
  kRotated = 3,     // 32 x 8, origin (16, 4), rotated-rectangle mask
  kNoFrames = 4,    // 16 x 16 without frames
  kWide = 5,        // 40 x 4, origin (0, 0)
};

inline std::map<int, CollisionSprite>& TestSprites() {
  static std::map<int, CollisionSprite> sprites = {
      {kSquare16, {0, 0, 15, 15, 0, 0, 1, false, false}},
      {kCentred16, {0, 0, 15, 15, 8, 8, 1, false, false}},
      {kPreciseDisc, {0, 0, 15, 15, 8, 8, 2, true, false}},
      {kRotated, {0, 0, 31, 7, 16, 4, 1, false, true}},
      {kNoFrames, {0, 0, 15, 15, 0, 0, 0, false, false}},
      {kWide, {0, 0, 39, 3, 0, 0, 1, false, false}},
  };
  return sprites;
}

inline bool TestGeometry(int sprite, CollisionSprite* out) {
  auto it = TestSprites().find(sprite);
  if (it == TestSprites().end()) return false;
  *out = it->second;
  return true;
}

// Disc masks (radius 8 scaled by xscale, centred on the position).
inline bool DiscShape(const SpritePlacement& p, const ShapeArgs& s) {
  if (s.kind != ShapeKind::kPoint) return true;
  const double dx = s.x1 + 0.5 - p.x, dy = s.y1 + 0.5 - p.y;
  const double r = 8.0 * std::fabs(p.xscale);
  return dx * dx + dy * dy <= r * r;
}
inline bool DiscsOverlap(const SpritePlacement& a, const SpritePlacement& b) {
  const double r = 8.0 * std::fabs(a.xscale) + 8.0 * std::fabs(b.xscale);
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < r * r;
}

class CollisionTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    World_CollisionSprites().geometry = TestGeometry;
    World_CollisionSprites().preciseShape = DiscShape;
    World_CollisionSprites().preciseCollision = DiscsOverlap;
    Collision_InstallServices();
  }

  // Tree mode (with rounded coordinates) or the scanning mode.
  static void UseTree(bool on) {
    World_Modes().collisionTree = on;
    World_Modes().roundedCoords = true;
  }

  // An object whose instances use `sprite`.
  static CObject* SpriteObject(int index, int sprite, int parent = -1) {
    return MakeObject(index, ("obj_" + std::to_string(index)).c_str(), parent, sprite);
  }

  // The room's creation (collision tree included), no events.
  static CInstance* Place(int object, float x, float y) { return Room_CreateInstance(x, y, object); }
};

}  // namespace kv
