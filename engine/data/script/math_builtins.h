// The script's math, random, conversion, string, type-test, array and
// geometry built-ins, and the direct entries compiled game code calls with
// plain arguments. Main thread only.
//
// InitMathFunctions() registers the whole family (117 names) in one fixed
// order; call it once at start-up with the other families.
#pragma once
#include <cstdint>

#include "engine/core/value.h"

namespace kv {

void InitMathFunctions();

// --- Random (all draw from the engine's one generator, engine/core/random.h)

double Math_Random(double x);                    // [0, x)
double Math_RandomRange(double a, double b);     // [min, max)
int64_t Math_IRandom(int32_t n);                 // 0..n or n..0, both ends included
int32_t Math_IRandomRange(int32_t a, int32_t b); // between a and b, both ends included
// Copies one of the `count` values into `result` (which must hold a valid
// value; its old content is released). count < 1 gives the real 0, no draw.
RValue* Math_Choose(RValue* result, int32_t count, RValue** args);

// The seed `randomize` derives from a 64-bit clock reading.
uint32_t Math_ClockSeed(uint64_t clock);
// Seeds the generator from the clock; returns the seed.
uint32_t Math_Randomize();

// --- Numbers

double Math_Abs(double x);
double Math_Sign(double x);        // 1, 0 or -1
double Math_Cos(double x);         // 0 below 0.00001 in magnitude
double Math_DegToRad(double x);
double Math_Round(double x);       // halves to the even neighbour
// The argument of smallest / largest real value, copied with its kind
// (`result` must hold a valid value; its old content is released). The first
// of equal values wins; no arguments give the real 0.
RValue* Math_Min(RValue* result, int32_t count, RValue** args);
RValue* Math_Max(RValue* result, int32_t count, RValue** args);

// --- Geometry (single precision, with the snapping game code relies on)

float Math_PointDirection(float x1, float y1, float x2, float y2);  // degrees in [0, 360)
float Math_LengthdirX(float length, float direction);
float Math_LengthdirY(float length, float direction);

// --- Text

// The text `string(v)` makes, as a new Code_MemAlloc block (free it with
// Code_MemFree).
char* Math_ValueToText(const RValue* v);

// The position of the last character equal to c1 or c2, or null.
const char* Utf8_FindLastOfEither(const char* text, uint16_t c1, uint16_t c2);

}  // namespace kv
