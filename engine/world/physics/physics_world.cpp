// The physics world's life: creation, copies, gravity and destruction.
#include "engine/world/physics/physics_world.h"

#include "engine/world/instance.h"
#include "engine/world/physics/physics_joints.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/physics/physics_object.h"
#include "engine/world/physics/particles/particle_system.h"

namespace kv {

CPhysicsWorld::CPhysicsWorld(float worldScale, int32_t speed)
    : scale(worldScale), updateSpeed(speed), world_(b2Vec2(0, 10.0f)), listener_(this), filter_(this) {
  Init();
}

std::unique_ptr<CPhysicsWorld> CPhysicsWorld::CopyOf(const CPhysicsWorld& source) {
  auto copy = std::make_unique<CPhysicsWorld>(source.scale, source.updateSpeed);
  copy->iterations = source.iterations;
  copy->world_.SetGravity(source.world_.GetGravity());
  return copy;
}

void CPhysicsWorld::Init() {
  paused = false;
  current_ = nullptr;
  world_.SetContactListener(&listener_);
  world_.SetContactFilter(&filter_);
  categories_.fill(PhysicsCategorySlot{});
}

CPhysicsWorld::~CPhysicsWorld() {
  world_.SetContactListener(nullptr);
  // The registry forgets this world's joints; the library world frees them
  // with its bodies.
  PhysicsJoint_ForgetWorld(*this);
  for (CPhysicsObject* o : objects_) {
    o->world_ = nullptr;  // the body goes with the library world
    CPhysicsObject::Destroy(o);
  }
  objects_.clear();
}

void CPhysicsWorld::SetGravity(float x, float y) {
  if (!Physics_Finite(x, y)) return;
  world_.SetGravity(b2Vec2(x, y));
  if (x == 0 && y == 0) return;
  for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
  }
}

void CPhysicsWorld::Forget(CPhysicsObject* object) {
  const size_t i = object->worldIndex_;
  if (i >= objects_.size() || objects_[i] != object) return;
  objects_[i] = objects_.back();
  objects_[i]->worldIndex_ = i;
  objects_.pop_back();
}

bool CPhysicsContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const b2Filter& fa = a->GetFilterData();
  const b2Filter& fb = b->GetFilterData();
  if (fa.groupIndex == fb.groupIndex && fa.groupIndex != 0) return fa.groupIndex > 0;
  const auto slotA = static_cast<int32_t>(a->GetUserData().pointer) - 1;
  const auto slotB = static_cast<int32_t>(b->GetUserData().pointer) - 1;
  if (slotA < 0 || slotB < 0) return false;
  const PhysicsCategorySlot& ca = world_->Category(slotA);
  const PhysicsCategorySlot& cb = world_->Category(slotB);
  return (ca.category & cb.mask) != 0 && (ca.mask & cb.category) != 0;
}

}  // namespace kv
