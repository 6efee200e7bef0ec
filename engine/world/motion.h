// Motion of one instance: snapping, moving towards a point, moving until
// contact or out of a collision, bouncing, wrapping round the room and
// random free places. Every change goes through the instance's setters so
// the box and the collision tree follow. `all` selects the place test:
// true no instance at all may collide (place empty), false no solid one
// (place free). Main thread only.
#pragma once

namespace kv {

class CInstance;

// x and y to the nearest multiple (halves to even) of a snap > 0; an axis
// with snap <= 0 keeps its value.
void Motion_Snap(CInstance* self, float hsnap, float vsnap);
inline void Instance_MoveSnap(CInstance* self, float hsnap, float vsnap) { Motion_Snap(self, hsnap, vsnap); }
void Motion_TowardsPoint(CInstance* self, float x, float y, float speed);
// Unit steps along dir while the next place is free: up to maxdist (1000
// when maxdist <= 0); nothing when the current place is not free.
void Motion_MoveContact(CInstance* self, float dir, float maxdist, bool all);
// Unit steps along dir while the current place is not free; true when the
// final place is free.
bool Motion_MoveOutside(CInstance* self, float dir, float maxdist, bool all);
void Motion_Bounce(CInstance* self, bool advanced, bool all);
// Up to 100 random places (snapped when a snap is > 0) keeping the box in
// the room; the first free one is taken. An empty range (the room no larger
// than the box) leaves the instance where it is.
void Motion_Random(CInstance* self, int hsnap, int vsnap);
// Wraps x (hor) and y (vert) round the current room with the margin.
void Motion_Wrap(CInstance* self, bool hor, bool vert, float margin);
// Wraps an instance that has left the room by its motion: moving left past
// x 0 it comes in at the right edge plus the scaled sprite width, moving
// right past the width it goes to minus that width; the same vertically.
void Motion_WrapBySprite(CInstance* self, bool hor, bool vert);
// The size of a sprite in pixels; false when it does not exist. Without the
// hook every sprite reads as missing (size 0).
using MotionSpriteSizeHook = bool (*)(int sprite, int* width, int* height);
void Motion_SetSpriteSizeHook(MotionSpriteSizeHook hook);

// Registers the motion built-ins (motion_set ... path_end).
void RegisterMotionBuiltins();

}  // namespace kv
