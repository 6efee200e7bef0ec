// Trigonometry in single precision: every result is rounded to a float and
// snapped to 0 below 0.00001 in magnitude.
#include <cmath>

#include "engine/core/args.h"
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

void Sin(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  MakeReal(&result, SnapResult(std::sin(static_cast<double>(ArgToFloat(args, 0)))));
}

void Cos(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  MakeReal(&result, SnapResult(std::cos(static_cast<double>(ArgToFloat(args, 0)))));
}

void Tan(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  MakeReal(&result, SnapResult(std::tan(static_cast<double>(ArgToFloat(args, 0)))));
}

void DSin(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  MakeReal(&result, SnapResult(std::sin(static_cast<double>(DegreesToRadians(ArgToFloat(args, 0))))));
}

void DCos(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  MakeReal(&result, SnapResult(std::cos(static_cast<double>(DegreesToRadians(ArgToFloat(args, 0))))));
}

void DTan(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  MakeReal(&result, SnapResult(std::tan(static_cast<double>(DegreesToRadians(ArgToFloat(args, 0))))));
}

void ArcSin(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  const float x = ArgToFloat(args, 0);
  if (!InUnitRange(x)) {
    ReportNonFatal("Error in function arcsin().");
    MakeReal(&result, 0.0);
    return;
  }
  MakeReal(&result, SnapResult(std::asin(static_cast<double>(x))));
}

void ArcCos(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  const float x = ArgToFloat(args, 0);
  if (!InUnitRange(x)) {
    ReportNonFatal("Error in function arccos().");
    MakeReal(&result, 0.0);
    return;
  }
  MakeReal(&result, SnapResult(std::acos(static_cast<double>(x))));
}

void ArcTan(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  MakeReal(&result, SnapResult(std::atan(static_cast<double>(ArgToFloat(args, 0)))));
}

void ArcTan2(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  const float y = ArgToFloat(args, 0);
  const float x = ArgToFloat(args, 1);
  MakeReal(&result, SnapResult(std::atan2(static_cast<double>(y), static_cast<double>(x))));
}

void DArcSin(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  const float x = ArgToFloat(args, 0);
  if (!InUnitRange(x)) {
    ReportNonFatal("Error in function arcsin().");
    MakeReal(&result, 0.0);
    return;
  }
  MakeReal(&result, Snapped(RadiansToDegrees(static_cast<float>(std::asin(static_cast<double>(x))))));
}

void DArcCos(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  const float x = ArgToFloat(args, 0);
  if (!InUnitRange(x)) {
    ReportNonFatal("Error in function arccos().");
    MakeReal(&result, 0.0);
    return;
  }
  MakeReal(&result, Snapped(RadiansToDegrees(static_cast<float>(std::acos(static_cast<double>(x))))));
}

void DArcTan(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  const float radians = static_cast<float>(std::atan(static_cast<double>(ArgToFloat(args, 0))));
  MakeReal(&result, Snapped(RadiansToDegrees(radians)));
}

void DArcTan2(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  const float y = ArgToFloat(args, 0);
  const float x = ArgToFloat(args, 1);
  const float radians = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
  MakeReal(&result, Snapped(RadiansToDegrees(radians)));
}

}  // namespace kv::math_routines
