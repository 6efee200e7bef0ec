// CPhysicsObject: the body of one instance in its room's physics world,
// with the fixtures bound to it under per-object ids (0, 1, ... in binding
// order). Positions are metres, angles degrees where named. Setters given
// a value that is not finite change nothing. Main thread only.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace kv {

class CInstance;
class CPhysicsWorld;

class CPhysicsObject {
 public:
  CPhysicsObject(CPhysicsWorld* world, b2Body* body, CInstance* instance, int32_t categorySlot, float xOffset,
                 float yOffset);

  // Deletes the object: the joints attached to the body (through the joint
  // registry), the contact entries naming its fixtures, the body; the
  // object leaves its world. Null does nothing.
  static void Destroy(CPhysicsObject* object);

  b2Body* Body() const { return body_; }
  CPhysicsWorld* World() const { return world_; }
  CInstance* Instance() const { return instance_; }
  int32_t CategorySlot() const { return categorySlot_; }

  // --- fixtures ---------------------------------------------------------------
  // Enters a fixture of the body under the next id and returns the id.
  int32_t AddFixture(b2Fixture* fixture);
  // Removes the fixture from the body; false when no fixture has the id.
  bool RemoveFixture(int32_t id);
  b2Fixture* Fixture(int32_t id) const;
  float GetFixtureFriction(int32_t id) const;
  float GetFixtureDensity(int32_t id) const;
  float GetFixtureRestitution(int32_t id) const;
  void SetFixtureFriction(int32_t id, float value);
  void SetFixtureDensity(int32_t id, float value);  // the body's mass is computed again
  void SetFixtureRestitution(int32_t id, float value);

  // --- placing and moving -------------------------------------------------------
  void SetPosition(float x, float y);  // metres; keeps the angle; wakes
  void SetRotation(float degrees);     // the body angle (not negated); wakes
  // Metres per second. A non-zero velocity makes a static body kinematic.
  void SetLinearVelocity(float vx, float vy);
  void SetAngularVelocity(float degreesPerSecond);
  // Dynamic bodies only; each wakes the body. Points in metres.
  void ApplyForce(const b2Vec2& point, const b2Vec2& force);
  void ApplyImpulse(const b2Vec2& point, const b2Vec2& impulse);
  void ApplyLocalForce(const b2Vec2& localPoint, const b2Vec2& localForce);
  void ApplyLocalImpulse(const b2Vec2& localPoint, const b2Vec2& localImpulse);
  void ApplyTorque(float torque);
  void ApplyAngularImpulse(float impulse);
  // Mass, local centre (metres) and rotational inertia about the origin.
  void SetMassData(float mass, float centreX, float centreY, float inertia);

  // Offset in pixels from the body origin to the instance, in body space.
  float offsetX, offsetY;
  // The body's position (metres) before the last step.
  float previousX, previousY;

 private:
  friend class CPhysicsWorld;
  ~CPhysicsObject() = default;

  CPhysicsWorld* world_;
  b2Body* body_;
  CInstance* instance_;
  int32_t categorySlot_;
  int32_t fixtureCounter_ = 0;
  std::vector<std::pair<int32_t, b2Fixture*>> fixtures_;  // by id, ascending
  size_t worldIndex_ = 0;                                  // in the world's list
};

}  // namespace kv
