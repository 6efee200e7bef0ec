// Trigonometry in single precision: every result is rounded to a float and
// snapped to 0 below 0.00001 in magnitude.
#include <cmath>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/data/script/math_routines.h"
#include "engine/data/script/script_util.h"

namespace kv::math_routines {

namespace {

constexpr float kPiF = 3.1415927f;
constexpr float kSnap = 0.00001f;

inline double Snapped(float v) { return std::fabs(v) < kSnap ? 0.0 : static_cast<double>(v); }

// The function's double value rounded to single precision, snapped.
inline double SnapResult(double v) { return Snapped(static_cast<float>(v)); }

// Degrees to radians the way the degree forms do it: pi as a float, every
// step rounded to single precision.
inline float DegreesToRadians(float degrees) {
  const float scaled = degrees * kPiF;
  return scaled / 180.0f;
}

inline float RadiansToDegrees(float radians) {
  const float scaled = radians * 180.0f;
  return scaled / kPiF;
}

inline bool InUnitRange(float x) { return x >= -1.0f && x <= 1.0f; }

}  // namespace

KV_BUILTIN(Sin) {
  Result_Real(result, SnapResult(std::sin(static_cast<double>(ArgToFloat(args, 0)))));
}

KV_BUILTIN(Cos) {
  Result_Real(result, SnapResult(std::cos(static_cast<double>(ArgToFloat(args, 0)))));
}

KV_BUILTIN(Tan) {
  Result_Real(result, SnapResult(std::tan(static_cast<double>(ArgToFloat(args, 0)))));
}

KV_BUILTIN(DSin) {
  Result_Real(result, SnapResult(std::sin(static_cast<double>(DegreesToRadians(ArgToFloat(args, 0))))));
}

KV_BUILTIN(DCos) {
  Result_Real(result, SnapResult(std::cos(static_cast<double>(DegreesToRadians(ArgToFloat(args, 0))))));
}

KV_BUILTIN(DTan) {
  Result_Real(result, SnapResult(std::tan(static_cast<double>(DegreesToRadians(ArgToFloat(args, 0))))));
}

KV_BUILTIN(ArcSin) {
  const float x = ArgToFloat(args, 0);
  if (!InUnitRange(x)) {
    ReportNonFatal("Error in function arcsin().");
    Result_Real(result, 0.0);
    return;
  }
  Result_Real(result, SnapResult(std::asin(static_cast<double>(x))));
}

KV_BUILTIN(ArcCos) {
  const float x = ArgToFloat(args, 0);
  if (!InUnitRange(x)) {
    ReportNonFatal("Error in function arccos().");
    Result_Real(result, 0.0);
    return;
  }
  Result_Real(result, SnapResult(std::acos(static_cast<double>(x))));
}

KV_BUILTIN(ArcTan) {
  Result_Real(result, SnapResult(std::atan(static_cast<double>(ArgToFloat(args, 0)))));
}

KV_BUILTIN(ArcTan2) {
  const float y = ArgToFloat(args, 0);
  const float x = ArgToFloat(args, 1);
  Result_Real(result, SnapResult(std::atan2(static_cast<double>(y), static_cast<double>(x))));
}

KV_BUILTIN(DArcSin) {
  const float x = ArgToFloat(args, 0);
  if (!InUnitRange(x)) {
    ReportNonFatal("Error in function arcsin().");
    Result_Real(result, 0.0);
    return;
  }
  Result_Real(result, Snapped(RadiansToDegrees(static_cast<float>(std::asin(static_cast<double>(x))))));
}

KV_BUILTIN(DArcCos) {
  const float x = ArgToFloat(args, 0);
  if (!InUnitRange(x)) {
    ReportNonFatal("Error in function arccos().");
    Result_Real(result, 0.0);
    return;
  }
  Result_Real(result, Snapped(RadiansToDegrees(static_cast<float>(std::acos(static_cast<double>(x))))));
}

KV_BUILTIN(DArcTan) {
  const float radians = static_cast<float>(std::atan(static_cast<double>(ArgToFloat(args, 0))));
  Result_Real(result, Snapped(RadiansToDegrees(radians)));
}

KV_BUILTIN(DArcTan2) {
  const float y = ArgToFloat(args, 0);
  const float x = ArgToFloat(args, 1);
  const float radians = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
  Result_Real(result, Snapped(RadiansToDegrees(radians)));
}

}  // namespace kv::math_routines
