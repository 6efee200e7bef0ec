// What rooms, instances and the frame passes need of the physics world,
// without the physics library's headers. A room's world (CRoom::physics)
// is made when a live copy of a room with physics is made, and goes with
// the room. Main thread only.
#pragma once
#include <cstdint>

namespace kv {

class CInstance;
class CPhysicsObject;
class CPhysicsWorld;
class CRoom;

// A world for the room's physics settings: its pixels-to-metres scale, the
// room's frame rate as update speed, and its gravity.
CPhysicsWorld* PhysicsWorld_NewForRoom(const CRoom& room);
// A fresh world with the source's settings (a room copy).
CPhysicsWorld* PhysicsWorld_NewCopy(const CPhysicsWorld& source);
void PhysicsWorld_Delete(CPhysicsWorld* world);

// The game speed physics counts frames in: the game speed timer's frames
// per second in the layer era, else the room's speed. The world steps at
// its whole part.
double Physics_GameSpeed(const CRoom& room);
int32_t Physics_FrameRate(const CRoom& room);
// The movement pass of a room with a world.
void PhysicsWorld_StepRoom(CRoom& room, bool followPaths);

// The body of an instance of an object that uses physics, made from the
// object's shape and material in the room's world (nothing without a
// world).
void Physics_CreateInstanceBody(CInstance* instance, CRoom* room);
// Deletes a body (its joints and fixtures go with it).
void Physics_DeleteBody(CPhysicsObject* body);

}  // namespace kv
