// conv and set, and the helpers of the object-language operator paths.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/args.h"
#include "engine/core/memory.h"
#include "engine/core/object_base.h"
#include "engine/core/operators.h"
#include "engine/objects/js_conversions.h"
#include "engine/objects/js_equality.h"
#include "engine/objects/type_conversions.h"
#include "engine/vm/vm_internal.h"
#include "engine/vm/vm_operator_support.h"

namespace kv {

int VM_LoadTyped(VMFrame*, RValue* cell, int type, RValue* out) {
  MakeUnset(out);
  switch (type) {
    case VT_DOUBLE:
    case VT_FLOAT:
      MakeReal(out, cell->real);
      Consume(cell);
      return 1;
    case VT_INT:
      MakeReal(out, static_cast<double>(TakeInt(cell)));
      return 1;
    case VT_LONG:
      MakeReal(out, static_cast<double>(cell->i64));
      Consume(cell);
      return 1;
    case VT_BOOL:
      MakeBool(out, TakeInt(cell) != 0);
      return 1;
    case VT_VAR:
      *out = *cell;
      return 1;
    case VT_STRING:
      if (KindOf(cell) == KIND_STRING) {
        *out = *cell;
      } else {
        Consume(cell);
        MakeString(out, "");
      }
      return 1;
    case VT_UNDEF:
      MakeUndefined(out);
      return 0;
    default:
      return 0;
  }
}

RValue* VM_TakeOne(VMFrame* f, RValue* sp, int type, RValue* out) {
  if (!Has(f, sp, 1)) {
    MakeUnset(out);
    return VM_Underflow(f, sp);
  }
  return sp + VM_LoadTyped(f, sp, type, out);
}

RValue* VM_TakeTwo(VMFrame* f, RValue* sp, uint32_t w, RValue* left, RValue* right) {
  sp = VM_TakeOne(f, sp, VM_Type1(w), right);
  return VM_TakeOne(f, sp, VM_Type2(w), left);
}

RefString* VM_RepeatText(const char* text, int32_t n) {
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  const size_t count = n > 0 ? static_cast<size_t>(n) : 0;
  auto* s = new RefString();
  const size_t total = length * count;
  if (total > static_cast<size_t>(INT32_MAX)) OutOfMemoryHandler(total);
  RefString_Allocate(s, static_cast<int>(total));
  if (length > 0) {
    for (size_t i = 0; i < count; ++i) std::memcpy(s->text + i * length, text, length);
  }
  s->text[total] = '\0';
  return s;
}

bool VM_JsNumber(const RValue* v, double* out) {
  RValue n;
  MakeReal(&n, 0.0);
  const uint32_t k = KindOf(v);
  if (k == KIND_ARRAY || k == KIND_PTR) return false;
  if (JsToNumber(&n, v) != JS_CONVERT_DONE) return false;
  *out = n.real;
  return true;
}

bool VM_JsTruth(const RValue* v) { return JS_ToBoolean(v); }

double VM_JsRemainder(double x, double y) {
  if (std::isnan(x) || std::isnan(y) || std::isinf(x) || y == 0.0) return JsNaN();
  if (std::isinf(y) || (x == 0.0)) return x;
  return std::fmod(x, y);
}

RValue* VM_JsAdd(uint32_t w, RValue* sp, VMFrame* f) {
  if (!Has(f, sp, 2)) return VM_Underflow(f, sp);
  RValue left, right;
  RValue* slot = VM_TakeTwo(f, sp, w, &left, &right) - 1;
  RValue result;
  MakeReal(&result, 0.0);
  if (KindOf(&left) == KIND_UNSET) {
    VM_Fail(f, "could not find variable before '+' operator");
  } else if (KindOf(&right) == KIND_UNSET) {
    VM_Fail(f, "could not find variable after '+' operator");
  } else {
    RValue pl, pr;
    MakeUndefined(&pl);
    MakeUndefined(&pr);
    if (F_JS_ToPrimitive(&pl, &left, -1) != JS_CONVERT_DONE) {
      VM_Fail(f, "Could not convert left-hand-side of add operator to a primitive");
    } else if (F_JS_ToPrimitive(&pr, &right, -1) != JS_CONVERT_DONE) {
      VM_Fail(f, "Could not convert right-hand-side of add operator to a primitive");
    } else if (KindOf(&pl) == KIND_STRING || KindOf(&pr) == KIND_STRING) {
      RValue a, b;
      MakeUndefined(&a);
      MakeUndefined(&b);
      if (JS_ToString(&a, &pl) == JS_CONVERT_DONE && JS_ToString(&b, &pr) == JS_CONVERT_DONE) {
        result.str = ConcatText(StringValueText(&a), StringValueText(&b));
        result.kind = KIND_STRING;
      }
      FreeValue(&a);
      FreeValue(&b);
    } else {
      double x = 0, y = 0;
      if (!VM_JsNumber(&pl, &x)) {
        VM_Fail(f, "Could not convert left-hand-side of add operator to a number");
      } else if (!VM_JsNumber(&pr, &y)) {
        VM_Fail(f, "Could not convert right-hand-side of add operator to a number");
      }
      MakeReal(&result, x + y);
    }
    FreeValue(&pl);
    FreeValue(&pr);
  }
  FreeValue(&left);
  FreeValue(&right);
  *slot = result;
  SetSize(f, slot, 16);
  return slot;
}

// ---------------------------------------------------------------------------
// conv

namespace {

enum ConvSrc { C_D, C_F, C_I, C_L, C_B, C_S, C_V, C_BAD };

void FormatNumber(RValue* out, const char* format, double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  MakeString(out, buffer);
}

}  // namespace

RValue* FastConvIntToVar(uint32_t, RValue* sp, const uint8_t*, VMFrame* f) {
  if (!Has(f, sp, 1)) return VM_Underflow(f, sp);
  const int32_t v = TakeInt(sp);
  sp->real = static_cast<double>(v);
  sp->kind = KIND_NUMBER;
  SetSize(f, sp, 16);
  return sp;
}

RValue* DoConv(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  if (!Has(f, sp, 1)) return VM_Underflow(f, sp);
  const int source = VM_Type1(w);
  const int target = VM_Type2(w);
  if (w & 0x300u) {
    RValue v;
    RValue* after = VM_TakeOne(f, sp, source, &v);
    RValue* slot = after - 1;
    if (KindOf(&v) == KIND_UNSET) {
      VM_Fail(f, "could not find lhs variable on conv");
      FreeValue(&v);
      MakeInt32(slot, 0);
      SetSize(f, slot, 4);
      return slot;
    }
    if (w & 0x100u) {
      const bool b = JS_ToBoolean(&v);
      FreeValue(&v);
      MakeInt32(slot, b ? 1 : 0);
      SetSize(f, slot, 4);
      return slot;
    }
    double x = 0;
    if (!VM_JsNumber(&v, &x)) VM_Fail(f, "DoConv - could not convert expr to a number");
    FreeValue(&v);
    MakeReal(slot, x);
    SetSize(f, slot, 16);
    return slot;
  }
  RValue* cell = sp;
  ConvSrc src = C_BAD;
  // Source values in C form.
  double d = 0;
  int32_t i = 0;
  int64_t l = 0;
  bool b = false;
  switch (source) {
    case VT_DOUBLE: src = C_D; d = cell->real; break;
    case VT_FLOAT: src = C_F; d = cell->real; break;
    case VT_INT: src = C_I; i = cell->i32; break;
    case VT_LONG: src = C_L; l = cell->i64; break;
    case VT_BOOL: src = C_B; b = cell->i32 != 0; break;
    case VT_STRING: src = C_S; break;
    case VT_VAR:
      switch (KindOf(cell)) {
        case KIND_NUMBER:
        case KIND_BOOL: src = C_D; d = cell->real; break;
        case KIND_STRING: src = C_S; break;
        case KIND_UNDEFINED:
        case KIND_NULL: src = C_B; b = cell->i32 != 0; break;
        case KIND_INT32: src = C_I; i = cell->i32; break;
        case KIND_INT64: src = C_L; l = cell->i64; break;
        case KIND_ARRAY: VM_Fail(f, "DoConv :1: illegal array use"); src = C_V; break;
        case KIND_PTR: VM_Fail(f, "DoConv :1: illegal pointer use"); src = C_V; break;
        case KIND_UNSET: VM_Fail(f, "DoConv :1: Could not find variable"); return sp;
        default: VM_Fail(f, "DoConv :1: Malformed variable"); src = C_V; break;
      }
      break;
    default:
      VM_Fail(f, "DoConv :: Execution Error");
      return sp;
  }
  RValue out;
  MakeReal(&out, 0.0);
  uint8_t size = ItemSize(target);
  const char* text = src == C_S ? StringValueText(cell) : nullptr;
  switch (target) {
    case VT_DOUBLE:
    case VT_FLOAT: {
      double v = 0;
      switch (src) {
        case C_D: v = d; break;
        case C_F: v = target == VT_DOUBLE ? static_cast<double>(TruncateToInt64(d)) : d; break;
        case C_I: v = i; break;
        case C_L: v = static_cast<double>(l); break;
        case C_B: v = b ? 1.0 : 0.0; break;
        case C_S: v = text != nullptr ? std::strtod(text, nullptr) : 0.0; break;
        default: v = ValueToReal(cell); break;
      }
      if (target == VT_FLOAT) v = static_cast<double>(static_cast<float>(v));
      MakeReal(&out, v);
      break;
    }
    case VT_INT:
    case VT_BOOL: {
      int32_t v = 0;
      if (target == VT_INT) {
        switch (src) {
          case C_D: case C_F: v = TruncateToInt32(d); break;
          case C_I: v = i; break;
          case C_L: v = static_cast<int32_t>(l); break;
          case C_B: v = b ? 1 : 0; break;
          case C_S: v = text != nullptr ? static_cast<int32_t>(std::strtol(text, nullptr, 10)) : 0; break;
          default: v = ValueToInt32(cell); break;
        }
      } else {
        switch (src) {
          case C_D: case C_F: v = d > 0.5 ? 1 : 0; break;
          case C_I: v = i > 0 ? 1 : 0; break;
          case C_L: v = l > 0 ? 1 : 0; break;
          case C_B: v = b ? 1 : 0; break;
          case C_S: v = text != nullptr && std::strcmp(text, "true") == 0 ? 1 : 0; break;
          default: v = ValueToBool(cell) ? 1 : 0; break;
        }
      }
      MakeInt32(&out, v);
      break;
    }
    case VT_LONG: {
      int64_t v = 0;
      switch (src) {
        case C_D: case C_F: v = TruncateToInt64(d); break;
        case C_I: v = i; break;
        case C_L: v = l; break;
        case C_B: v = b ? 1 : 0; break;
        case C_S: v = text != nullptr ? static_cast<int32_t>(std::strtol(text, nullptr, 10)) : 0; break;
        default: v = ValueToInt64(cell); break;
      }
      MakeInt64(&out, v);
      break;
    }
    case VT_VAR:
      switch (src) {
        case C_D: case C_F: case C_I: MakeReal(&out, src == C_I ? static_cast<double>(i) : d); break;
        case C_L: MakeInt64(&out, l); break;
        case C_B: MakeBool(&out, b); break;
        case C_S:
        case C_V:
          SetSize(f, cell, 16);
          return sp;  // the same value
        default: break;
      }
      break;
    case VT_STRING:
      switch (src) {
        case C_D: case C_F: FormatNumber(&out, "%g", d); break;
        case C_I: {
          char buffer[32];
          std::snprintf(buffer, sizeof buffer, "%d", i);
          MakeString(&out, buffer);
          break;
        }
        case C_L: {
          char buffer[32];
          std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(l));
          MakeString(&out, buffer);
          break;
        }
        case C_B: MakeString(&out, b ? "true" : "false"); break;
        case C_S:
          SetSize(f, cell, 4);
          return sp;  // the same reference
        default: {
          char* t = ValueToText(cell);
          MakeString(&out, t != nullptr ? t : "");
          Code_MemFree(t);
          break;
        }
      }
      break;
    default:
      VM_Fail(f, "DoConv :: Execution Error");
      return sp;
  }
  Consume(cell);
  *cell = out;
  SetSize(f, cell, size);
  return sp;
}

// ---------------------------------------------------------------------------
// set

namespace {

enum SetEff { S_D, S_I, S_L, S_B, S_S, S_U, S_BAD };

SetEff SetResolve(VMFrame* f, const RValue* cell, int type, bool right) {
  switch (type) {
    case VT_DOUBLE:
    case VT_FLOAT: return S_D;
    case VT_INT: return S_I;
    case VT_LONG: return S_L;
    case VT_BOOL: return S_B;
    case VT_STRING: return S_S;
    case VT_VAR: break;
    default: return S_BAD;
  }
  switch (KindOf(cell)) {
    case KIND_NUMBER:
    case KIND_BOOL: return S_D;
    case KIND_STRING: return S_S;
    case KIND_INT32: return S_I;
    case KIND_INT64:
    case KIND_ARRAY:
    case KIND_PTR:
    case KIND_OBJECT: return S_L;  // pointers compare by their 64-bit value
    case KIND_UNDEFINED: return S_U;
    default:
      VM_Fail(f, right ? "DoSet :1: Malformed variable" : "DoSet :2: Malformed variable");
      return S_BAD;
  }
}

inline long double SetNumber(const RValue* c, SetEff e) {
  switch (e) {
    case S_D: return c->real;
    case S_I:
    case S_B: return c->i32;
    case S_L: return static_cast<long double>(c->i64);
    default: return 0;
  }
}

bool Compare(int kind, long double d, long double e) {
  switch (kind) {
    case 1: return d < -e;
    case 2: return d <= e;
    case 3: return -e <= d && d <= e;
    case 4: return d < -e || d > e;
    case 5: return d >= -e;
    case 6: return d > e;
    default: return false;
  }
}

// The relational comparison: 1 true, 0 false, -1 undefined (a NaN).
int Relational(const RValue* x, const RValue* y, bool leftFirst) {
  RValue out;
  MakeUndefined(&out);
  JS_RelationalCompare(&out, x, y, leftFirst);
  const int r = KindOf(&out) == KIND_UNDEFINED ? -1 : (out.real != 0.0 ? 1 : 0);
  FreeValue(&out);
  return r;
}

bool JsCompare(VMFrame* f, int kind, const RValue* left, const RValue* right) {
  switch (kind) {
    case 7: return Relational(left, right, true) == 1;
    case 8: return Relational(right, left, false) == 1;
    case 9: return Relational(right, left, false) == 0;
    case 10: return Relational(left, right, true) == 0;
    case 11: {
      if (KindOf(right) != KIND_OBJECT || right->obj == nullptr) {
        VM_Fail(f, "right-hand side of in operator must be an object");
        return false;
      }
      RValue name;
      MakeUndefined(&name);
      if (JS_ToString(&name, left) != JS_CONVERT_DONE) {
        FreeValue(&name);
        VM_Fail(f, "could not convert left-hand side of in operator to a string");
        return false;
      }
      bool found = false;
      for (TWObjectBase* o = right->obj; o != nullptr && !found; o = o->prototype) found = o->HasProperty(StringValueText(&name));
      FreeValue(&name);
      return found;
    }
    case 12:
    case 13: {
      RValue out;
      MakeReal(&out, 0.0);
      JS_EqualityCompare(&out, left, right);
      const bool equal = out.real != 0.0;
      return kind == 12 ? equal : !equal;
    }
    case 14: return JS_StrictEquals(left, right);
    case 15: return !JS_StrictEquals(left, right);
    default: return false;
  }
}

}  // namespace

RValue* DoSet(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  const int kind = static_cast<int>((w >> 8) & 0xF);
  if (kind >= 7) {
    if (!Has(f, sp, 2)) return VM_Underflow(f, sp);
    RValue left, right;
    RValue* slot = VM_TakeTwo(f, sp, w, &left, &right) - 1;
    bool result = false;
    if (KindOf(&left) == KIND_UNSET || KindOf(&right) == KIND_UNSET) {
      const bool l = KindOf(&left) == KIND_UNSET;
      if (kind == 12 || kind == 13)
        VM_Fail(f, l ? "could not find variable before comparison" : "could not find variable after comparison");
      else if (kind == 14 || kind == 15)
        VM_Fail(f, l ? "could not find variable before '==='/'!=='" : "could not find variable after '==='/'!=='");
      else if (kind == 11)
        VM_Fail(f, l ? "could not find variable before 'in'" : "could not find variable after 'in'");
      else
        VM_Fail(f, l ? "could not find variable before comparison" : "could not find variable after comparison");
    } else {
      result = JsCompare(f, kind, &left, &right);
    }
    FreeValue(&left);
    FreeValue(&right);
    MakeInt32(slot, result ? 1 : 0);
    SetSize(f, slot, 4);
    return slot;
  }
  if (!Has(f, sp, 2)) return VM_Underflow(f, sp);
  RValue* right = sp;
  RValue* left = sp + 1;
  bool result = false;
  // The common case first: two numbers.
  if ((right->kind | left->kind) == KIND_NUMBER && VM_Type1(w) == VT_VAR && VM_Type2(w) == VT_VAR) {
    result = Compare(kind, static_cast<long double>(left->real - right->real), MathEpsilon());
  } else {
    const SetEff r = SetResolve(f, right, VM_Type1(w), true);
    const SetEff l = f->abort ? S_BAD : SetResolve(f, left, VM_Type2(w), false);
    const long double e = MathEpsilon();
    auto is = [&](SetEff a, SetEff b) { return (l == a && r == b) || (l == b && r == a); };
    auto plain = [](SetEff x) { return x == S_D || x == S_I; };
    if ((plain(l) && plain(r)) || is(S_B, S_I) || (l == S_B && r == S_B)) {
      result = Compare(kind, static_cast<long double>(static_cast<double>(SetNumber(left, l)) -
                                                      static_cast<double>(SetNumber(right, r))),
                       e);
    } else if (is(S_D, S_L)) {
      result = Compare(kind, SetNumber(left, l) - SetNumber(right, r), e);
    } else if ((l == S_I || l == S_L) && (r == S_I || r == S_L)) {
      const __int128 a = l == S_I ? left->i32 : left->i64;
      const __int128 b = r == S_I ? right->i32 : right->i64;
      result = Compare(kind, static_cast<long double>(a - b), e);
    } else if (is(S_D, S_B)) {
      const double diff = static_cast<double>(SetNumber(left, l)) - static_cast<double>(SetNumber(right, r));
      result = Compare(kind, TruncateToInt32(diff), e);
    } else if (is(S_B, S_S)) {
      const long double a = l == S_B ? left->i32 : (left->str != nullptr ? 1 : 0);
      const long double b = r == S_B ? right->i32 : (right->str != nullptr ? 1 : 0);
      result = Compare(kind, a - b, e);
    } else if (l == S_S && r == S_S) {
      RValue a, b;
      a.str = KindOf(left) == KIND_STRING ? left->str : nullptr;
      a.flags = 0;
      a.kind = KIND_STRING;
      b.str = KindOf(right) == KIND_STRING ? right->str : nullptr;
      b.flags = 0;
      b.kind = KIND_STRING;
      result = Compare(kind, CompareValues(&a, &b, 0.0), 0.5L);
    } else if (l == S_U && r == S_U) {
      result = Compare(kind, static_cast<long double>(left->i32) - right->i32, e);
    } else {
      result = kind == 4;
    }
  }
  Consume(right);
  Consume(left);
  MakeInt32(left, result ? 1 : 0);
  SetSize(f, left, 4);
  return left;
}

}  // namespace kv
