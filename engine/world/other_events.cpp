// The "other" pass: outside room, intersect boundary, outside view and
// boundary view.
#include <array>
#include <cmath>

#include "engine/world/event_dispatch.h"
#include "engine/world/frame_passes.h"
#include "engine/world/object_events.h"
#include "engine/world/room_views.h"

namespace kv {
namespace {

struct Point {
  double x, y;
};

// A sprite or mask that exists gives the instance a shape; its box is then
// brought up to date.
bool PrepareShape(CInstance* i) {
  const InstanceServices& s = World_InstanceServices();
  if (!s.spriteFrameCount) return false;
  if (s.spriteFrameCount(i->sprite_index) < 0 && s.spriteFrameCount(i->mask_index) < 0) return false;
  if (i->bbox_dirty && s.updateBoundingBox) s.updateBoundingBox(i);
  return true;
}

std::array<Point, 4> BoxCorners(const CInstance* i) {
  const double l = i->bbox_left, t = i->bbox_top, r = i->bbox_right, b = i->bbox_bottom;
  return {{{l, t}, {r, t}, {r, b}, {l, b}}};
}

// A view's rectangle (corners top-left, top-right, bottom-right,
// bottom-left, rotated), its extent and its angle.
struct ViewShape {
  std::array<Point, 4> corners;
  Point centre;
  double left, top, right, bottom;  // the extent
  double angle;
};

ViewShape MakeViewShape(const ViewRectangle& v) {
  ViewShape s;
  s.angle = v.angle;
  s.centre = {v.x + v.width * 0.5, v.y + v.height * 0.5};
  if (!(v.angle > 0.0001)) {
    const double l = std::nearbyint(v.x), t = std::nearbyint(v.y);
    const double r = std::nearbyint(v.x + v.width), b = std::nearbyint(v.y + v.height);
    s.corners = {{{l, t}, {r, t}, {r, b}, {l, b}}};
  } else {
    const double radians = -v.angle * static_cast<double>(3.14159265358979323846f) / 180.0;
    const double c = std::cos(radians), sn = std::sin(radians);
    const std::array<Point, 4> plain = {
        {{v.x, v.y}, {v.x + v.width, v.y}, {v.x + v.width, v.y + v.height}, {v.x, v.y + v.height}}};
    for (size_t k = 0; k < 4; ++k) {
      const double dx = plain[k].x - s.centre.x, dy = plain[k].y - s.centre.y;
      s.corners[k] = {s.centre.x + dx * c - dy * sn, s.centre.y + dx * sn + dy * c};
    }
  }
  s.left = s.right = s.corners[0].x;
  s.top = s.bottom = s.corners[0].y;
  for (const Point& p : s.corners) {
    s.left = std::fmin(s.left, p.x);
    s.right = std::fmax(s.right, p.x);
    s.top = std::fmin(s.top, p.y);
    s.bottom = std::fmax(s.bottom, p.y);
  }
  return s;
}

// Side of p against edge k of the view: 1 outer, -1 inner, 0 on the line.
int EdgeSide(const ViewShape& s, size_t k, Point p) {
  const Point a = s.corners[k], b = s.corners[(k + 1) % 4];
  auto cross = [&](Point q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
  const double side = cross(p), inner = cross(s.centre);
  if (side == 0) return 0;
  return (side > 0) == (inner > 0) ? -1 : 1;
}

bool BoxOutsideExtent(const ViewShape& s, const CInstance* i) {
  return i->bbox_right < s.left || i->bbox_left > s.right || i->bbox_bottom < s.top || i->bbox_top > s.bottom;
}

bool BoxEntirelyOutsideSomeEdge(const ViewShape& s, const std::array<Point, 4>& box) {
  for (size_t k = 0; k < 4; ++k) {
    bool allOuter = true;
    for (const Point& p : box) allOuter = allOuter && EdgeSide(s, k, p) > 0;
    if (allOuter) return true;
  }
  return false;
}

bool BoxStraddlesSomeEdge(const ViewShape& s, const std::array<Point, 4>& box) {
  for (size_t k = 0; k < 4; ++k) {
    bool outer = false, inner = false;
    for (const Point& p : box) {
      const int side = EdgeSide(s, k, p);
      outer = outer || side > 0;
      inner = inner || side <= 0;
    }
    if (outer && inner) return true;
  }
  return false;
}

bool OutsideView(const ViewShape& s, CInstance* i, bool shape) {
  if (shape) {
    if (BoxOutsideExtent(s, i)) return true;
    if (s.angle == 0) return false;
    return BoxEntirelyOutsideSomeEdge(s, BoxCorners(i));
  }
  const double x = i->x, y = i->y;
  if (x < s.left || x > s.right || y < s.top || y > s.bottom) return true;
  if (s.angle == 0) return false;
  for (size_t k = 0; k < 4; ++k)
    if (EdgeSide(s, k, {x, y}) > 0) return true;
  return false;
}

bool OnViewBoundary(const ViewShape& s, CInstance* i) {
  if (BoxOutsideExtent(s, i)) return false;
  if (s.angle == 0)
    return !(i->bbox_left > s.left && i->bbox_right < s.right && i->bbox_top > s.top && i->bbox_bottom < s.bottom);
  const auto box = BoxCorners(i);
  return !BoxEntirelyOutsideSomeEdge(s, box) && BoxStraddlesSomeEdge(s, box);
}

}  // namespace

void HandleOther() {
  const CRoom* room = World_CurrentRoom();
  if (!room) return;
  double width = 0, height = 0;
  Room_Size(room, &width, &height);

  Pass_ForListedInstances(EVENT_OTHER, OTHER_OUTSIDE_ROOM, [&](CInstance* i) {
    const bool inside = PrepareShape(i)
                            ? i->bbox_right >= 0 && i->bbox_left <= width && i->bbox_bottom >= 0 && i->bbox_top <= height
                            : i->x >= 0 && i->x <= width && i->y >= 0 && i->y <= height;
    if (inside) {
      i->outside_room = false;
    } else if (!i->outside_room) {
      PerformInstanceEvent(i, i, EVENT_OTHER, OTHER_OUTSIDE_ROOM);
      i->outside_room = true;
    }
  });

  Pass_ForListedInstances(EVENT_OTHER, OTHER_INTERSECT_BOUNDARY, [&](CInstance* i) {
    const bool within = PrepareShape(i)
                            ? i->bbox_left >= 0 && i->bbox_right <= width && i->bbox_top >= 0 && i->bbox_bottom <= height
                            : i->x >= 0 && i->x <= width && i->y >= 0 && i->y <= height;
    if (!within) PerformInstanceEvent(i, i, EVENT_OTHER, OTHER_INTERSECT_BOUNDARY);
  });

  std::array<ViewShape, kViewCount> shapes;
  std::array<bool, kViewCount> visible{};
  for (int v = 0; v < kViewCount && Room_ViewsEnabled(room); ++v) {
    ViewRectangle rect;
    visible[static_cast<size_t>(v)] = Room_ViewRectangle(room, v, &rect);
    if (visible[static_cast<size_t>(v)]) shapes[static_cast<size_t>(v)] = MakeViewShape(rect);
  }
  {
    const uint64_t kept = Pass_Begin();
    for (int v = 0; v < kViewCount; ++v) {
      if (!visible[static_cast<size_t>(v)]) continue;
      const ViewShape& s = shapes[static_cast<size_t>(v)];
      const int sub = OTHER_OUTSIDE_VIEW0 + v;
      for (int32_t index : ObjectLists_Get(EVENT_OTHER, sub)) {
        CObject* o = Object_Get(index);
        for (InstanceNode* n = o ? o->instances.head : nullptr; n;) {
          InstanceNode* next = n->next;
          CInstance* i = n->instance;
          if (Pass_IsLive(i, kept) && OutsideView(s, i, PrepareShape(i))) PerformInstanceEvent(i, i, EVENT_OTHER, sub);
          n = next;
        }
      }
    }
  }
  const uint64_t kept = Pass_Begin();
  for (int v = 0; v < kViewCount; ++v) {
    if (!visible[static_cast<size_t>(v)]) continue;
    const ViewShape& s = shapes[static_cast<size_t>(v)];
    const int sub = OTHER_BOUNDARY_VIEW0 + v;
    for (int32_t index : ObjectLists_Get(EVENT_OTHER, sub)) {
      CObject* o = Object_Get(index);
      for (InstanceNode* n = o ? o->instances.head : nullptr; n;) {
        InstanceNode* next = n->next;
        CInstance* i = n->instance;
        if (Pass_IsLive(i, kept) && PrepareShape(i) && OnViewBoundary(s, i)) PerformInstanceEvent(i, i, EVENT_OTHER, sub);
        n = next;
      }
    }
  }
}

}  // namespace kv
