// Type sameness, SameValue, strict and loose equality, relational compare.
#include "engine/objects/js_equality.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/error.h"
#include "engine/core/utf8.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_object.h"
#include "engine/objects/type_conversions.h"

namespace kv {

namespace {

bool NumberLike(uint32_t k) { return k == KIND_NUMBER || k == KIND_INT32 || k == KIND_INT64 || k == KIND_BOOL; }

bool SameText(const RValue* a, const RValue* b) {
  const char* ta = JS_StringText(a);
  const char* tb = JS_StringText(b);
  return std::strcmp(ta, tb) == 0;
}

// A temporary holding a conversion's result, released at scope end.
struct Temp {
  RValue v;
  Temp() { MakeUnset(&v); }
  ~Temp() { FreeValue(&v); }
  Temp(const Temp&) = delete;
  Temp& operator=(const Temp&) = delete;
};

int ToNumberTemp(Temp* t, const RValue* in) { return JsToNumber(&t->v, in); }

bool IsStringOrNumber(uint32_t k) { return k == KIND_STRING || k == KIND_NUMBER; }

}  // namespace

bool JS_KindsDiffer(uint32_t a, uint32_t b) {
  a &= KIND_MASK;
  b &= KIND_MASK;
  if (a == b) return false;
  return !(NumberLike(a) && NumberLike(b));
}

bool JS_SameValue(const RValue* a, const RValue* b) {
  const uint32_t k = KindOf(a);
  if (k != KindOf(b)) return false;
  switch (k) {
    case KIND_NUMBER: return a->real == b->real;
    case KIND_INT32: return a->i32 == b->i32;
    case KIND_INT64: return a->i64 == b->i64;
    case KIND_BOOL: return (a->real != 0.0) == (b->real != 0.0);
    case KIND_STRING: return SameText(a, b);
    case KIND_UNDEFINED:
    case KIND_NULL: return true;
    case KIND_OBJECT: return a->obj == b->obj;
    default: return false;
  }
}

bool JS_ValuesEqual(const RValue* a, const RValue* b) {
  if (JS_KindsDiffer(a->kind, b->kind)) return false;
  switch (KindOf(a)) {
    case KIND_UNDEFINED:
    case KIND_NULL: return true;
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64: {
      const double x = KindOf(a) == KIND_NUMBER ? a->real
                       : KindOf(a) == KIND_INT32 ? static_cast<double>(a->i32)
                                                 : static_cast<double>(a->i64);
      const double y = ValueToReal(b);
      return x == y;  // NaN compares unequal
    }
    case KIND_BOOL: return ValueToReal(b) == a->real;
    case KIND_STRING: return SameText(a, b);
    case KIND_OBJECT: return a->obj == b->obj;
    default: return false;
  }
}

bool JS_StrictEquals(const RValue* a, const RValue* b) {
  const uint32_t k = KindOf(a);
  if (k != KindOf(b)) return false;
  switch (k) {
    case KIND_NUMBER: return a->real == b->real;
    case KIND_INT32: return a->i32 == b->i32;
    case KIND_INT64: return a->i64 == b->i64;
    case KIND_UNDEFINED:
    case KIND_NULL: return true;
    case KIND_STRING: return SameText(a, b);
    case KIND_OBJECT: return a->obj == b->obj;
    case KIND_BOOL: return (a->real != 0.0) == (b->real != 0.0);
    default: return false;
  }
}

bool JS_IsDataValue(const RValue* v) { return KindOf(v) != KIND_UNSET && !JS_IsAccessorProperty(v); }
bool JS_IsUnsetValue(const RValue* v) { return KindOf(v) == KIND_UNSET; }
bool JS_IsNonFinite(const double* d) {
  return (std::bit_cast<uint64_t>(*d) & 0x7FF0000000000000ull) == 0x7FF0000000000000ull;
}

int JS_EqualityCompare(RValue* out, const RValue* xIn, const RValue* yIn) {
  // int32 and int64 take part as numbers.
  Temp xn, yn;
  const RValue* x = xIn;
  const RValue* y = yIn;
  if (KindOf(x) == KIND_INT32 || KindOf(x) == KIND_INT64) {
    JsToNumber(&xn.v, x);
    x = &xn.v;
  }
  if (KindOf(y) == KIND_INT32 || KindOf(y) == KIND_INT64) {
    JsToNumber(&yn.v, y);
    y = &yn.v;
  }
  const uint32_t kx = KindOf(x);
  const uint32_t ky = KindOf(y);
  out->real = 0.0;
  if (kx == ky) {
    switch (kx) {
      case KIND_UNDEFINED:
      case KIND_NULL: out->real = 1.0; break;
      case KIND_NUMBER: out->real = x->real == y->real ? 1.0 : 0.0; break;
      case KIND_BOOL: out->real = x->real == y->real ? 1.0 : 0.0; break;
      case KIND_STRING: out->real = SameText(x, y) ? 1.0 : 0.0; break;
      case KIND_OBJECT: out->real = x->obj == y->obj ? 1.0 : 0.0; break;
      default: break;
    }
    return 0;
  }
  if ((kx == KIND_UNDEFINED && ky == KIND_NULL) || (kx == KIND_NULL && ky == KIND_UNDEFINED)) {
    out->real = 1.0;
    return 0;
  }
  Temp t;
  if (kx == KIND_NUMBER && ky == KIND_STRING) {
    int s = ToNumberTemp(&t, y);
    if (s == 2) return 2;
    if (s != 0 || KindOf(&t.v) != KIND_NUMBER) {
      JS_ThrowTypeError("Failed to convert right-hand-side of == to a number.");
      return 1;
    }
    return JS_EqualityCompare(out, x, &t.v);
  }
  if ((kx == KIND_STRING && ky == KIND_NUMBER) || kx == KIND_BOOL) {
    int s = ToNumberTemp(&t, x);
    if (s == 2) return 2;
    if (s != 0 || KindOf(&t.v) != KIND_NUMBER) {
      JS_ThrowTypeError("Failed to convert left-hand-side of == to a number.");
      return 1;
    }
    return JS_EqualityCompare(out, &t.v, y);
  }
  if (ky == KIND_BOOL) {
    int s = ToNumberTemp(&t, y);
    if (s == 2) return 2;
    if (s != 0 || KindOf(&t.v) != KIND_NUMBER) {
      JS_ThrowTypeError("Failed to convert right-hand-side of == to a number.");
      return 1;
    }
    return JS_EqualityCompare(out, x, &t.v);
  }
  if (IsStringOrNumber(kx) && ky == KIND_OBJECT) {
    int s = F_JS_ToPrimitive(&t.v, y, 0);
    if (s == 2) return 2;
    if (s != 0) {
      JS_ThrowTypeError("Failed to convert right-hand-side of == to a primitive.");
      return 1;
    }
    return JS_EqualityCompare(out, x, &t.v);
  }
  if (IsStringOrNumber(ky) && kx == KIND_OBJECT) {
    int s = F_JS_ToPrimitive(&t.v, x, 0);
    if (s == 1) s = F_JS_ToPrimitive(&t.v, x, 0);
    if (s == 2) return 2;
    if (s != 0) {
      JS_ThrowTypeError("Failed to convert left-hand-side of == to a primitive.");
      return 1;
    }
    return JS_EqualityCompare(out, &t.v, y);
  }
  return 0;
}

int JS_RelationalCompare(RValue* out, const RValue* x, const RValue* y, bool leftFirst) {
  MakeReal(out, 0.0);
  Temp px, py;
  const char* kFail = "Comparison failed to convert left argument to primitive value.";
  const RValue* first = leftFirst ? x : y;
  const RValue* second = leftFirst ? y : x;
  Temp* firstOut = leftFirst ? &px : &py;
  Temp* secondOut = leftFirst ? &py : &px;
  int s = F_JS_ToPrimitive(&firstOut->v, first, 0);
  if (s == 2) return 2;
  if (s != 0) {
    JS_ThrowTypeError(kFail);
    return 1;
  }
  s = F_JS_ToPrimitive(&secondOut->v, second, 0);
  if (s == 2) return 2;
  if (s != 0) {
    JS_ThrowTypeError(kFail);
    return 1;
  }
  if (KindOf(&px.v) == KIND_STRING && KindOf(&py.v) == KIND_STRING) {
    const char* a = JS_StringText(&px.v);
    const char* b = JS_StringText(&py.v);
    const size_t la = std::strlen(a);
    const size_t lb = std::strlen(b);
    if (std::strncmp(a, b, lb) == 0 && lb <= la) return 0;
    if (std::strncmp(a, b, la) == 0 && la <= lb) {
      out->real = 1.0;
      return 0;
    }
    for (;;) {
      const uint32_t ca = Utf8_NextCodePoint(&a);
      const uint32_t cb = Utf8_NextCodePoint(&b);
      if (ca == 0 || cb == 0) {
        RaiseRuntimeError("I don't think we should get here...");
        out->real = 1.0;
        return 0;
      }
      if (ca != cb) {
        out->real = ca < cb ? 1.0 : 0.0;
        return 0;
      }
    }
  }
  Temp nx, ny;
  JsToNumber(&nx.v, &px.v);
  JsToNumber(&ny.v, &py.v);
  const double a = KindOf(&nx.v) == KIND_NUMBER ? nx.v.real : JsNaN();
  const double b = KindOf(&ny.v) == KIND_NUMBER ? ny.v.real : JsNaN();
  if (std::isnan(a) || std::isnan(b)) {
    MakeUndefined(out);
    return 0;
  }
  if (a == b) return 0;
  const double inf = INFINITY;
  if (a == inf) return 0;
  if (b == inf) {
    out->real = 1.0;
    return 0;
  }
  if (b == -inf) return 0;
  if (a == -inf) {
    out->real = 1.0;
    return 0;
  }
  out->real = a < b ? 1.0 : 0.0;
  return 0;
}

}  // namespace kv
