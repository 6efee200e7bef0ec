// Compound assignments (+=, -=, *=, /=) on values, the operator type error,
// increment/decrement and the truth helpers.
#include "engine/core/operators.h"

#include <cstring>

#include "engine/core/error.h"
#include "engine/core/int_arith.h"
#include "engine/core/value_internal.h"

namespace kv {

namespace {

// The right operand as a double: read directly when it is a number.
inline double RealOf(const RValue* v) { return KindOf(v) == KIND_NUMBER ? v->real : ValueToReal(v); }

inline void SetKind(RValue* v, uint32_t kind) { v->kind = (v->kind & ~KIND_MASK) | kind; }

bool IsNumberKind(uint32_t kind) {
  return kind == KIND_NUMBER || kind == KIND_BOOL || kind == KIND_INT32 || kind == KIND_INT64;
}

// lhs := lhs text + rhs text; a missing text counts as empty.
void ConcatInto(RValue* lhs, const RValue* rhs) {
  RefString* s = ConcatText(StringValueText(lhs), StringValueText(rhs));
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

RefString* ConcatText(const char* a, const char* b) {
  const size_t na = a ? std::strlen(a) : 0;
  const size_t nb = b ? std::strlen(b) : 0;
  RefString* s = new RefString();
  RefString_Allocate(s, static_cast<int>(na + nb));
  if (na) std::memcpy(s->text, a, na);
  if (nb) std::memcpy(s->text + na, b, nb);
  s->text[na + nb] = '\0';
  return s;
}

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
