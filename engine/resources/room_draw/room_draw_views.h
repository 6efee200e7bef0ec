// How the views of a room map onto the application surface: the port
// scale (the extent of the visible ports stretched over the surface), each
// view's viewport on the surface, and the frame's record of the views that
// the mouse mapping reads (view_mapping.h).
#pragma once

namespace kv {

class CRoom;

struct PortScale {
  float x = 1, y = 1;
};

struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
};

// The scale that fits the extent of the room's visible ports onto a surface
// of the size given; (1, 1) when no view is visible or the extent is empty.
PortScale RoomDraw_PortScale(const CRoom& room, int surfaceWidth, int surfaceHeight);

// The viewport of view `view` under a port scale (each product truncated).
// False when the view does not exist.
bool RoomDraw_PortViewport(const CRoom& room, int view, const PortScale& scale, Viewport* out);

// The mouse-mapping entries of views 0..7: all cleared, then, when the
// room's views are enabled, set from each visible view (port, view
// rectangle, angle, surface, camera). A null room only clears.
void RoomDraw_RecordViewMappings(const CRoom* room);

}  // namespace kv
