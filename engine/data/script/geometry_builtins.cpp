// Distances, directions, direction vectors, dot products and angle
// differences. Directions are degrees counter-clockwise on the screen (y
// points down). Most of it computes in single precision; the rounding points
// are fixed because game code compares and snaps the results.
#include <cmath>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/data/script/math_builtins.h"
#include "engine/data/script/math_routines.h"

namespace kv {

namespace {

constexpr float kPiF = 3.1415927f;

// A value whose fractional part is below 0.0001 in magnitude becomes its
// integer part (towards zero): 3.00001 gives 3, -3.00001 gives -3, 2.99999
// stays. A zero integer part gives +0.
float SnapNearInteger(float r) {
  const float whole = std::trunc(r);
  if (std::fabs(r - whole) < 0.0001f) return whole == 0.0f ? 0.0f : whole;
  return r;
}

inline float DirectionToRadians(float direction) {
  const float scaled = direction * kPiF;
  return scaled / 180.0f;
}

}  // namespace

float Math_PointDirection(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  if (dx == 0.0f) {
    if (dy > 0.0f) return 270.0f;
    if (dy < 0.0f) return 90.0f;
    return 0.0f;
  }
  const float a = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 /
                                     static_cast<double>(kPiF));
  const float d = a <= 0.0f ? -a : 360.0f - a;
  // No negative zero, and a tiny positive angle that rounds 360 - a up to
  // 360 stays inside [0, 360).
  return (d == 0.0f || d >= 360.0f) ? 0.0f : d;
}

float Math_LengthdirX(float length, float direction) {
  const float c = static_cast<float>(std::cos(static_cast<double>(DirectionToRadians(direction))));
  return SnapNearInteger(c * length);
}

float Math_LengthdirY(float length, float direction) {
  const float s = static_cast<float>(std::sin(static_cast<double>(DirectionToRadians(direction))));
  return SnapNearInteger(-(s * length));
}

namespace math_routines {

KV_BUILTIN(PointDistance) {
  const float x1 = ArgToFloat(args, 0), y1 = ArgToFloat(args, 1);
  const float x2 = ArgToFloat(args, 2), y2 = ArgToFloat(args, 3);
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float sum = dx * dx + dy * dy;
  Result_Real(result, static_cast<double>(std::sqrt(sum)));
}

KV_BUILTIN(PointDistance3D) {
  const float x1 = ArgToFloat(args, 0), y1 = ArgToFloat(args, 1), z1 = ArgToFloat(args, 2);
  const float x2 = ArgToFloat(args, 3), y2 = ArgToFloat(args, 4), z2 = ArgToFloat(args, 5);
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float dz = z2 - z1;
  const float sum = dx * dx + dy * dy + dz * dz;
  Result_Real(result, static_cast<double>(std::sqrt(sum)));
}

KV_BUILTIN(PointDirection) {
  const float x1 = ArgToFloat(args, 0), y1 = ArgToFloat(args, 1);
  const float x2 = ArgToFloat(args, 2), y2 = ArgToFloat(args, 3);
  Result_Real(result, static_cast<double>(Math_PointDirection(x1, y1, x2, y2)));
}

KV_BUILTIN(LengthdirX) {
  const float length = ArgToFloat(args, 0);
  const float direction = ArgToFloat(args, 1);
  Result_Real(result, static_cast<double>(Math_LengthdirX(length, direction)));
}

KV_BUILTIN(LengthdirY) {
  const float length = ArgToFloat(args, 0);
  const float direction = ArgToFloat(args, 1);
  Result_Real(result, static_cast<double>(Math_LengthdirY(length, direction)));
}

KV_BUILTIN(DotProduct) {
  const double x1 = ArgToReal(args, 0), y1 = ArgToReal(args, 1);
  const double x2 = ArgToReal(args, 2), y2 = ArgToReal(args, 3);
  Result_Real(result, x1 * x2 + y1 * y2);
}

KV_BUILTIN(DotProduct3D) {
  const double x1 = ArgToReal(args, 0), y1 = ArgToReal(args, 1), z1 = ArgToReal(args, 2);
  const double x2 = ArgToReal(args, 3), y2 = ArgToReal(args, 4), z2 = ArgToReal(args, 5);
  Result_Real(result, x1 * x2 + y1 * y2 + z1 * z2);
}

// A zero vector divides by zero: the result is then infinite or NaN, with no
// error.
KV_BUILTIN(DotProductNormalised) {
  const float x1 = ArgToFloat(args, 0), y1 = ArgToFloat(args, 1);
  const float x2 = ArgToFloat(args, 2), y2 = ArgToFloat(args, 3);
  const float length1 = std::sqrt(x1 * x1 + y1 * y1);
  const float length2 = std::sqrt(x2 * x2 + y2 * y2);
  const float dot = x1 * x2 + y1 * y2;
  Result_Real(result, static_cast<double>(dot / (length1 * length2)));
}

KV_BUILTIN(DotProduct3DNormalised) {
  const float x1 = ArgToFloat(args, 0), y1 = ArgToFloat(args, 1), z1 = ArgToFloat(args, 2);
  const float x2 = ArgToFloat(args, 3), y2 = ArgToFloat(args, 4), z2 = ArgToFloat(args, 5);
  const float length1 = std::sqrt(x1 * x1 + y1 * y1 + z1 * z1);
  const float length2 = std::sqrt(x2 * x2 + y2 * y2 + z2 * z2);
  const float dot = x1 * x2 + y1 * y2 + z1 * z2;
  Result_Real(result, static_cast<double>(dot / (length1 * length2)));
}

KV_BUILTIN(AngleDifference) {
  const float a = ArgToFloat(args, 0);
  const float b = ArgToFloat(args, 1);
  const float d1 = std::fmod(a - b, 360.0f);
  const float d2 = d1 + 540.0f;
  const float d3 = std::fmod(d2, 360.0f);
  Result_Real(result, static_cast<double>(d3 - 180.0f));
}

}  // namespace math_routines

}  // namespace kv
