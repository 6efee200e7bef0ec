// Collision categories: each object that has collision events (or is named
// by another object's) owns, or shares with an ancestor, one of 32 slots;
// the masks of two slots name each other when their objects collide.
#include <cstdio>
#include <vector>

#include "engine/core/error_report.h"
#include "engine/world/object_lists.h"
#include "engine/world/object_record.h"
#include "engine/world/object_table.h"
#include "engine/world/physics/physics_object.h"
#include "engine/world/physics/physics_world.h"

namespace kv {
namespace {

int32_t PairsNaming(int32_t object) {
  int32_t n = 0;
  for (const ObjectCollisionPair& p : ObjectLists_CollisionPairs()) n += p.a == object || p.b == object;
  return n;
}

}  // namespace

int32_t CPhysicsWorld::GetCategoryForObject(int32_t object) {
  std::vector<int32_t> partners;
  for (const ObjectCollisionPair& p : ObjectLists_CollisionPairs()) {
    if (p.a == object) {
      partners.push_back(p.b);
    } else if (p.b == object) {
      partners.push_back(p.a);
    }
  }
  if (partners.empty()) return -1;
  const int32_t slot = AssignCategory(FindCategoryObject(object, static_cast<int32_t>(partners.size())));
  if (slot < 0) return -1;
  PhysicsCategorySlot& mine = categories_[static_cast<size_t>(slot)];
  for (int32_t partner : partners) {
    for (PhysicsCategorySlot& other : categories_) {
      if (other.owner != partner) continue;
      if ((mine.mask & other.category) == 0 || (other.mask & mine.category) == 0) masksChanged_ = true;
      mine.mask |= other.category;
      other.mask |= mine.category;
    }
  }
  return slot;
}

int32_t CPhysicsWorld::FindCategoryObject(int32_t object, int32_t pairs) const {
  int32_t owner = object;
  const CObject* o = Object_Get(object);
  // Bounded so that a looping parent chain ends.
  for (int guard = 0; o && guard < 100000; ++guard) {
    const int32_t parent = o->parent;
    if (parent < 0 || !Object_Get(parent) || PairsNaming(parent) != pairs) break;
    owner = parent;
    o = Object_Get(parent);
  }
  return owner;
}

int32_t CPhysicsWorld::AssignCategory(int32_t owner) {
  for (size_t i = 0; i < categories_.size(); ++i) {
    if (categories_[i].owner == owner) return static_cast<int32_t>(i);
  }
  for (size_t i = 0; i < categories_.size(); ++i) {
    if (categories_[i].owner != -1) continue;
    categories_[i] = {owner, 1u << i, 0};
    return static_cast<int32_t>(i);
  }
  const char* name = Object_GetName(owner);
  char text[512];
  std::snprintf(text, sizeof text,
                "Unable to assign a collision category for object %s.\nConsider using parenting to reduce collision "
                "overheads where possible.",
                name ? name : "<undefined>");
  ShowError(text, false);
  return -1;
}

void CPhysicsWorld::RefreshFilters() {
  // The filter reads the slots as they are now; only pairs that a mask
  // widened since the last refresh need looking for again.
  if (!masksChanged_) return;
  masksChanged_ = false;
  for (CPhysicsObject* o : objects_) {
    if (o->CategorySlot() < 0) continue;
    for (b2Fixture* f = o->Body()->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
  }
}

}  // namespace kv
