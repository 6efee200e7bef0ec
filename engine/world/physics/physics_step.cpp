// The per-frame step of a physics world.
#include <cmath>

#include "engine/world/event_dispatch.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_events.h"
#include "engine/world/physics/physics_math.h"
#include "engine/world/physics/physics_object.h"
#include "engine/world/physics/physics_world.h"
#include "engine/world/physics/particles/particle_system.h"

namespace kv {

void CPhysicsWorld::Update(int32_t frameRate, bool followPaths) {
  if (frameRate <= 0) return;
  if (followPaths) FollowPaths();
  if (paused) return;
  SavePreviousPositions();
  // Substeps: whole steps of 1 / update speed, and the remaining fraction.
  float e = static_cast<float>(updateSpeed) / static_cast<float>(frameRate);
  const float stepLength = 1.0f / static_cast<float>(updateSpeed);
  while (e > 0) {
    const float dt = e > 1 ? stepLength : e * stepLength;
    world_.Step(dt, iterations, iterations);
    if (particles_) particles_->Step(dt, world_);
    e -= 1;
  }
  world_.ClearForces();
  UpdateInstances();
  DispatchContacts();
}

void CPhysicsWorld::SavePreviousPositions() {
  for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
    auto* i = reinterpret_cast<CInstance*>(b->GetUserData().pointer);
    if (!i || !i->physics_object) continue;
    i->physics_object->previousX = b->GetPosition().x;
    i->physics_object->previousY = b->GetPosition().y;
  }
}

void CPhysicsWorld::UpdateInstances() {
  const float inverse = 1.0f / scale;
  for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
    auto* i = reinterpret_cast<CInstance*>(b->GetUserData().pointer);
    if (!i || !i->physics_object) continue;
    const float a = b->GetAngle();
    float ox = i->physics_object->offsetX, oy = i->physics_object->offsetY;
    if (ox != 0 || oy != 0) {
      const float c = std::cos(a), s = std::sin(a);
      const float rx = ox * c - oy * s;
      oy = ox * s + oy * c;
      ox = rx;
    }
    const b2Vec2& p = b->GetPosition();
    i->x = p.x * inverse + ox;
    i->y = p.y * inverse + oy;
    i->SetImageAngle(-a * 180.0f / kPhysicsPi);
    i->bbox_dirty = true;
    i->MarkMoved();
  }
}

void CPhysicsWorld::FollowPaths() {
  for (CInstance* i = World_RoomLists().active.head; i;) {
    CInstance* next = i->next_in_room;
    if (i->path_index >= 0) {
      const bool ended = i->FollowPath();
      if (ended) PerformInstanceEvent(i, i, EVENT_OTHER, OTHER_END_OF_PATH);
      CPhysicsObject* o = i->physics_object;
      if (o && o->Body()->GetType() != b2_dynamicBody) o->SetPosition(i->x * scale, i->y * scale);
    }
    i = next;
  }
}

}  // namespace kv
