#include "engine/resources/room_draw/room_draw_views.h"

#include <algorithm>

#include "engine/resources/room_draw/view_mapping.h"
#include "engine/world/room_record.h"

namespace kv {

PortScale RoomDraw_PortScale(const CRoom& room, int surfaceWidth, int surfaceHeight) {
  int left = 999999, top = 999999, right = -999999, bottom = -999999;
  bool any = false;
  for (const RoomView& v : room.views) {
    if (!v.enabled) continue;
    any = true;
    left = std::min(left, v.portX);
    top = std::min(top, v.portY);
    right = std::max(right, v.portX + v.portWidth);
    bottom = std::max(bottom, v.portY + v.portHeight);
  }
  PortScale scale;
  if (!any) return scale;
  // An empty extent would divide by zero: keep the scale of 1 on that axis.
  if (right > left) scale.x = static_cast<float>(surfaceWidth) / static_cast<float>(right - left);
  if (bottom > top) scale.y = static_cast<float>(surfaceHeight) / static_cast<float>(bottom - top);
  return scale;
}

bool RoomDraw_PortViewport(const CRoom& room, int view, const PortScale& scale, Viewport* out) {
  if (view < 0 || view >= static_cast<int>(room.views.size()) || out == nullptr) return false;
  const RoomView& v = room.views[static_cast<size_t>(view)];
  out->x = static_cast<int>(static_cast<float>(v.portX) * scale.x);
  out->y = static_cast<int>(static_cast<float>(v.portY) * scale.y);
  out->width = static_cast<int>(static_cast<float>(v.portWidth) * scale.x);
  out->height = static_cast<int>(static_cast<float>(v.portHeight) * scale.y);
  return true;
}

void RoomDraw_RecordViewMappings(const CRoom* room) {
  for (int v = 0; v < kRoomViewSlots; ++v) {
    Window_ClearViewMapping(v);
    if (room == nullptr || !room->viewsEnabled) continue;
    const RoomView& r = room->views[static_cast<size_t>(v)];
    if (!r.enabled) continue;
    Window_SetViewMapping(v, static_cast<float>(r.portX), static_cast<float>(r.portY),
                          static_cast<float>(r.portWidth), static_cast<float>(r.portHeight), r.viewX, r.viewY,
                          r.viewWidth, r.viewHeight, r.angle, r.surface, r.camera);
  }
}

}  // namespace kv
