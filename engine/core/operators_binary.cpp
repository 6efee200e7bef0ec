// Binary operators: a temporary left operand, the compound assignment with
// the right operand, then a copy into the caller's result storage.
#include "engine/core/error.h"
#include "engine/core/operators.h"

namespace kv {

namespace {

using CompoundOp = RValue* (*)(RValue*, const RValue*);

// A temporary operand, released on every exit (errors may unwind through).
struct Temp {
  RValue v;
  ~Temp() { FreeValue(&v); }
};

// Two plain numbers (whole kind words 0): the result is a number, no
// temporaries needed.
inline bool BothNumbers(const RValue* a, const RValue* b) { return (a->kind | b->kind) == KIND_NUMBER; }
inline RValue* SetReal(RValue* result, double d) {
  MakeReal(result, d);
  return result;
}

inline RValue* Finish(RValue* result, Temp& tmp) {
  CopyValue(result, &tmp.v);
  return result;
}

inline RValue* ApplyValue(RValue* result, const RValue* lhs, CompoundOp op, const RValue* rhs) {
  Temp tmp;
  CopyValue(&tmp.v, lhs);
  op(&tmp.v, rhs);
  return Finish(result, tmp);
}

inline RValue* ApplyNumber(RValue* result, double lhs, CompoundOp op, const RValue* rhs) {
  Temp tmp;
  MakeReal(&tmp.v, lhs);
  op(&tmp.v, rhs);
  return Finish(result, tmp);
}

inline RValue* ApplyValueNumber(RValue* result, const RValue* lhs, CompoundOp op, double rhs) {
  RValue right;
  MakeReal(&right, rhs);
  return ApplyValue(result, lhs, op, &right);
}

// The inline addition of a C number: numbers and bools add a double, int32
// adds the truncated value (wrapping), int64 the 64-bit value; a string
// is an error; other kinds are left unchanged.
RValue* AddInline(RValue* result, const RValue* lhs, double asReal, int32_t asInt32, int64_t asInt64) {
  Temp tmp;
  CopyValue(&tmp.v, lhs);
  switch (KindOf(&tmp.v)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      tmp.v.real += asReal;
      break;
    case KIND_INT32:
      tmp.v.i32 = static_cast<int32_t>(static_cast<uint32_t>(tmp.v.i32) + static_cast<uint32_t>(asInt32));
      break;
    case KIND_INT64:
      tmp.v.i64 = static_cast<int64_t>(static_cast<uint64_t>(tmp.v.i64) + static_cast<uint64_t>(asInt64));
      break;
    case KIND_STRING:
      RaiseRuntimeError("unable to add a number to string");
      break;
    default:
      break;
  }
  return Finish(result, tmp);
}

}  // namespace

RValue* AddValueValue(RValue* result, const RValue* lhs, const RValue* rhs) {
  if (BothNumbers(lhs, rhs)) return SetReal(result, lhs->real + rhs->real);
  return ApplyValue(result, lhs, AddAssign, rhs);
}
RValue* AddRealValue(RValue* result, double lhs, const RValue* rhs) { return ApplyNumber(result, lhs, AddAssign, rhs); }
RValue* AddIntValue(RValue* result, int lhs, const RValue* rhs) { return ApplyNumber(result, lhs, AddAssign, rhs); }
RValue* AddFloatValue(RValue* result, float lhs, const RValue* rhs) { return ApplyNumber(result, lhs, AddAssign, rhs); }

RValue* AddValueReal(RValue* result, const RValue* lhs, double rhs) {
  return AddInline(result, lhs, rhs, TruncateToInt32(rhs), TruncateToInt64(rhs));
}
RValue* AddValueInt(RValue* result, const RValue* lhs, int rhs) {
  return AddInline(result, lhs, static_cast<double>(rhs), rhs, static_cast<int64_t>(rhs));
}
RValue* AddValueFloat(RValue* result, const RValue* lhs, float rhs) {
  double d = static_cast<double>(rhs);
  return AddInline(result, lhs, d, TruncateToInt32(d), TruncateToInt64(d));
}

RValue* SubValueValue(RValue* result, const RValue* lhs, const RValue* rhs) {
  if (BothNumbers(lhs, rhs)) return SetReal(result, lhs->real - rhs->real);
  return ApplyValue(result, lhs, SubAssign, rhs);
}
RValue* SubValueInt(RValue* result, const RValue* lhs, int rhs) { return ApplyValueNumber(result, lhs, SubAssign, rhs); }
RValue* SubValueReal(RValue* result, const RValue* lhs, double rhs) {
  return ApplyValueNumber(result, lhs, SubAssign, rhs);
}
RValue* SubIntValue(RValue* result, int lhs, const RValue* rhs) { return ApplyNumber(result, lhs, SubAssign, rhs); }
RValue* SubRealValue(RValue* result, double lhs, const RValue* rhs) { return ApplyNumber(result, lhs, SubAssign, rhs); }

RValue* MulValueValue(RValue* result, const RValue* lhs, const RValue* rhs) {
  if (BothNumbers(lhs, rhs)) return SetReal(result, lhs->real * rhs->real);
  return ApplyValue(result, lhs, MulAssign, rhs);
}
RValue* MulValueInt(RValue* result, const RValue* lhs, int rhs) { return ApplyValueNumber(result, lhs, MulAssign, rhs); }
RValue* MulValueReal(RValue* result, const RValue* lhs, double rhs) {
  return ApplyValueNumber(result, lhs, MulAssign, rhs);
}
RValue* MulIntValue(RValue* result, int lhs, const RValue* rhs) { return ApplyNumber(result, lhs, MulAssign, rhs); }
RValue* MulRealValue(RValue* result, double lhs, const RValue* rhs) { return ApplyNumber(result, lhs, MulAssign, rhs); }

RValue* DivValueValue(RValue* result, const RValue* lhs, const RValue* rhs) {
  if (BothNumbers(lhs, rhs)) return SetReal(result, lhs->real / rhs->real);
  return ApplyValue(result, lhs, DivAssign, rhs);
}
RValue* DivValueReal(RValue* result, const RValue* lhs, double rhs) {
  return ApplyValueNumber(result, lhs, DivAssign, rhs);
}
RValue* DivRealValue(RValue* result, double lhs, const RValue* rhs) { return ApplyNumber(result, lhs, DivAssign, rhs); }

}  // namespace kv
