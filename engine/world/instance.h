// CInstance: one live instance of an object in the current room. Its
// position, motion, image, alarms, path and time-line state, its script
// variables (in the object base's property map) and its links into the
// room's lists, the object's instance lists and the collision tree.
//
// Setters that change the collision shape compare before storing, so that
// an unchanged assignment neither marks the bounding box out of date nor
// touches the collision tree. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/object_base.h"
#include "engine/world/instance_link.h"
#include "engine/world/instance_list.h"

namespace kv {

class CObject;
class CCode;
class CPhysicsObject;
class CSkeletonInstance;
class CRoom;
class IBuffer;
struct InstanceElement;
struct InstanceNode;

constexpr int kInstanceAlarmCount = 12;
constexpr int kObjectClassInstance = 1;

class CInstance : public TWObjectBase {
 public:
  // Builds the instance at (x, y) with the id for the object; `joinLists`
  // enters it in the object's instance lists. Takes an object-table index.
  CInstance(float x, float y, int32_t id, int32_t objectIndex, bool joinLists);
  // Leaves the pending arrays, the room list it is on, the id hash (when it
  // maps to this instance), the object's instance lists and the collision
  // tree; deletes its body and skeleton; releases its object-table index.
  ~CInstance() override;
  // Instances come from the instance pool (instance_pool.h).
  static void* operator new(size_t bytes);
  static void operator delete(void* slot, size_t bytes);

  // --- identity and object ---------------------------------------------
  // First assignment of the object (construction, loading).
  void SetObject(int32_t objectIndex, bool joinLists);
  // A change of object while the game runs; the lists are fixed later by
  // RelinkObjectLists (after the pending changes are applied).
  void SetObjectIndex(int32_t objectIndex);
  void RelinkObjectLists();
  void SetDeactivated(bool flag);
  // Joins the collision tree's moved ring (collision-tree mode only).
  void MarkMoved();

  // --- setters with side effects ------------------------------------------
  void SetPosition(float x, float y);
  void SetSpeed(float speed);
  void SetHSpeed(float hspeed);
  void SetVSpeed(float vspeed);
  void SetDirection(float degrees);
  void SetImageXScale(float value);
  void SetImageYScale(float value);
  void SetImageAngle(float value);
  void SetMaskIndex(int32_t sprite);
  void SetSpriteIndex(int32_t sprite);
  void SetAlarm(int index, int32_t steps);
  int32_t GetAlarm(int index) const;
  void SetPathPosition(float value);
  void SetPathPositionPrevious(float value);
  void SetPathSpeed(float value) { path_speed = value; }

  // --- motion -------------------------------------------------------------
  void ComputeDirectionSpeed();  // velocity to polar
  void ComputeHVSpeed();         // polar to velocity
  void AddMotion(float direction, float speed);
  void ApplyFrictionGravity();
  // Starts following a path; a negative path, a missing or empty path, or a
  // negative scale leaves path_index -1.
  void StartPath(int32_t path, float speed, float scale, float orientation, bool relative,
                 int32_t endAction);
  // One step along the path; true when its end was reached this step while
  // path_speed is not 0.
  bool FollowPath();

  // --- copying and saving ----------------------------------------------------
  // Takes the source's id, object, image, position, motion, bounding box,
  // flags, alarms, variables (a copy of its map), path and time-line state,
  // creation codes and layer; joins the object's lists when asked. Not
  // taken: the path origin, the creation stamp, the physics body and the
  // create/destroy flags.
  void CopyFrom(const CInstance* source, bool joinObjectLists);
  // Writes the instance's state (bounding box brought up to date first)
  // and its variables.
  void Save(IBuffer* buffer);
  // Reads what Save wrote. The object is assigned through SetObject,
  // joining its lists only when `joinObjectLists` and the instance is not
  // deactivated. False when the data is cut short or corrupt (what was read
  // is kept).
  bool Load(IBuffer* buffer, bool joinObjectLists);

  // --- sprite, skeleton, physics --------------------------------------------
  int GetImageNumber();
  CSkeletonInstance* GetSkeletonAnimation();
  void CreatePhysicsObject(CRoom* room);
  void RefreshPhysics(CRoom* room);

  // --- fields, in record order --------------------------------------------
  bool bbox_dirty = true;
  bool visible = false;
  bool solid = false;
  bool persistent = false;
  bool marked = false;
  bool deactivated = false;
  bool destroy_done = false;
  bool carried_over = false;
  bool create_done = false;
  uint64_t creation_stamp = 0;
  int32_t id = 0;
  int32_t object_index = 0;
  CObject* object = nullptr;
  CPhysicsObject* physics_object = nullptr;
  CSkeletonInstance* skeleton = nullptr;
  int32_t sprite_index = -1;
  float image_index = 0;
  float image_speed = 1;
  float image_xscale = 1;
  float image_yscale = 1;
  float image_angle = 0;
  float image_alpha = 1;
  uint32_t image_blend = 0xFFFFFF;  // red and blue exchanged against the script colour
  int32_t mask_index = -1;
  bool precise_mask = false;
  float x = 0, y = 0;
  float xstart = 0, ystart = 0;
  float xprevious = 0, yprevious = 0;
  float direction = 0;
  float speed = 0;
  float friction = 0;
  float gravity_direction = 270;
  float gravity = 0;
  float hspeed = 0, vspeed = 0;
  int32_t bbox_left = 0, bbox_top = 0, bbox_right = 0, bbox_bottom = 0;
  int32_t alarm[kInstanceAlarmCount];
  int32_t path_index = -1;
  float path_position = 0;
  float path_positionprevious = 0;
  float path_speed = 0;
  float path_scale = 1;
  float path_orientation = 0;
  int32_t path_endaction = 0;  // 0 stop, 1 restart, 2 continue, 3 reverse
  float path_xorigin = 0, path_yorigin = 0;
  int32_t timeline_index = -1;
  float timeline_positionprevious = 0;
  float timeline_position = 0;
  float timeline_speed = 1;
  bool timeline_running = false;
  bool timeline_loop = false;
  bool outside_room = false;
  CCode* creation_code = nullptr;
  CCode* precreation_code = nullptr;
  CObject* previous_object = nullptr;
  InstanceNode* object_nodes = nullptr;  // this instance's nodes in object lists, newest first
  int32_t layer = -1;
  bool on_layer = false;
  InstanceElement* layer_element = nullptr;  // the layer element bound to it (layer era)
  CInstance* next_in_room = nullptr;
  CInstance* prev_in_room = nullptr;
  InstanceList* room_list = nullptr;  // the room list holding the instance
  float depth = 0;
  float list_depth = 0;
  DepthRun* depth_run = nullptr;  // the list's run of list_depth (its depth index)
  // Position in each pending array (kPendingDepth, kPendingObject,
  // kPendingActivation), -1 when not in it.
  int32_t pending_index[kPendingSlots] = {-1, -1, -1};
  int32_t collision_mark = -1;
  InstanceLink tree_link{this};
  InstanceLink moved_link{this};
  InstanceLink runtime_link{this};  // the `with` set
  int32_t hover_state = 2;          // mouse hover state of the input passes

 private:
  void MarkDirtyMoved() {
    bbox_dirty = true;
    MarkMoved();
  }
};

}  // namespace kv
