// Compound assignments (+=, -=, *=, /=) on values, the operator type error,
// increment/decrement and the truth helpers.
#include "engine/core/operators.h"

#include <cstring>

#include "engine/core/error.h"
#include "engine/core/value_internal.h"

namespace kv {

namespace {

// The right operand as a double: read directly when it is a number.
inline double RealOf(const RValue* v) { return KindOf(v) == KIND_NUMBER ? v->real : ValueToReal(v); }

// Wrapping integer arithmetic (no undefined behaviour on overflow).
inline int32_t Wrap32(uint32_t x) { return static_cast<int32_t>(x); }
inline int64_t Wrap64(uint64_t x) { return static_cast<int64_t>(x); }
inline int32_t Add32(int32_t a, int32_t b) { return Wrap32(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t Sub32(int32_t a, int32_t b) { return Wrap32(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
inline int32_t Mul32(int32_t a, int32_t b) { return Wrap32(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
inline int64_t Add64(int64_t a, int64_t b) { return Wrap64(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
inline int64_t Sub64(int64_t a, int64_t b) { return Wrap64(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
inline int64_t Mul64(int64_t a, int64_t b) { return Wrap64(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }

// Truncating division with defined results where hardware would trap:
// division by zero gives 0; the most negative value divided by -1 wraps.
inline int32_t Div32(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return Wrap32(0u - static_cast<uint32_t>(a));
  return a / b;
}
inline int64_t Div64(int64_t a, int64_t b) {
  if (b == 0) return 0;
  if (b == -1) return Wrap64(0u - static_cast<uint64_t>(a));
  return a / b;
}

inline void SetKind(RValue* v, uint32_t kind) { v->kind = (v->kind & ~KIND_MASK) | kind; }

bool IsNumberKind(uint32_t kind) {
  return kind == KIND_NUMBER || kind == KIND_BOOL || kind == KIND_INT32 || kind == KIND_INT64;
}

// lhs := lhs text + rhs text; a missing text counts as empty.
void ConcatInto(RValue* lhs, const RValue* rhs) {
  const char* a = StringValueText(lhs);
  const char* b = StringValueText(rhs);
  size_t na = a ? std::strlen(a) : 0;
  size_t nb = b ? std::strlen(b) : 0;
  RefString* s = new RefString();
  RefString_Allocate(s, static_cast<int>(na + nb));
  if (na) std::memcpy(s->text, a, na);
  if (nb) std::memcpy(s->text + na, b, nb);
  s->text[na + nb] = '\0';
  uint32_t flags = lhs->flags;
  ClearValue(lhs);
  lhs->str = s;
  lhs->flags = flags;
  lhs->kind = KIND_STRING;
}

// A text builder freed on every exit (errors may unwind through).
struct ScopedBuilder {
  TextBuilder b{nullptr, 0, 0};
  ~ScopedBuilder() { BuilderFree(&b); }
  const char* text() const { return b.buffer ? b.buffer : ""; }
};

}  // namespace

void RaiseOperatorTypeError(const char* op, const RValue* lhs, const RValue* rhs) {
  ScopedBuilder left, right;
  // An unset operand renders as empty text rather than raising its own error.
  if (KindOf(lhs) != KIND_UNSET) BuilderAppendValue(&left.b, lhs);
  if (KindOf(rhs) != KIND_UNSET) BuilderAppendValue(&right.b, rhs);
  RaiseRuntimeError("invalid type for %s lhs=%s (type=%d), rhs=%s (type=%d)", op, left.text(),
                    static_cast<int>(KindOf(lhs)), right.text(), static_cast<int>(KindOf(rhs)));
}

RValue* AddAssign(RValue* lhs, const RValue* rhs) {
  switch (KindOf(lhs)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      lhs->real += RealOf(rhs);
      break;
    case KIND_STRING:
      if (KindOf(rhs) == KIND_STRING)
        ConcatInto(lhs, rhs);
      else if (IsNumberKind(KindOf(rhs)))
        RaiseRuntimeError("unable to add a number to string");
      else
        RaiseOperatorTypeError("+=", lhs, rhs);
      break;
    case KIND_INT32:
      lhs->i32 = Add32(lhs->i32, ValueToInt32(rhs));
      break;
    case KIND_INT64:
      lhs->i64 = Add64(lhs->i64, ValueToInt64(rhs));
      break;
    default:
      RaiseOperatorTypeError("+=", lhs, rhs);
      break;
  }
  return lhs;
}

RValue* SubAssign(RValue* lhs, const RValue* rhs) {
  switch (KindOf(lhs)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      lhs->real -= RealOf(rhs);
      break;
    case KIND_INT32:
      lhs->i32 = Sub32(lhs->i32, ValueToInt32(rhs));
      break;
    case KIND_INT64:
      lhs->i64 = Sub64(lhs->i64, ValueToInt64(rhs));
      break;
    default:
      RaiseOperatorTypeError("-=", lhs, rhs);
      break;
  }
  return lhs;
}

RValue* MulAssign(RValue* lhs, const RValue* rhs) {
  uint32_t right = KindOf(rhs);
  switch (KindOf(lhs)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      lhs->real *= RealOf(rhs);
      break;
    case KIND_INT32:
      if (right == KIND_INT32) {
        lhs->i32 = Mul32(lhs->i32, rhs->i32);
      } else if (right == KIND_INT64) {
        lhs->i64 = Mul64(static_cast<int64_t>(lhs->i32), rhs->i64);
        SetKind(lhs, KIND_INT64);
      } else {
        double product = static_cast<double>(lhs->i32) * RealOf(rhs);
        lhs->real = product;
        SetKind(lhs, KIND_NUMBER);
      }
      break;
    case KIND_INT64:
      if (right == KIND_INT64) {
        lhs->i64 = Mul64(lhs->i64, rhs->i64);
      } else if (right == KIND_INT32) {
        lhs->i64 = Mul64(lhs->i64, static_cast<int64_t>(rhs->i32));
      } else {
        double product = static_cast<double>(lhs->i64) * RealOf(rhs);
        lhs->real = product;
        SetKind(lhs, KIND_NUMBER);
      }
      break;
    default:
      RaiseOperatorTypeError("*=", lhs, rhs);
      break;
  }
  return lhs;
}

RValue* DivAssign(RValue* lhs, const RValue* rhs) {
  uint32_t right = KindOf(rhs);
  switch (KindOf(lhs)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      lhs->real /= RealOf(rhs);
      break;
    case KIND_INT32:
      if (right == KIND_INT32) {
        lhs->i32 = Div32(lhs->i32, rhs->i32);
      } else if (right == KIND_INT64) {
        lhs->i64 = Div64(static_cast<int64_t>(lhs->i32), rhs->i64);
        SetKind(lhs, KIND_INT64);
      } else {
        double quotient = static_cast<double>(lhs->i32) / RealOf(rhs);
        lhs->real = quotient;
        SetKind(lhs, KIND_NUMBER);
      }
      break;
    case KIND_INT64:
      if (right == KIND_INT64) {
        lhs->i64 = Div64(lhs->i64, rhs->i64);
      } else if (right == KIND_INT32) {
        lhs->i64 = Div64(lhs->i64, static_cast<int64_t>(rhs->i32));
      } else {
        double quotient = static_cast<double>(lhs->i64) / RealOf(rhs);
        lhs->real = quotient;
        SetKind(lhs, KIND_NUMBER);
      }
      break;
    default:
      RaiseOperatorTypeError("/=", lhs, rhs);
      break;
  }
  return lhs;
}

void IncrementValue(RValue* v) {
  switch (KindOf(v)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      v->real += 1.0;
      break;
    case KIND_INT32:
      v->i32 = Add32(v->i32, 1);
      break;
    case KIND_INT64:
      v->i64 = Add64(v->i64, 1);
      break;
    default: {
      RValue one;
      MakeReal(&one, 1.0);
      RaiseOperatorTypeError("+=", v, &one);
      break;
    }
  }
}

void DecrementValue(RValue* v) {
  switch (KindOf(v)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      v->real -= 1.0;
      break;
    case KIND_INT32:
      v->i32 = Sub32(v->i32, 1);
      break;
    case KIND_INT64:
      v->i64 = Sub64(v->i64, 1);
      break;
    default: {
      RValue one;
      MakeReal(&one, 1.0);
      RaiseOperatorTypeError("-=", v, &one);
      break;
    }
  }
}

bool ValueIsTrue(const RValue* v) { return KindOf(v) == KIND_NUMBER ? v->real > 0.5 : ValueToBool(v); }

bool ValueIsTrueInt(double d) { return TruncateToInt32(d) >= 1; }

bool ValueIsTrueInt(const RValue* v) { return ValueToInt32(v) >= 1; }

bool ValueEqualsNumber(const RValue* v, double d) {
  RValue number;
  MakeReal(&number, d);
  return CompareValues(v, &number, MathEpsilon()) == 0;
}

}  // namespace kv
