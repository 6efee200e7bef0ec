// The body of an instance: its fixtures, placement, velocities, forces and
// mass.
#include "engine/world/physics/physics_object.h"

#include <algorithm>

#include "engine/world/instance.h"
#include "engine/world/physics/physics_joints.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/physics/physics_world.h"

namespace kv {

CPhysicsObject::CPhysicsObject(CPhysicsWorld* world, b2Body* body, CInstance* instance, int32_t categorySlot,
                               float xOffset, float yOffset)
    : offsetX(xOffset),
      offsetY(yOffset),
      previousX(body->GetPosition().x),
      previousY(body->GetPosition().y),
      world_(world),
      body_(body),
      instance_(instance),
      categorySlot_(categorySlot) {}

void CPhysicsObject::Destroy(CPhysicsObject* object) {
  if (!object) return;
  if (CPhysicsWorld* world = object->world_) {
    b2Body* body = object->body_;
    // Joints go through the registry so that their ids end with them.
    while (b2JointEdge* edge = body->GetJointList()) {
      if (!PhysicsJoint_DeleteLibraryJoint(edge->joint)) world->World().DestroyJoint(edge->joint);
    }
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) world->Contacts().ForgetFixture(f);
    world->World().DestroyBody(body);
    world->Forget(object);
  }
  if (object->instance_ && object->instance_->physics_object == object) object->instance_->physics_object = nullptr;
  delete object;
}

// --- fixtures ------------------------------------------------------------------

int32_t CPhysicsObject::AddFixture(b2Fixture* fixture) {
  const int32_t id = fixtureCounter_++;
  if (fixture && fixture->GetBody() == body_) fixtures_.emplace_back(id, fixture);
  return id;
}

b2Fixture* CPhysicsObject::Fixture(int32_t id) const {
  auto it = std::lower_bound(fixtures_.begin(), fixtures_.end(), id,
                             [](const std::pair<int32_t, b2Fixture*>& e, int32_t v) { return e.first < v; });
  return it != fixtures_.end() && it->first == id ? it->second : nullptr;
}

bool CPhysicsObject::RemoveFixture(int32_t id) {
  auto it = std::find_if(fixtures_.begin(), fixtures_.end(), [id](const auto& e) { return e.first == id; });
  if (it == fixtures_.end()) return false;
  b2Fixture* f = it->second;
  fixtures_.erase(it);
  if (world_) world_->Contacts().ForgetFixture(f);
  body_->DestroyFixture(f);
  return true;
}

float CPhysicsObject::GetFixtureFriction(int32_t id) const {
  const b2Fixture* f = Fixture(id);
  return f ? f->GetFriction() : 0.0f;
}
float CPhysicsObject::GetFixtureDensity(int32_t id) const {
  const b2Fixture* f = Fixture(id);
  return f ? f->GetDensity() : 0.0f;
}
float CPhysicsObject::GetFixtureRestitution(int32_t id) const {
  const b2Fixture* f = Fixture(id);
  return f ? f->GetRestitution() : 0.0f;
}
void CPhysicsObject::SetFixtureFriction(int32_t id, float value) {
  if (b2Fixture* f = Fixture(id)) f->SetFriction(value);
}
void CPhysicsObject::SetFixtureRestitution(int32_t id, float value) {
  if (b2Fixture* f = Fixture(id)) f->SetRestitution(value);
}
void CPhysicsObject::SetFixtureDensity(int32_t id, float value) {
  b2Fixture* f = Fixture(id);
  if (!f) return;
  if (!Physics_Finite(value) || value < 0) {
    Physics_AssertHandler(false, "b2IsValid(density) && density >= 0.0f");
    return;
  }
  f->SetDensity(value);
  body_->ResetMassData();
}

// --- placing and moving ------------------------------------------------------------

void CPhysicsObject::SetPosition(float x, float y) {
  if (!Physics_Finite(x, y)) return;
  body_->SetTransform(b2Vec2(x, y), body_->GetAngle());
  body_->SetAwake(true);
}

void CPhysicsObject::SetRotation(float degrees) {
  if (!Physics_Finite(degrees)) return;
  body_->SetTransform(body_->GetPosition(), degrees * kPhysicsPi / 180.0f);
  body_->SetAwake(true);
}

void CPhysicsObject::SetLinearVelocity(float vx, float vy) {
  if (!Physics_Finite(vx, vy)) return;
  if (vx * vx + vy * vy > 0 && body_->GetType() == b2_staticBody) body_->SetType(b2_kinematicBody);
  body_->SetLinearVelocity(b2Vec2(vx, vy));
  body_->SetAwake(true);
}

void CPhysicsObject::SetAngularVelocity(float degreesPerSecond) {
  if (!Physics_Finite(degreesPerSecond)) return;
  body_->SetAngularVelocity(degreesPerSecond * kPhysicsPi / 180.0f);
  body_->SetAwake(true);
}

void CPhysicsObject::ApplyForce(const b2Vec2& point, const b2Vec2& force) {
  if (Physics_Finite(point) && Physics_Finite(force)) body_->ApplyForce(force, point, true);
}

void CPhysicsObject::ApplyImpulse(const b2Vec2& point, const b2Vec2& impulse) {
  if (Physics_Finite(point) && Physics_Finite(impulse)) body_->ApplyLinearImpulse(impulse, point, true);
}

void CPhysicsObject::ApplyLocalForce(const b2Vec2& localPoint, const b2Vec2& localForce) {
  ApplyForce(body_->GetWorldPoint(localPoint), body_->GetWorldVector(localForce));
}

void CPhysicsObject::ApplyLocalImpulse(const b2Vec2& localPoint, const b2Vec2& localImpulse) {
  ApplyImpulse(body_->GetWorldPoint(localPoint), body_->GetWorldVector(localImpulse));
}

void CPhysicsObject::ApplyTorque(float torque) {
  if (Physics_Finite(torque)) body_->ApplyTorque(torque, true);
}

void CPhysicsObject::ApplyAngularImpulse(float impulse) {
  if (Physics_Finite(impulse)) body_->ApplyAngularImpulse(impulse, true);
}

void CPhysicsObject::SetMassData(float mass, float centreX, float centreY, float inertia) {
  if (!Physics_Finite(mass) || !Physics_Finite(centreX, centreY) || !Physics_Finite(inertia)) return;
  b2MassData data;
  data.mass = mass;
  data.center.Set(centreX, centreY);
  data.I = inertia;
  // The library needs a positive inertia about the centre of mass; with
  // none the body does not turn.
  if (body_->GetType() == b2_dynamicBody && inertia > 0 && !body_->IsFixedRotation()) {
    const float m = mass > 0 ? mass : 1.0f;
    if (inertia - m * b2Dot(data.center, data.center) <= 0) {
      Physics_AssertHandler(false, "m_I > 0.0f");
      data.I = 0;
    }
  }
  body_->SetMassData(&data);
}

}  // namespace kv
