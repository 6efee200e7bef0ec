// CInstance construction, object assignment, list bookkeeping and
// destruction.
#include "engine/world/instance.h"

#include "engine/core/variable_names.h"

#include "engine/world/collision_tree.h"
#include "engine/world/instance_pool.h"
#include "engine/world/instance_registry.h"
#include "engine/world/layers/layer_instances.h"
#include "engine/world/object_record.h"
#include "engine/world/object_table.h"
#include "engine/world/physics/physics_room.h"
#include "engine/world/world_state.h"

namespace kv {

CInstance::CInstance(float x, float y, int32_t id, int32_t objectIndex, bool joinLists)
    : TWObjectBase(Variable_InstanceNameCount(), KIND_UNSET) {
  creation_stamp = EventPassCounter();
  for (int32_t& a : alarm) a = -1;
  SetObject(objectIndex, joinLists);
  this->x = xstart = xprevious = x;
  this->y = ystart = yprevious = y;
  this->id = id;
  tableIndex = ObjectTable_Add(this);
  if (World_Modes().scriptObjects) {
    if (auto add = World_InstanceServices().addAccessorProperties) add(this);
  }
  objectClass = OBJECT_CLASS_INSTANCE;
}

#if defined(__SANITIZE_ADDRESS__)
#define KV_INSTANCE_POOL 0  // the address checker watches every instance on its own
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_INSTANCE_POOL 0
#endif
#endif
#ifndef KV_INSTANCE_POOL
#define KV_INSTANCE_POOL 1
#endif

void* CInstance::operator new(size_t bytes) {
  return KV_INSTANCE_POOL ? InstancePool_Allocate(bytes) : ::operator new(bytes);
}

void CInstance::operator delete(void* slot, size_t bytes) {
  if (KV_INSTANCE_POOL)
    InstancePool_Free(slot, bytes);
  else
    ::operator delete(slot);
}

CInstance::~CInstance() {
  if (layer_element != nullptr) InstanceElement_Unbind(layer_element);  // no element keeps a deleted instance
  RemoveFromPendingArrays(this);
  if (room_list) room_list->Remove(this);
  Instance_HashRemove(this);
  const InstanceServices& services = World_InstanceServices();
  Physics_DeleteBody(physics_object);
  physics_object = nullptr;
  if (object) RemoveInstanceFromObjectLists(object, this);
  // A pending object change may still have the instance on the previous
  // object's lists.
  if (previous_object && previous_object != object) RemoveInstanceFromObjectLists(previous_object, this);
  // No list may keep a node of a deleted instance.
  while (object_nodes) object_nodes->list->Remove(this);
  if (skeleton && services.deleteSkeleton) services.deleteSkeleton(skeleton);
  skeleton = nullptr;
  CollisionTree_RemoveInstance(this);  // no tree may keep a deleted instance
  tree_link.Unlink();
  moved_link.Unlink();
  runtime_link.Unlink();
  // The object base releases the variables and the object-table entry.
}

void CInstance::SetObject(int32_t objectIndex, bool joinLists) {
  if (object) RemoveInstanceFromObjectLists(object, this);
  object_index = objectIndex == -1 ? 0 : objectIndex;
  CObject* o = Object_Get(objectIndex);
  object = o;
  if (!o) return;
  if (joinLists) AddInstanceToObjectLists(o, this);
  mask_index = o->mask;
  depth = static_cast<float>(o->depth);
  solid = o->Solid();
  visible = o->Visible();
  persistent = o->Persistent();
  SetSpriteIndex(o->sprite);
  MarkDirtyMoved();
}

void CInstance::SetObjectIndex(int32_t objectIndex) {
  Pending_ChangedObjects().AddUnique(this);
  if (!previous_object) previous_object = object;
  object_index = objectIndex;
  CObject* o = Object_Get(objectIndex);
  object = o;
  if (!o) return;
  mask_index = o->mask;
  const WorldModes& modes = World_Modes();
  if (!modes.layerEra) depth = static_cast<float>(o->depth);
  solid = o->Solid();
  visible = o->Visible();
  persistent = o->Persistent();
  SetSpriteIndex(o->sprite);
  if (!modes.layerEra) Pending_DepthChanges().AddUnique(this);
  Physics_DeleteBody(physics_object);
  physics_object = nullptr;
  if (o->uses_physics) CreatePhysicsObject(World_CurrentRoom());
  MarkDirtyMoved();
}

void CInstance::RelinkObjectLists() {
  if (previous_object) {
    RemoveInstanceFromObjectLists(previous_object, this);
    previous_object = nullptr;
  }
  // Re-joining: an instance already on its object's lists (an object change
  // back to the same object) must not appear there twice.
  if (object && !object->instances.Contains(this)) AddInstanceToObjectLists(object, this);
  if (!deactivated) World_RoomLists().active.InsertByDepth(this);
}

void CInstance::SetDeactivated(bool flag) {
  if (World_Modes().collisionTree && !flag && deactivated) MarkMoved();
  deactivated = flag;
  Layer_ResortInstanceElement(World_CurrentRoom(), this);
}

void CInstance::MarkMoved() {
  if (!World_Modes().collisionTree) return;
  CollisionTree_Moved().PushFront(&moved_link);
  CollisionTree_Members().PushFront(&tree_link);
}

CSkeletonInstance* CInstance::GetSkeletonAnimation() {
  const InstanceServices& s = World_InstanceServices();
  if (!s.spriteFrameCount || s.spriteFrameCount(sprite_index) < 0) return skeleton;
  if (!skeleton && s.spriteIsSkeletal && s.spriteIsSkeletal(sprite_index) && s.createSkeleton)
    skeleton = s.createSkeleton(sprite_index);
  return skeleton;
}

int CInstance::GetImageNumber() {
  const InstanceServices& s = World_InstanceServices();
  const int frames = s.spriteFrameCount ? s.spriteFrameCount(sprite_index) : -1;
  if (frames < 0) return 0;
  if (s.spriteIsSkeletal && s.spriteIsSkeletal(sprite_index)) {
    CSkeletonInstance* sk = GetSkeletonAnimation();
    return sk && s.skeletonFrameCount ? s.skeletonFrameCount(sk) : 0;
  }
  return frames;
}

void CInstance::CreatePhysicsObject(CRoom* room) {
  if (!object || !object->uses_physics) return;
  const InstanceServices& s = World_InstanceServices();
  if (!s.spriteFrameCount || s.spriteFrameCount(sprite_index) < 0) return;
  Physics_CreateInstanceBody(this, room);
}

void CInstance::RefreshPhysics(CRoom* room) {
  Physics_DeleteBody(physics_object);
  physics_object = nullptr;
  if (object && object->uses_physics) CreatePhysicsObject(room);
}

}  // namespace kv
