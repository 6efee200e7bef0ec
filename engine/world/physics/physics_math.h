// Units and guards shared by the physics world. The world works in metres,
// seconds and radians; the game in pixels, frames and degrees. Body angles
// are the negated image angle because the room's y axis points down.
#pragma once
#include <box2d/box2d.h>

#include <cmath>

namespace kv {

// The single-precision pi every physics conversion uses.
constexpr float kPhysicsPi = 3.1415927410125732f;

inline float Physics_DegToRad(float degrees) { return degrees * kPhysicsPi / 180.0f; }
inline float Physics_RadToDeg(float radians) { return radians * 180.0f / kPhysicsPi; }

// Values that would put the library's broad phase out of order (it aborts
// on an infinite box) never reach it: setters given one change nothing.
inline bool Physics_Finite(float v) { return std::isfinite(v); }
inline bool Physics_Finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }
inline bool Physics_Finite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The physics library's assertions, reported as it reports them: "%s %s"
// with the failed condition and the physics context text, as a non-fatal
// error; the caller then goes on with the library's fallback. Nothing is
// shown when `condition` holds. The library this runner links aborts on a
// failed assertion, so every condition it asserts is tested here first.
void Physics_AssertHandler(bool condition, const char* text);
// Empties the context text (start-up).
void Physics_InstallAssertHandler();
// The text added after every assertion report (empty at start-up).
void Physics_SetContextText(const char* text);

}  // namespace kv
