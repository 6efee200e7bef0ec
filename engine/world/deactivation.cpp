// Deactivation and activation of instances.
#include "engine/world/deactivation.h"

#include <vector>

#include "engine/world/bbox.h"
#include "engine/world/instance.h"
#include "engine/world/instance_iterator.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_record.h"
#include "engine/world/object_table.h"

namespace kv {
namespace {

bool Live(const CInstance* i) { return !i->marked && !i->deactivated; }

// The current room's active list followed by its deactivated list, taken
// before anything changes.
const std::vector<CInstance*>& Snapshot() {
  static std::vector<CInstance*> snapshot;
  snapshot.clear();
  const RoomInstanceLists& lists = World_RoomLists();
  for (CInstance* i = lists.active.head; i; i = i->next_in_room) snapshot.push_back(i);
  for (CInstance* i = lists.deactivated.head; i; i = i->next_in_room) snapshot.push_back(i);
  return snapshot;
}

bool Outside(double left, double top, double right, double bottom, double l, double t, double r, double b) {
  return left > r || l > right || top > b || t > bottom;
}

bool SpriteExists(int sprite) {
  auto geometry = World_CollisionSprites().geometry;
  CollisionSprite s;
  return geometry && sprite >= 0 && geometry(sprite, &s);
}

// The number a keep / force element stands for; false for other kinds.
bool ElementNumber(const RValue* v, int32_t* out) {
  switch (KindOf(v)) {
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
      *out = ValueToInt32(v);
      return true;
    default:
      return false;
  }
}

// Whether an element of the array names the instance: its object index,
// its id, an object it descends from, or (reference mode) the instance.
bool Names(const RValue* array, const CInstance* i) {
  if (!array || KindOf(array) != KIND_ARRAY || !array->arr || array->arr->rowCount <= 0) return false;
  const ArrayRow& row = array->arr->rows[0];
  for (int k = 0; k < row.length; ++k) {
    const RValue* e = &row.items[k];
    if (KindOf(e) == KIND_OBJECT) {
      if (e->obj == i) return true;
      continue;
    }
    int32_t n;
    if (!ElementNumber(e, &n)) continue;
    if (n == i->object_index || n == i->id) return true;
    if (n >= 0 && Object_Exists(n) && i->object && i->object->IsDescendantOf(n)) return true;
  }
  return false;
}

void ReactivateCaller(CInstance* self, bool notme) {
  if (self && notme && !self->marked && self->deactivated) Instance_Activate(self);
}

}  // namespace

void Instance_Deactivate(CInstance* i) {
  if (!i) return;
  Pending_Activation().Add(i);
  i->SetDeactivated(true);
}

void Instance_Activate(CInstance* i) {
  if (!i) return;
  Pending_Activation().Add(i);
  i->SetDeactivated(false);
}

bool Instance_InRegion(CInstance* i, float left, float top, float width, float height, bool inside) {
  const float right = left + width, bottom = top + height;
  Instance_RefreshBoundingBox(i);
  const bool outside = Outside(left, top, right, bottom, i->bbox_left, i->bbox_top, i->bbox_right, i->bbox_bottom);
  return inside ? !outside : outside;
}

void Instance_DeactivateAll(CInstance* self, bool notme) {
  for (CInstance* i : Snapshot())
    if (Live(i)) Instance_Deactivate(i);
  if (self && notme && !self->marked) Instance_Activate(self);
}

void Instance_DeactivateObject(CInstance* self, CInstance* other, int target) {
  std::vector<CInstance*> changed;
  CInstanceIterator it;
  it.Init(target, self, other, false);
  for (CInstance* i; (i = it.Current()); it.Advance()) {
    if (!Live(i)) continue;
    i->SetDeactivated(true);
    changed.push_back(i);
  }
  for (CInstance* i : changed) Pending_Activation().Add(i);
}

void Instance_DeactivateRegion(CInstance* self, float left, float top, float width, float height, bool inside,
                               bool notme) {
  for (CInstance* i : Snapshot())
    if (Live(i) && Instance_InRegion(i, left, top, width, height, inside)) Instance_Deactivate(i);
  ReactivateCaller(self, notme);
}

void Instance_DeactivateRegionSpecial(CInstance* self, float left, float top, float width, float height,
                                      bool inside, bool notme, const RValue* keep, const RValue* force) {
  for (CInstance* i : Snapshot()) {
    if (!Live(i)) continue;
    if (Names(force, i)) {
      Instance_Deactivate(i);
    } else if (!Names(keep, i) && Instance_InRegion(i, left, top, width, height, inside)) {
      Instance_Deactivate(i);
    }
  }
  ReactivateCaller(self, notme);
}

void Instance_ActivateAll() {
  for (CInstance* i : Snapshot())
    if (i->deactivated && !i->marked) Instance_Activate(i);
}

void Instance_ActivateObject(CInstance* self, CInstance* other, int target) {
  if (target == -1 || target == -2) {
    CInstance* i = target == -1 ? self : other;
    if (i && !i->marked) Instance_Activate(i);
    return;
  }
  if (target >= kFirstInstanceId) {
    CInstance* i = Instance_Find(target);
    if (i && i->deactivated && !i->marked) Instance_Activate(i);
    return;
  }
  if (target != -3 && (target < 0 || !Object_Exists(target))) return;
  for (CInstance* i : Snapshot()) {
    if (!i->deactivated || i->marked) continue;
    if (target == -3 || i->object_index == target || (i->object && i->object->IsDescendantOf(target)))
      Instance_Activate(i);
  }
}

void Instance_ActivateRegion(float left, float top, float width, float height, bool inside) {
  const float right = left + width, bottom = top + height;
  for (CInstance* i : Snapshot()) {
    if (!i->deactivated || i->marked) continue;
    bool qualifies;
    if (SpriteExists(i->sprite_index) || SpriteExists(i->mask_index)) {
      qualifies = Instance_InRegion(i, left, top, width, height, inside);
    } else {
      const bool outside = Outside(left, top, right, bottom, i->x, i->y, i->x, i->y);
      qualifies = inside ? !outside : outside;
    }
    if (qualifies) Instance_Activate(i);
  }
}

}  // namespace kv
