// Rooms' worlds and the bodies instances get from their objects.
#include "engine/world/physics/physics_room.h"

#include <cmath>
#include <cstdio>

#include "engine/core/error_report.h"
#include "engine/world/instance.h"
#include "engine/world/object_record.h"
#include "engine/world/physics/physics_fixture.h"
#include "engine/world/physics/physics_object.h"
#include "engine/world/physics/physics_world.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {

double Physics_GameSpeed(const CRoom& room) {
  if (World_Modes().layerEra) {
    auto fps = World_InstanceServices().framesPerSecond;
    return fps ? fps() : 30.0;
  }
  return room.speed;
}

int32_t Physics_FrameRate(const CRoom& room) { return static_cast<int32_t>(Physics_GameSpeed(room)); }

CPhysicsWorld* PhysicsWorld_NewForRoom(const CRoom& room) {
  auto* world = new CPhysicsWorld(room.pixelsToMetres, Physics_FrameRate(room));
  world->SetGravity(room.gravityX, room.gravityY);
  return world;
}

CPhysicsWorld* PhysicsWorld_NewCopy(const CPhysicsWorld& source) { return CPhysicsWorld::CopyOf(source).release(); }

void PhysicsWorld_Delete(CPhysicsWorld* world) { delete world; }

void PhysicsWorld_StepRoom(CRoom& room, bool followPaths) {
  if (room.physics) room.physics->Update(Physics_FrameRate(room), followPaths);
}

void Physics_DeleteBody(CPhysicsObject* body) { CPhysicsObject::Destroy(body); }

namespace {

void Message(const char* format, const CObject* object) {
  char text[512];
  std::snprintf(text, sizeof text, format, object->Name() ? object->Name() : "<undefined>");
  ShowError(text, false);
}

// The object's shape in the definition; false when it has none to bind.
bool ShapeFromObject(CPhysicsFixture& d, const CInstance* i, const CObject* o, float f, float* ox, float* oy) {
  const ObjectPhysics& ph = o->physics;
  const auto& pts = ph.points;
  switch (ph.shape) {
    case 0: {  // circle: centre, then a point whose x is the radius
      if (pts.size() < 2) {
        Message("Corrupt shape data for %s\n", o);
        return false;
      }
      float k = i->image_xscale;
      if (std::fabs(i->image_xscale - i->image_yscale) >= 0.0001f) {
        Message("Image scale for physics object using circle collision should not vary across axes: %s\n", o);
        k = 1;
      }
      d.SetCircleShape(pts[1].first * f * k);
      *ox = -pts[0].first * k;
      *oy = -pts[0].second * k;
      return true;
    }
    case 1:
    case 2: {  // box and polygon: the points, mirrored ones in reverse
      d.BeginPolygonShape();
      const bool mirrored = i->image_xscale * i->image_yscale < 0;
      const size_t n = pts.size();
      for (size_t k = 0; k < n; ++k) {
        const auto& p = pts[mirrored ? n - 1 - k : k];
        d.AddPoint(p.first * f * i->image_xscale, p.second * f * i->image_yscale);
      }
      return true;
    }
    default:
      return true;  // no shape: the bind reports it
  }
}

}  // namespace

void Physics_CreateInstanceBody(CInstance* instance, CRoom* room) {
  if (!instance || !room || !room->physics || !instance->object) return;
  const CObject* o = instance->object;
  CPhysicsFixture* d = PhysicsFixture_New();
  float ox = 0, oy = 0;
  if (ShapeFromObject(*d, instance, o, room->physics->scale, &ox, &oy)) {
    const ObjectPhysics& ph = o->physics;
    d->definition.density = ph.density;
    d->definition.restitution = ph.restitution;
    d->definition.friction = ph.friction;
    d->linearDamping = ph.linearDamping;
    d->angularDamping = ph.angularDamping;
    d->definition.filter.groupIndex = static_cast<int16_t>(ph.group);
    d->definition.isSensor = ph.sensor;
    d->awake = ph.awake;
    d->kinematic = ph.kinematic;
    room->physics->BindFixture(*d, instance, ox, oy);
  }
  PhysicsFixture_Delete(d->id);
}

}  // namespace kv
