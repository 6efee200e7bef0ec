// The gesture settings built-ins: gesture_drag_time and
// gesture_get_drag_time and their kin for the drag distance, flick speed,
// double-tap time and distance, pinch distance and angles, rotate time and
// angle, and the tap count. Times are seconds to scripts and microseconds
// inside; setters take any number (a time below 0 or not a number is 0).
#pragma once

namespace kv {

void RegisterGestureBuiltins();

}  // namespace kv
