// CPhysicsFixture: a fixture definition, a shape with its material and the
// settings of the body a bind makes. Definitions live in the fixture table
// under ids from 1 (never reused) until deleted; binding copies their
// values into the library, so later changes affect only later binds.
// Shapes are in metres. Main thread only.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class CInstance;

enum class PhysicsShapeKind { kNone, kCircle, kBox, kPolygon, kEdge, kChain };

constexpr int kPhysicsPolygonPoints = 8;

class CPhysicsFixture {
 public:
  explicit CPhysicsFixture(int32_t id);

  void SetCircleShape(float radius);
  // Negative half sizes count as positive; sizes the library cannot give an
  // area are widened to its smallest length (see the .cpp).
  void SetBoxShape(float halfWidth, float halfHeight);
  void BeginPolygonShape();
  void SetEdgeShape(float x1, float y1, float x2, float y2);
  void BeginChainShape(bool loop);
  // Polygon: false at the ninth point, else the convexity test; chains
  // always take the point; other shapes refuse it.
  bool AddPoint(float x, float y);
  // True with fewer than 3 points; otherwise raises "ERROR: The polygon
  // shape for fixture %d is concave or ordered anti-clockwise" and answers
  // false when a point lies right of an edge (clockwise on the screen is
  // right).
  bool CheckConvex() const;
  // Builds a polygon or chain from the point list before a bind. False when
  // the bind must not go on (a polygon of fewer than 3 points: the fatal
  // "Too few vertices in polygon shape fixture for %s").
  bool FinaliseShape(const CInstance* instance);

  PhysicsShapeKind ShapeKind() const { return kind_; }
  const b2Shape* Shape() const { return shape_.get(); }
  const std::vector<b2Vec2>& Points() const { return points_; }

  int32_t id;
  float linearDamping = 0;
  float angularDamping = 0;
  bool awake = true;
  bool kinematic = false;
  bool loop = false;
  // The library definition: friction 0.2, restitution 0, density 0, not a
  // sensor, group 0. Its shape is set by BindFixture.
  b2FixtureDef definition;

 private:
  void ReplaceShape(PhysicsShapeKind kind, std::unique_ptr<b2Shape> shape);
  PhysicsShapeKind kind_ = PhysicsShapeKind::kNone;
  std::unique_ptr<b2Shape> shape_;
  std::vector<b2Vec2> points_;  // polygon and chain points
};

// --- The fixture table -------------------------------------------------------
// A new definition with the next id (the first is 1).
CPhysicsFixture* PhysicsFixture_New();
CPhysicsFixture* PhysicsFixture_Find(int32_t id);
// True when the id had a definition (now deleted).
bool PhysicsFixture_Delete(int32_t id);
// Every definition deleted and the ids restarted at 1 (game end, tests).
void PhysicsFixture_Reset();

// Whether the library accepts the points as a convex polygon: 3 to 8
// points that stay at least three apart after welding near ones, form a
// hull of three or more with no zero-length edge, and enclose an area.
bool Physics_PolygonAcceptable(const b2Vec2* points, int32_t count);

}  // namespace kv
