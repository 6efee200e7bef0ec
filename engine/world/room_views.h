// Views of a room as the passes and the drawing see them: the room's size,
// each view's rectangle, and view following (legacy rooms: each visible
// view moves toward the instance it follows when the room is drawn).
// Main thread only.
#pragma once

namespace kv {

class CRoom;
class CInstance;

constexpr int kViewCount = 8;

struct ViewRectangle {
  double x = 0, y = 0, width = 0, height = 0;
  double angle = 0;  // degrees
};

void Room_Size(const CRoom* room, double* width, double* height);
bool Room_ViewsEnabled(const CRoom* room);
// The rectangle of view v; false when the view is not visible (or v is out
// of range).
bool Room_ViewRectangle(const CRoom* room, int view, ViewRectangle* out);

// The window size a room asks for: with views enabled, the furthest right
// and bottom edges of the visible views' ports (each at least 8), else the
// room's size.
void Room_WindowSizeFromViews(const CRoom& room, int* width, int* height);

// One axis of following: the new view position for a view at `view` of
// `size`, border and speed limit (negative: none; 0 holds it still), with the followed
// instance at `target` (already floored) in a room of `roomSize`. Double
// arithmetic; the caller stores the result in single precision.
double View_FollowAxis(double view, double size, double border, double speed, double target, double roomSize);

// The instance a view follows: for 100000 and above the instance of that
// id, otherwise the first instance of the object's own list; in both cases
// only when it is neither marked nor deactivated. Null otherwise.
CInstance* View_FollowedInstance(int follow);

// The view update of a drawn frame: with views enabled, every visible view
// follows its instance (legacy) or updates its camera (layer era).
void Room_UpdateViews(CRoom* room);

}  // namespace kv
