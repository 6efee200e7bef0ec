// Process-wide state of the world model that instances read: the load-time
// modes, the event-pass counter, the collision tree's member and moved
// rings, and the hooks through which instances reach sprites, paths and
// skeletons (subsystems built later). Main thread only.
#pragma once
#include <cstdint>

#include "engine/world/instance_link.h"

namespace kv {

class CInstance;
class CSkeletonInstance;  // per-instance skeletal animation (graphic resources)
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

  // Script-object mode: gives a new instance its built-in variable
  // accessor properties.
  void (*addAccessorProperties)(CInstance* instance) = nullptr;

  // Bounding boxes and instance overlap: recomputes the box of an instance
  // whose box is out of date; whether two instances overlap.
  void (*updateBoundingBox)(CInstance* instance) = nullptr;
  bool (*collisionInstance)(CInstance* a, CInstance* b, bool precise) = nullptr;
  // A copy of a skeleton (instance copies).
  CSkeletonInstance* (*copySkeleton)(CSkeletonInstance* skeleton) = nullptr;
  // Layer era: the sprite's playback speed kind (1 frames per game frame,
  // else frames per second) and speed; false when the sprite does not exist.
  bool (*spritePlaybackSpeed)(int sprite, int* speedType, float* speed) = nullptr;
  // The game speed timer's frames per second.
  double (*framesPerSecond)() = nullptr;
};
InstanceServices& World_InstanceServices();

// Services the room steps use from subsystems built later (collision
// tree, layer animation). Every hook may be null: no tree, no layer
// animation.
struct RoomServices {
  // The collision-event pass of the collision-tree mode.
  void (*collisionTreePass)() = nullptr;
  // Drops the tree before many removals, rebuilds it from all instances
  // afterwards, resets it at room end.
  void (*collisionTreeDestroy)() = nullptr;
  void (*collisionTreeRebuild)() = nullptr;
  void (*collisionTreeReset)() = nullptr;
  // Layer-era rooms: the per-step layer scrolling and element animation
  // (it reads sprites and tile sets).
  void (*updateLayers)(CRoom* room) = nullptr;
  // Layer-era views: the update of view v's camera when the room is drawn.
  void (*updateViewCamera)(CRoom* room, int view) = nullptr;
  // Layer-era view cameras: a copied room's view gets a copy of the source
  // view's camera (its id, -1 when that camera does not exist); a destroyed
  // room hands its views' cameras back; the cameras are set up when a room
  // becomes current and let go of their script instance when it ends.
  int (*cloneViewCamera)(int camera) = nullptr;
  void (*destroyViewCamera)(int camera) = nullptr;
  void (*camerasRoomStart)() = nullptr;
  void (*camerasRoomEnd)() = nullptr;
  // Whether a background exists (room_tile_add); unset: none does.
  bool (*backgroundExists)(int background) = nullptr;
  // The window takes the size the room's views ask for (room start and a
  // loaded game).
  void (*setWindowSizeFromViews)(CRoom* room) = nullptr;
};
RoomServices& World_RoomServices();

// The room instances are created in and whose physics world they use; null
// when there is none. Set by the room code.
CRoom*& World_CurrentRoom();

// Room switching requested while a step runs: -1 none, a room index, -100
// end the game, -200 restart, -300 load a saved state, -400 stop after a
// fatal room error. The frame loop acts on it after the current stage.
int& World_NewRoomCode();
// The index of the current room, -1 before the first room starts.
int& World_CurrentRoomIndex();

}  // namespace kv
