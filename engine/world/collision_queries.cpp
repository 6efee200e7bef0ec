// Collision queries through the collision tree or over the instance lists.
#include "engine/world/collision_queries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/world/collision_tests.h"
#include "engine/world/collision_tree.h"
#include "engine/world/instance.h"
#include "engine/world/instance_iterator.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_record.h"
#include "engine/world/object_table.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

enum Method { kNothing = -1, kTree = 1, kScan = 2 };

bool Live(const CInstance* i) { return !i->marked && !i->deactivated; }

// The tree callback's target filter.
bool Matches(const CInstance* i, int target) {
  if (target == -3) return true;
  if (target >= kFirstInstanceId) return i->id == target;
  return i->object_index == target || (i->object && i->object->IsDescendantOf(target));
}

// A real coordinate as the pixel holding it.
int32_t Pixel(double v) { return Collision_Truncate(std::floor(v)); }

InstanceTree::Rect SearchRect(double x1, double y1, double x2, double y2) {
  return {Pixel(std::min(x1, x2)), Pixel(std::min(y1, y2)), Pixel(std::max(x1, x2)), Pixel(std::max(y1, y2))};
}

// What a query collects: the first instance, or every one into a list.
struct Collector {
  InstanceVector* list;
  CInstance* found = nullptr;
  // False when the query should stop.
  bool Take(CInstance* i) {
    if (!found) found = i;
    if (!list) return false;
    list->push_back(i);
    return true;
  }
};

// Scans the active list (-3), the object's family list or the one
// instance; `test` decides.
template <typename Test>
CInstance* Scan(CInstance* self, int target, bool notme, InstanceVector* list, Test&& test) {
  Collector c{list};
  if (target >= kFirstInstanceId) {
    if (notme && self && self->id == target) return nullptr;
    CInstance* i = Instance_Find(target);
    if (i && Live(i) && test(i)) c.Take(i);
    return c.found;
  }
  if (target == -3) {
    for (CInstance* i = World_RoomLists().active.head; i;) {
      CInstance* next = i->next_in_room;
      if (Live(i) && !(notme && i == self) && test(i) && !c.Take(i)) break;
      i = next;
    }
    return c.found;
  }
  const CObject* o = target >= 0 ? Object_Get(target) : nullptr;
  if (!o) return nullptr;
  for (InstanceNode* n = o->family_instances.head; n;) {
    InstanceNode* next = n->next;
    CInstance* i = n->instance;
    if (Live(i) && !(notme && i == self) && test(i) && !c.Take(i)) break;
    n = next;
  }
  return c.found;
}

// The tree's filter in front of `test`.
template <typename Test>
struct TreeVisit {
  CInstance* self;
  int target;
  bool notme;
  Collector* collector;
  Test& test;
  bool operator()(CInstance* e) const {
    if (!Live(e) || !Matches(e, target) || (notme && e == self) || !test(e)) return true;
    return collector->Take(e);
  }
};

template <typename Test>
CInstance* TreeRect(CInstance* self, int target, bool notme, const InstanceTree::Rect& rect, InstanceVector* list,
                    Test&& test) {
  if (notme && self && target >= kFirstInstanceId && self->id == target) return nullptr;
  InstanceTree& tree = CollisionTree_Get();
  Collector c{list};
  CollisionTreeSearchScope searching;
  tree.Search(rect, TreeVisit<Test>{self, target, notme, &c, test});
  return c.found;
}

int ChooseMethod(int target) {
  const int method = CollisionTree_ChooseQuery(target);
  if (method == kTree) CollisionTree_ProcessMoved();
  return method;
}

// Moves the caller to a trial place for the lifetime of the scope.
class TrialPlace {
 public:
  TrialPlace(CInstance* self, float x, float y, bool updateTree) : self_(self), x_(self->x), y_(self->y) {
    self->SetPosition(x, y);
    if (self->bbox_dirty) Compute_BoundingBox(self, updateTree);
  }
  ~TrialPlace() { self_->SetPosition(x_, y_); }
  TrialPlace(const TrialPlace&) = delete;
  TrialPlace& operator=(const TrialPlace&) = delete;

 private:
  CInstance* self_;
  float x_, y_;
};

// Place free / place empty: no (solid) instance collides at (x, y).
bool PlaceClear(CInstance* self, float x, float y, bool solidOnly) {
  if (!self) return true;
  auto test = [&](CInstance* e) { return (!solidOnly || e->solid) && Collision_Instance(self, e, true); };
  if (World_Modes().collisionTree) {
    CollisionTree_ProcessMoved();
    TrialPlace trial(self, x, y, true);
    return TreeRect(self, -3, false, CollisionTree_InstanceRect(self), nullptr, test) == nullptr;
  }
  TrialPlace trial(self, x, y, false);
  return Scan(self, -3, false, nullptr, test) == nullptr;
}

}  // namespace

CInstance* Collision_Point(CInstance* self, float x, float y, int target, bool precise, bool notme,
                           InstanceVector* list) {
  return Scan(self, target, notme, list, [&](CInstance* i) { return Instance_CollisionPoint(i, x, y, precise); });
}

CInstance* Collision_Rectangle(CInstance* self, float x1, float y1, float x2, float y2, int target, bool precise,
                               bool notme, InstanceVector* list) {
  auto test = [&](CInstance* i) { return Instance_CollisionRectangle(i, x1, y1, x2, y2, precise); };
  switch (ChooseMethod(target)) {
    case kTree:
      return TreeRect(self, target, notme, SearchRect(x1, y1, x2, y2), list, test);
    case kScan:
      return Scan(self, target, notme, list, test);
    default:
      return nullptr;
  }
}

CInstance* Collision_Ellipse(CInstance* self, float x1, float y1, float x2, float y2, int target, bool precise,
                             bool notme, InstanceVector* list) {
  return Scan(self, target, notme, list,
              [&](CInstance* i) { return Instance_CollisionEllipse(i, x1, y1, x2, y2, precise); });
}

CInstance* Collision_Line(CInstance* self, float x1, float y1, float x2, float y2, int target, bool precise,
                          bool notme, InstanceVector* list) {
  auto test = [&](CInstance* i) { return Instance_CollisionLine(i, x1, y1, x2, y2, precise); };
  switch (ChooseMethod(target)) {
    case kTree: {
      if (notme && self && target >= kFirstInstanceId && self->id == target) return nullptr;
      InstanceTree& tree = CollisionTree_Get();
      Collector c{list};
      CollisionTreeSearchScope searching;
      tree.SearchSegment(Pixel(x1), Pixel(y1), Pixel(x2), Pixel(y2),
                         TreeVisit<decltype(test)>{self, target, notme, &c, test});
      return c.found;
    }
    case kScan:
      return Scan(self, target, notme, list, test);
    default:
      return nullptr;
  }
}

CInstance* Collision_InstancePosition(float x, float y, int target, InstanceVector* list) {
  return Scan(nullptr, target, false, list, [&](CInstance* i) { return Instance_CollisionPoint(i, x, y, true); });
}

CInstance* Collision_InstancePlace(CInstance* self, float x, float y, int target, InstanceVector* list) {
  if (!self) return nullptr;
  const int method = ChooseMethod(target);
  if (method == kNothing) return nullptr;
  auto test = [&](CInstance* e) { return Collision_Instance(self, e, true); };
  TrialPlace trial(self, x, y, false);
  if (method == kTree) return TreeRect(self, target, false, CollisionTree_InstanceRect(self), list, test);
  return Scan(self, target, false, list, test);
}

bool Collision_PlaceMeeting(CInstance* self, int target, float x, float y, CInstance* other) {
  if (target == -1) target = self ? self->id : -4;
  if (target == -2) target = other ? other->id : -4;
  if (target == -4) return false;
  return Collision_InstancePlace(self, x, y, target) != nullptr;
}

bool Collision_PlaceFree(CInstance* self, float x, float y) { return PlaceClear(self, x, y, true); }
bool Collision_PlaceEmpty(CInstance* self, float x, float y) { return PlaceClear(self, x, y, false); }

bool Instance_PositionMeeting(CInstance* self, CInstance* other, float x, float y, int target) {
  if (target == -1) target = self ? self->id : -4;
  if (target == -2) target = other ? other->id : -4;
  const int method = ChooseMethod(target);
  if (method == kTree) {
    const int32_t px = Collision_Truncate(x), py = Collision_Truncate(y);
    const auto fx = static_cast<float>(px), fy = static_cast<float>(py);
    return TreeRect(nullptr, target, false, InstanceTree::Rect{px, py, px, py}, nullptr,
                    [&](CInstance* e) { return Instance_CollisionPoint(e, fx, fy, true); }) != nullptr;
  }
  if (method == kScan) return Collision_InstancePosition(x, y, target) != nullptr;
  return false;
}

bool PlaceCheck(CInstance* self, float x, float y, int target, bool flag) {
  if (target == -3) return flag ? Collision_PlaceEmpty(self, x, y) : Collision_PlaceFree(self, x, y);
  return Collision_InstancePlace(self, x, y, target) == nullptr;
}

double Instance_DistanceToPoint(CInstance* self, double x, double y) {
  if (!self) return 0;
  Instance_RefreshBoundingBox(self);
  const double left = self->bbox_left, right = self->bbox_right;
  const double top = self->bbox_top, bottom = self->bbox_bottom;
  const double dx = x < left ? x - left : (x > right ? x - right : 0);
  const double dy = y < top ? y - top : (y > bottom ? y - bottom : 0);
  return std::sqrt(dx * dx + dy * dy);
}

double Instance_DistanceToObject(CInstance* self, CInstance* other, int target) {
  double best = kNoDistance;
  if (!self) return best;
  CInstanceIterator it;
  it.Init(target, self, other, false);
  for (CInstance* i; (i = it.Current()); it.Advance()) {
    if (i == self || !Live(i)) continue;
    Instance_RefreshBoundingBox(self);
    Instance_RefreshBoundingBox(i);
    auto gap = [](int64_t lo1, int64_t hi1, int64_t lo2, int64_t hi2) -> int64_t {
      if (hi1 < lo2) return hi1 - lo2;
      if (hi2 < lo1) return lo1 - hi2;
      return 0;
    };
    const int64_t gx = gap(self->bbox_left, self->bbox_right, i->bbox_left, i->bbox_right);
    const int64_t gy = gap(self->bbox_top, self->bbox_bottom, i->bbox_top, i->bbox_bottom);
    const double d = std::sqrt(static_cast<double>(gx * gx + gy * gy));
    best = std::min(best, d);
  }
  return best;
}

bool Instance_PlaceSnapped(const CInstance* self, double hsnap, double vsnap) {
  if (!self) return false;
  auto off = [](double v, double snap) {
    if (!(snap > 0)) return false;
    return std::fabs(v - std::nearbyint(v / snap) * snap) >= 0.001;
  };
  return !off(self->x, hsnap) && !off(self->y, vsnap);
}

void Collision_SortByDistance(InstanceVector& instances, float x, float y) {
  auto d2 = [x, y](const CInstance* i) {
    const float dx = i->x - x, dy = i->y - y;
    return dx * dx + dy * dy;
  };
  std::stable_sort(instances.begin(), instances.end(),
                   [&](const CInstance* a, const CInstance* b) { return d2(a) < d2(b); });
}

}  // namespace kv
