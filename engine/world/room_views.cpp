// Room views: rectangles for the passes and view following.
#include "engine/world/room_views.h"

#include <algorithm>
#include <cmath>

#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_table.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {

void Room_Size(const CRoom* room, double* width, double* height) {
  *width = room ? static_cast<double>(room->width) : 0.0;
  *height = room ? static_cast<double>(room->height) : 0.0;
}

bool Room_ViewsEnabled(const CRoom* room) { return room && room->viewsEnabled; }

bool Room_ViewRectangle(const CRoom* room, int view, ViewRectangle* out) {
  if (!room || view < 0 || view >= kViewCount) return false;
  const RoomView& v = room->views[static_cast<size_t>(view)];
  if (!v.enabled) return false;
  out->x = v.viewX;
  out->y = v.viewY;
  out->width = v.viewWidth;
  out->height = v.viewHeight;
  out->angle = v.angle;
  return true;
}

void Room_WindowSizeFromViews(const CRoom& room, int* width, int* height) {
  if (!room.viewsEnabled) {
    *width = static_cast<int>(room.width);
    *height = static_cast<int>(room.height);
    return;
  }
  int w = 8, h = 8;
  for (const RoomView& v : room.views) {
    if (!v.enabled) continue;
    w = std::max(w, v.portX + v.portWidth);
    h = std::max(h, v.portY + v.portHeight);
  }
  *width = w;
  *height = h;
}

double View_FollowAxis(double view, double size, double border, double speed, double target, double roomSize) {
  double n = view;
  if (2 * border >= size) {
    n = target - size * 0.5;
  } else if (view > target - border) {
    n = target - border;
  } else if (target + border > view + size) {
    n = target + border - size;
  }
  if (n < 0) n = 0;
  if (n + size > roomSize) n = roomSize - size;
  if (speed >= 0) {
    if (view > n && view - n > speed)
      n = view - speed;
    else if (n > view && n - view > speed)
      n = view + speed;
  }
  return n;
}

CInstance* View_FollowedInstance(int follow) {
  if (follow >= kFirstInstanceId) {
    CInstance* i = Instance_Find(follow);
    return i && Instance_IsLive(i) ? i : nullptr;
  }
  const CObject* o = Object_Get(follow);
  if (!o) return nullptr;
  for (InstanceNode* n = o->instances.head; n; n = n->next)
    if (Instance_IsLive(n->instance)) return n->instance;
  return nullptr;
}

void Room_UpdateViews(CRoom* room) {
  if (!room || !room->viewsEnabled) return;
  const bool layerEra = World_Modes().layerEra;
  for (int v = 0; v < kViewCount; ++v) {
    RoomView& view = room->views[static_cast<size_t>(v)];
    if (!view.enabled) continue;
    if (layerEra) {
      if (auto update = World_RoomServices().updateViewCamera) update(room, v);
      continue;
    }
    CInstance* i = View_FollowedInstance(view.follow);
    if (!i) continue;
    if (i->bbox_dirty) {
      if (auto update = World_InstanceServices().updateBoundingBox) update(i);
    }
    const double ix = std::floor(static_cast<double>(i->x));
    const double iy = std::floor(static_cast<double>(i->y));
    const double nx = View_FollowAxis(view.viewX, view.viewWidth, view.hborder, view.hspeed, ix, room->width);
    const double ny = View_FollowAxis(view.viewY, view.viewHeight, view.vborder, view.vspeed, iy, room->height);
    view.viewX = static_cast<float>(nx);
    view.viewY = static_cast<float>(ny);
  }
}

}  // namespace kv
