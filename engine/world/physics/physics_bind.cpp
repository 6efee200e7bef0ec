// Binding fixture definitions to instances, and the overlap test.
#include <cmath>
#include <cstdio>

#include "engine/core/error_report.h"
#include "engine/world/instance.h"
#include "engine/world/object_table.h"
#include "engine/world/physics/physics_fixture.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/physics/physics_object.h"
#include "engine/world/physics/physics_world.h"

namespace kv {
namespace {

const char* NameOf(const CInstance* instance) {
  const char* name = Object_GetName(instance->object_index);
  return name ? name : "<undefined>";
}

b2BodyType TypeFor(const CPhysicsFixture& d) {
  if (d.definition.density > 0) return b2_dynamicBody;
  return d.kinematic ? b2_kinematicBody : b2_staticBody;
}

// Damping the library accepts: finite and not negative.
float Damping(float value, const char* condition) {
  if (Physics_Finite(value) && value >= 0) return value;
  Physics_AssertHandler(false, condition);
  return 0;
}

}  // namespace

int32_t CPhysicsWorld::BindFixture(CPhysicsFixture& d, CInstance* instance, float xOffset, float yOffset) {
  if (!instance) return -1;
  if (!d.FinaliseShape(instance)) return -1;
  if (!d.Shape()) {
    char text[512];
    std::snprintf(text, sizeof text, "No fixture shape data present for %s\n", NameOf(instance));
    ShowErrorMessage(text, true);
    return -1;
  }
  const int32_t slot = GetCategoryForObject(instance->object_index);
  d.definition.filter.categoryBits = static_cast<uint16_t>(slot < 0 ? 0 : Category(slot).category);
  d.definition.filter.maskBits = static_cast<uint16_t>(slot < 0 ? 0 : Category(slot).mask);
  // The full 32-bit bits are read from the slot by the contact filter.
  d.definition.userData.pointer = static_cast<uintptr_t>(slot + 1);
  d.definition.shape = d.Shape();
  b2FixtureDef fixture = d.definition;
  // The library computes masses only from densities of 0 and above.
  if (!Physics_Finite(fixture.density) || fixture.density < 0) fixture.density = 0;

  if (CPhysicsObject* existing = instance->physics_object) {
    b2Body* body = existing->Body();
    if (!body->GetFixtureList()) body->SetType(TypeFor(d));
    return existing->AddFixture(body->CreateFixture(&fixture));
  }
  CPhysicsObject* object = MakeBody(d, instance, slot, xOffset, yOffset);
  const int32_t id = object->AddFixture(object->Body()->CreateFixture(&fixture));
  RefreshFilters();
  return id;
}

CPhysicsObject* CPhysicsWorld::MakeBody(CPhysicsFixture& d, CInstance* instance, int32_t slot, float xOffset,
                                        float yOffset) {
  b2BodyDef def;
  def.type = TypeFor(d);
  float angle = -instance->image_angle * kPhysicsPi / 180.0f;
  if (!Physics_Finite(angle)) angle = 0;
  // The offset, turned by the body angle, leads from the body origin to the
  // instance.
  const float c = std::cos(angle), s = std::sin(angle);
  const float rx = xOffset * c - yOffset * s;
  const float ry = xOffset * s + yOffset * c;
  def.position.Set((instance->x - rx) * scale, (instance->y - ry) * scale);
  if (!Physics_Finite(def.position)) {
    Physics_AssertHandler(false, "bd->position.IsValid()");
    def.position.SetZero();
  }
  def.angle = angle;
  def.linearVelocity.SetZero();
  def.angularVelocity = 0;
  def.linearDamping = Damping(d.linearDamping, "b2IsValid(bd->linearDamping) && bd->linearDamping >= 0.0f");
  def.angularDamping = Damping(d.angularDamping, "b2IsValid(bd->angularDamping) && bd->angularDamping >= 0.0f");
  def.allowSleep = true;
  def.awake = d.awake;
  def.fixedRotation = false;
  def.bullet = false;
  def.enabled = true;
  def.gravityScale = 1;
  def.userData.pointer = reinterpret_cast<uintptr_t>(instance);
  b2Body* body = world_.CreateBody(&def);
  auto* object = new CPhysicsObject(this, body, instance, slot, xOffset, yOffset);
  object->worldIndex_ = objects_.size();
  objects_.push_back(object);
  instance->physics_object = object;
  return object;
}

bool CPhysicsWorld::TestOverlap(const CInstance* instance, const CInstance* other, float x, float y,
                                float angle) const {
  if (!instance || !other || !instance->physics_object || !other->physics_object) return false;
  b2Transform at;
  at.Set(b2Vec2(x, y), angle);
  const b2Body* otherBody = other->physics_object->Body();
  for (const b2Fixture* f = instance->physics_object->Body()->GetFixtureList(); f; f = f->GetNext()) {
    for (const b2Fixture* g = otherBody->GetFixtureList(); g; g = g->GetNext()) {
      if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, at, otherBody->GetTransform())) return true;
    }
  }
  return false;
}

}  // namespace kv
