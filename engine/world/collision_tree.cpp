// The collision tree of the current room and its two rings.
#include "engine/world/collision_tree.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_record.h"
#include "engine/world/object_table.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

std::unique_ptr<InstanceTree> g_tree;
int g_searching = 0;

// Where each instance stands in the current tree, by its object-table
// index: removals are exact (no stale rect, no whole-tree walk for an
// instance that was never entered) and an unchanged box costs nothing.
struct TreeSlot {
  CInstance* instance = nullptr;  // null: not in the tree
  InstanceTree::Rect rect{};
};
std::vector<TreeSlot> g_slots;
// Cleared when two instances ever share a table index (the table was reset
// under live objects): removals then search the tree until it is remade.
bool g_slotsReliable = true;

TreeSlot* SlotOf(const CInstance* i) {
  if (i->tableIndex < 0) return nullptr;
  const auto index = static_cast<size_t>(i->tableIndex);
  if (index >= g_slots.size()) g_slots.resize(std::max(index + 1, g_slots.size() * 2));
  return &g_slots[index];
}

void ClearSlots() {
  g_slots.assign(g_slots.size(), TreeSlot{});
  g_slotsReliable = true;
}

void Enter(CInstance* i, const InstanceTree::Rect& rect) {
  g_tree->InsertRect(rect, i);
  if (TreeSlot* slot = SlotOf(i)) {
    if (slot->instance && slot->instance != i) g_slotsReliable = false;
    *slot = TreeSlot{i, rect};
  }
}

// Takes the instance's entry out; `guess` is where to look for an instance
// without a slot (the whole-tree fallback covers a wrong guess).
void Leave(CInstance* i, const InstanceTree::Rect& guess) {
  TreeSlot* slot = SlotOf(i);
  if (!slot || !g_slotsReliable) {
    g_tree->RemoveRect(slot && slot->instance == i ? slot->rect : guess, i, true);
    if (slot && slot->instance == i) *slot = TreeSlot{};
    return;
  }
  if (slot->instance != i) return;  // not in the tree
  g_tree->RemoveRect(slot->rect, i, true);
  *slot = TreeSlot{};
}

bool CollisionsEnabled(const CInstance* i) {
  return i->object && (i->object->flags & OBJECT_COLLISIONS_ENABLED) != 0;
}

bool Eligible(const CInstance* i) { return !i->marked && !i->deactivated && CollisionsEnabled(i); }

InstanceTree::Rect Normalised(const BBox& b) {
  return {std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
          std::max(b.top, b.bottom)};
}

}  // namespace

InstanceTree* CollisionTree_Current() { return g_tree.get(); }

InstanceTree& CollisionTree_Get() {
  if (!g_tree) CollisionTree_Rebuild();
  return *g_tree;
}

InstanceTree::Rect CollisionTree_InstanceRect(const CInstance* i) { return Normalised(Instance_Box(i)); }

CollisionTreeSearchScope::CollisionTreeSearchScope() { ++g_searching; }
CollisionTreeSearchScope::~CollisionTreeSearchScope() { --g_searching; }

void CollisionTree_AddInstance(CInstance* i) {
  if (!World_Modes().collisionTree || !i) return;
  if (!g_tree) g_tree = std::make_unique<InstanceTree>(kCollisionTreePoolCapacity);
  Compute_BoundingBox(i, true);
  CollisionTree_Touch(i);
}

void CollisionTree_UpdateInstance(CInstance* i, const BBox& before) {
  if (!World_Modes().collisionTree || !i) return;
  if (!Eligible(i)) {
    // An instance whose object no longer takes part leaves the tree.
    if (g_tree && g_searching == 0 && !i->marked && !i->deactivated) Leave(i, Normalised(before));
    return;
  }
  if (g_searching > 0) {
    // A search is walking the tree: the entry is refreshed later.
    CollisionTree_Moved().PushFront(&i->moved_link);
    return;
  }
  if (!g_tree) g_tree = std::make_unique<InstanceTree>(kCollisionTreePoolCapacity);
  const InstanceTree::Rect now = CollisionTree_InstanceRect(i);
  const TreeSlot* slot = SlotOf(i);
  if (slot && slot->instance == i && slot->rect == now) return;  // already there
  Leave(i, Normalised(before));
  Enter(i, now);
}

void CollisionTree_RemoveInstance(CInstance* i) {
  if (!i) return;
  if (g_tree) Leave(i, CollisionTree_InstanceRect(i));
  i->moved_link.Unlink();
  i->tree_link.Unlink();
}

InstanceLink* CollisionTree_Touch(CInstance* i) {
  CollisionTree_Members().PushFront(&i->tree_link);
  return &i->tree_link;
}

void CollisionTree_ProcessMoved() {
  if (!World_Modes().collisionTree) return;
  LinkRing& moved = CollisionTree_Moved();
  const CollisionSpriteServices& sprites = World_CollisionSprites();
  while (InstanceLink* link = moved.First()) {
    link->Unlink();
    CInstance* i = link->instance;
    if (i->marked || i->deactivated) continue;
    if (sprites.skeletonBounds && i->GetSkeletonAnimation()) {
      const BBox before = Instance_Box(i);
      int32_t box[4];
      if (sprites.skeletonBounds(i, box)) {
        i->bbox_left = box[0];
        i->bbox_top = box[1];
        i->bbox_right = box[2];
        i->bbox_bottom = box[3];
      }
      CollisionTree_UpdateInstance(i, before);
    } else {
      Compute_BoundingBox(i, true);
    }
  }
}

void CollisionTree_Reset() {
  CollisionTree_Destroy();
  CollisionTree_Members().Clear();
  CollisionTree_Moved().Clear();
  if (World_Modes().collisionTree) g_tree = std::make_unique<InstanceTree>(kCollisionTreePoolCapacity);
}

void CollisionTree_Rebuild() {
  CollisionTree_Destroy();
  if (!World_Modes().collisionTree) return;
  g_tree = std::make_unique<InstanceTree>(kCollisionTreePoolCapacity);
  for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room) {
    if (!Eligible(i)) continue;
    // The new tree cannot hold the instance yet: the box is entered directly.
    if (i->bbox_dirty) Compute_BoundingBox(i, false);
    Enter(i, CollisionTree_InstanceRect(i));
  }
}

void CollisionTree_Destroy() {
  g_tree.reset();
  ClearSlots();
}

void CollisionTree_ResetState() {
  CollisionTree_Destroy();
  CollisionTree_Members().Clear();
  CollisionTree_Moved().Clear();
}

int CollisionTree_ChooseQuery(int target) {
  if (target >= kFirstInstanceId || !World_Modes().collisionTree) return 2;
  if (target == -3) return 1;
  if (target < 0) return -1;
  const CObject* o = Object_Get(target);
  if (!o) return -1;
  return o->family_instances.count < CollisionTree_Get().RootLevel() ? 2 : 1;
}

}  // namespace kv
