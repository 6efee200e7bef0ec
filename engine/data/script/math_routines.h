// The built-in routines of the math family, shared between their source
// files and the registration table. Each has the routine shape of the
// built-in table (builtin_function.h).
#pragma once
#include "engine/core/builtin_function.h"

namespace kv::math_routines {

#define KV_MATH_ROUTINE(name) \
  void name(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)

// Type tests and arrays.
KV_MATH_ROUTINE(IsBool);
KV_MATH_ROUTINE(IsReal);
KV_MATH_ROUTINE(IsString);
KV_MATH_ROUTINE(IsArray);
KV_MATH_ROUTINE(IsUndefined);
KV_MATH_ROUTINE(IsInt32);
KV_MATH_ROUTINE(IsInt64);
KV_MATH_ROUTINE(IsPtr);
KV_MATH_ROUTINE(IsVec3);
KV_MATH_ROUTINE(IsVec4);
KV_MATH_ROUTINE(IsMatrix);
KV_MATH_ROUTINE(TypeOf);
KV_MATH_ROUTINE(ArrayLength1D);
KV_MATH_ROUTINE(ArrayLength2D);
KV_MATH_ROUTINE(ArrayHeight2D);
KV_MATH_ROUTINE(ArrayGet);
KV_MATH_ROUTINE(ArraySet);
KV_MATH_ROUTINE(ArraySetPre);
KV_MATH_ROUTINE(ArraySetPost);
KV_MATH_ROUTINE(ArrayGet2D);
KV_MATH_ROUTINE(ArraySet2D);
KV_MATH_ROUTINE(ArraySet2DPre);
KV_MATH_ROUTINE(ArraySet2DPost);
KV_MATH_ROUTINE(ArrayEquals);
KV_MATH_ROUTINE(ArrayCreate);
KV_MATH_ROUTINE(ArrayCopy);

// Random.
KV_MATH_ROUTINE(Random);
KV_MATH_ROUTINE(RandomRange);
KV_MATH_ROUTINE(IRandom);
KV_MATH_ROUTINE(IRandomRange);
KV_MATH_ROUTINE(RandomUseOldVersion);
KV_MATH_ROUTINE(RandomSetSeedRoutine);
KV_MATH_ROUTINE(RandomGetSeedRoutine);
KV_MATH_ROUTINE(Randomize);
KV_MATH_ROUTINE(Choose);

// Rounding, powers and logarithms.
KV_MATH_ROUTINE(Abs);
KV_MATH_ROUTINE(Round);
KV_MATH_ROUTINE(Floor);
KV_MATH_ROUTINE(Ceil);
KV_MATH_ROUTINE(Sign);
KV_MATH_ROUTINE(Frac);
KV_MATH_ROUTINE(Sqrt);
KV_MATH_ROUTINE(Sqr);
KV_MATH_ROUTINE(Exp);
KV_MATH_ROUTINE(Ln);
KV_MATH_ROUTINE(Log2);
KV_MATH_ROUTINE(Log10);
KV_MATH_ROUTINE(Power);
KV_MATH_ROUTINE(LogN);

// Trigonometry.
KV_MATH_ROUTINE(Sin);
KV_MATH_ROUTINE(Cos);
KV_MATH_ROUTINE(Tan);
KV_MATH_ROUTINE(ArcSin);
KV_MATH_ROUTINE(ArcCos);
KV_MATH_ROUTINE(ArcTan);
KV_MATH_ROUTINE(ArcTan2);
KV_MATH_ROUTINE(DSin);
KV_MATH_ROUTINE(DCos);
KV_MATH_ROUTINE(DTan);
KV_MATH_ROUTINE(DArcSin);
KV_MATH_ROUTINE(DArcCos);
KV_MATH_ROUTINE(DArcTan);
KV_MATH_ROUTINE(DArcTan2);
KV_MATH_ROUTINE(DegToRad);
KV_MATH_ROUTINE(RadToDeg);

// Aggregates and the comparison epsilon.
KV_MATH_ROUTINE(Min);
KV_MATH_ROUTINE(Max);
KV_MATH_ROUTINE(Mean);
KV_MATH_ROUTINE(Median);
KV_MATH_ROUTINE(Clamp);
KV_MATH_ROUTINE(Lerp);
KV_MATH_ROUTINE(MathSetEpsilon);
KV_MATH_ROUTINE(MathGetEpsilon);

// Conversions.
KV_MATH_ROUTINE(Real);
KV_MATH_ROUTINE(Bool);
KV_MATH_ROUTINE(String);
KV_MATH_ROUTINE(Int64);
KV_MATH_ROUTINE(Ptr);
KV_MATH_ROUTINE(StringFormat);

// Strings.
KV_MATH_ROUTINE(Chr);
KV_MATH_ROUTINE(AnsiChar);
KV_MATH_ROUTINE(Ord);
KV_MATH_ROUTINE(StringLength);
KV_MATH_ROUTINE(StringPos);
KV_MATH_ROUTINE(StringCopy);
KV_MATH_ROUTINE(StringCharAt);
KV_MATH_ROUTINE(StringOrdAt);
KV_MATH_ROUTINE(StringByteLength);
KV_MATH_ROUTINE(StringByteAt);
KV_MATH_ROUTINE(StringSetByteAt);
KV_MATH_ROUTINE(StringDelete);
KV_MATH_ROUTINE(StringInsert);
KV_MATH_ROUTINE(StringLower);
KV_MATH_ROUTINE(StringUpper);
KV_MATH_ROUTINE(StringRepeat);
KV_MATH_ROUTINE(StringLetters);
KV_MATH_ROUTINE(StringDigits);
KV_MATH_ROUTINE(StringLettersDigits);
KV_MATH_ROUTINE(StringReplace);
KV_MATH_ROUTINE(StringReplaceAll);
KV_MATH_ROUTINE(StringCount);
KV_MATH_ROUTINE(StringHashToNewline);

// Geometry.
KV_MATH_ROUTINE(PointDistance);
KV_MATH_ROUTINE(PointDirection);
KV_MATH_ROUTINE(LengthdirX);
KV_MATH_ROUTINE(LengthdirY);
KV_MATH_ROUTINE(PointDistance3D);
KV_MATH_ROUTINE(DotProduct);
KV_MATH_ROUTINE(DotProductNormalised);
KV_MATH_ROUTINE(DotProduct3D);
KV_MATH_ROUTINE(DotProduct3DNormalised);
KV_MATH_ROUTINE(AngleDifference);

#undef KV_MATH_ROUTINE

}  // namespace kv::math_routines
