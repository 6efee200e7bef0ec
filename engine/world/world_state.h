// Process-wide state of the world model that instances read: the load-time
// modes, the event-pass counter, the collision tree's member and moved
// rings, and the hooks through which instances reach sprites, paths,
// skeletons and physics (subsystems built later). Main thread only.
#pragma once
#include <cstdint>

#include "engine/world/instance_link.h"

namespace kv {

class CInstance;
class CSkeletonInstance;  // per-instance skeletal animation (graphic resources)
class CPhysicsObject;     // a body in the room's physics world
class CRoom;              // the room record

// Modes fixed when the archive is loaded.
struct WorldModes {
  bool layerEra = false;        // archive major version above 1
  bool collisionTree = false;   // options bit 26, or the layer era
  bool roundedCoords = false;   // options bit 27, or the layer era
  bool scriptObjects = false;   // general flags bit 15
};
WorldModes& World_Modes();

// 64-bit count incremented at the start of every per-frame pass; new
// instances record it as their creation stamp.
uint64_t& EventPassCounter();

// The collision tree's member ring and moved-instance ring (consumed by the
// collision tree; filled by CInstance::MarkMoved).
LinkRing& CollisionTree_Members();
LinkRing& CollisionTree_Moved();

// A point of a path at a position 0..1.
struct PathPoint {
  double x = 0;
  double y = 0;
  double speed = 100;  // percent
};

// Services that instances use from subsystems built later. Every hook may
// be null; the defaults answer "no such resource".
struct InstanceServices {
  // Frame count of an existing sprite; -1 when the sprite does not exist.
  int (*spriteFrameCount)(int sprite) = nullptr;
  // True for a skeletal sprite (sprite type 2).
  bool (*spriteIsSkeletal)(int sprite) = nullptr;
  // Skeleton of a skeletal sprite, its frame count, and its deletion.
  CSkeletonInstance* (*createSkeleton)(int sprite) = nullptr;
  int (*skeletonFrameCount)(CSkeletonInstance* skeleton) = nullptr;
  void (*deleteSkeleton)(CSkeletonInstance* skeleton) = nullptr;

  // Length of an existing path; false when the path does not exist.
  bool (*pathLength)(int path, double* length) = nullptr;
  // The path's point at a position 0..1; false when the path does not exist.
  bool (*pathPoint)(int path, double position, PathPoint* out) = nullptr;

  // Physics: creates the body of the instance in the room's world (sets
  // physics_object), removes a body from the room's world, deletes a body.
  void (*createPhysicsBody)(CInstance* instance, CRoom* room) = nullptr;
  void (*removePhysicsBody)(CInstance* instance, CRoom* room) = nullptr;
  void (*deletePhysicsBody)(CPhysicsObject* body) = nullptr;

  // Script-object mode: gives a new instance its built-in variable
  // accessor properties.
  void (*addAccessorProperties)(CInstance* instance) = nullptr;
};
InstanceServices& World_InstanceServices();

// The room instances are created in and whose physics world they use; null
// when there is none. Set by the room code.
CRoom*& World_CurrentRoom();

}  // namespace kv
