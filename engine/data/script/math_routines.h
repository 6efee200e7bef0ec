// The built-in routines of the math family, shared between their source
// files and the registration table. Each has the routine shape of the
// built-in table (builtin_function.h).
#pragma once
#include "engine/core/builtin_function.h"

namespace kv::math_routines {

// Type tests and arrays.
KV_BUILTIN(IsBool);
KV_BUILTIN(IsReal);
KV_BUILTIN(IsString);
KV_BUILTIN(IsArray);
KV_BUILTIN(IsUndefined);
KV_BUILTIN(IsInt32);
KV_BUILTIN(IsInt64);
KV_BUILTIN(IsPtr);
KV_BUILTIN(IsVec3);
KV_BUILTIN(IsVec4);
KV_BUILTIN(IsMatrix);
KV_BUILTIN(TypeOf);
KV_BUILTIN(ArrayLength1D);
KV_BUILTIN(ArrayLength2D);
KV_BUILTIN(ArrayHeight2D);
KV_BUILTIN(ArrayGet);
KV_BUILTIN(ArraySet);
KV_BUILTIN(ArraySetPre);
KV_BUILTIN(ArraySetPost);
KV_BUILTIN(ArrayGet2D);
KV_BUILTIN(ArraySet2D);
KV_BUILTIN(ArraySet2DPre);
KV_BUILTIN(ArraySet2DPost);
KV_BUILTIN(ArrayEquals);
KV_BUILTIN(ArrayCreate);
KV_BUILTIN(ArrayCopy);

// Random.
KV_BUILTIN(Random);
KV_BUILTIN(RandomRange);
KV_BUILTIN(IRandom);
KV_BUILTIN(IRandomRange);
KV_BUILTIN(RandomUseOldVersion);
KV_BUILTIN(RandomSetSeedRoutine);
KV_BUILTIN(RandomGetSeedRoutine);
KV_BUILTIN(Randomize);
KV_BUILTIN(Choose);

// Rounding, powers and logarithms.
KV_BUILTIN(Abs);
KV_BUILTIN(Round);
KV_BUILTIN(Floor);
KV_BUILTIN(Ceil);
KV_BUILTIN(Sign);
KV_BUILTIN(Frac);
KV_BUILTIN(Sqrt);
KV_BUILTIN(Sqr);
KV_BUILTIN(Exp);
KV_BUILTIN(Ln);
KV_BUILTIN(Log2);
KV_BUILTIN(Log10);
KV_BUILTIN(Power);
KV_BUILTIN(LogN);

// Trigonometry.
KV_BUILTIN(Sin);
KV_BUILTIN(Cos);
KV_BUILTIN(Tan);
KV_BUILTIN(ArcSin);
KV_BUILTIN(ArcCos);
KV_BUILTIN(ArcTan);
KV_BUILTIN(ArcTan2);
KV_BUILTIN(DSin);
KV_BUILTIN(DCos);
KV_BUILTIN(DTan);
KV_BUILTIN(DArcSin);
KV_BUILTIN(DArcCos);
KV_BUILTIN(DArcTan);
KV_BUILTIN(DArcTan2);
KV_BUILTIN(DegToRad);
KV_BUILTIN(RadToDeg);

// Aggregates and the comparison epsilon.
KV_BUILTIN(Min);
KV_BUILTIN(Max);
KV_BUILTIN(Mean);
KV_BUILTIN(Median);
KV_BUILTIN(Clamp);
KV_BUILTIN(Lerp);
KV_BUILTIN(MathSetEpsilon);
KV_BUILTIN(MathGetEpsilon);

// Conversions.
KV_BUILTIN(Real);
KV_BUILTIN(Bool);
KV_BUILTIN(String);
KV_BUILTIN(Int64);
KV_BUILTIN(Ptr);
KV_BUILTIN(StringFormat);

// Strings.
KV_BUILTIN(Chr);
KV_BUILTIN(AnsiChar);
KV_BUILTIN(Ord);
KV_BUILTIN(StringLength);
KV_BUILTIN(StringPos);
KV_BUILTIN(StringCopy);
KV_BUILTIN(StringCharAt);
KV_BUILTIN(StringOrdAt);
KV_BUILTIN(StringByteLength);
KV_BUILTIN(StringByteAt);
KV_BUILTIN(StringSetByteAt);
KV_BUILTIN(StringDelete);
KV_BUILTIN(StringInsert);
KV_BUILTIN(StringLower);
KV_BUILTIN(StringUpper);
KV_BUILTIN(StringRepeat);
KV_BUILTIN(StringLetters);
KV_BUILTIN(StringDigits);
KV_BUILTIN(StringLettersDigits);
KV_BUILTIN(StringReplace);
KV_BUILTIN(StringReplaceAll);
KV_BUILTIN(StringCount);
KV_BUILTIN(StringHashToNewline);

// Geometry.
KV_BUILTIN(PointDistance);
KV_BUILTIN(PointDirection);
KV_BUILTIN(LengthdirX);
KV_BUILTIN(LengthdirY);
KV_BUILTIN(PointDistance3D);
KV_BUILTIN(DotProduct);
KV_BUILTIN(DotProductNormalised);
KV_BUILTIN(DotProduct3D);
KV_BUILTIN(DotProduct3DNormalised);
KV_BUILTIN(AngleDifference);

}  // namespace kv::math_routines
