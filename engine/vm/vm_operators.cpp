// The arithmetic, bitwise, shift and unary operators of the bytecode. The
// integer arithmetic and string concatenation are the compiled-code
// operators' own (engine/core/int_arith.h, ConcatText), the comparison
// epsilon is the one math_set_epsilon sets.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/int_arith.h"
#include "engine/core/operators.h"
#include "engine/objects/type_conversions.h"
#include "engine/vm/vm_internal.h"
#include "engine/vm/vm_operator_support.h"

namespace kv {

namespace {

// Operand texts of one operator, right (":1:") then left (":2:"); null for
// a case the operator accepts (strings for add and mul).
struct OperatorTexts {
  const char* right[6];  // string value, array, pointer, undefined, other kind, static string
  const char* left[6];
  const char* noPairing;
};

#define KV_SIDE(op, n, str, st)                                                                         \
  { str, op " :" n ": illegal array use", op " :" n ": illegal pointer use", op " :" n ": undefined value", \
    op " :" n ": Malformed variable", st }

const OperatorTexts kAddTexts = {KV_SIDE("DoAdd", "1", nullptr, nullptr), KV_SIDE("DoAdd", "2", nullptr, nullptr),
                                 "DoAdd :: Execution Error"};
const OperatorTexts kSubTexts = {
    KV_SIDE("DoSub", "1", "DoSub :: Execution Engine - Cannot operate on string type",
            "DoSub :: Execution Engine - Cannot operate on string type"),
    KV_SIDE("DoSub", "2", "DoSub :: Execution Engine - Cannot operate on string type",
            "DoSub :: Execution Engine - Cannot operate on string type"),
    "DoSub:: Execution Error"};
const OperatorTexts kMulTexts = {
    {nullptr, "illegal array use", "illegal pointer use", "undefined value", "Variable is malformed", nullptr},
    {nullptr, "Variable is malformed", "illegal pointer use", "undefined value", "Variable is malformed", nullptr},
    "DoMul :: Execution Error"};
const OperatorTexts kDivTexts = {
    KV_SIDE("DoDiv", "1", "DoDiv :1: Execution Engine - Cannot operate on string type",
            "DoDiv :: Execution Engine - Cannot operate on string type"),
    KV_SIDE("DoDiv", "2", "DoDiv :: Execution Engine - Cannot operate on string type",
            "DoDiv :: Execution Engine - Cannot operate on string type"),
    "DoDiv :: Execution Error"};
const OperatorTexts kRemTexts = {
    KV_SIDE("DoRem", "1", "DoRem :1: Execution Engine - Cannot operate on string type",
            "DoRem :: Execution Engine - Cannot operate on string type"),
    KV_SIDE("DoRem", "2", "DoRem :: Execution Engine - Cannot operate on string type",
            "DoRem :: Execution Engine - Cannot operate on string type"),
    "DoRem :: Execution Error"};
const OperatorTexts kModTexts = {
    KV_SIDE("DoMod", "1", "DoMod :1: Execution Engine - Cannot operate on string type",
            "DoMod :: Execution Engine - Cannot operate on string type"),
    KV_SIDE("DoMod", "2", "DoMod :: Execution Engine - Cannot operate on string type",
            "DoMod :: Execution Engine - Cannot operate on string type"),
    "DoMod :: Execution Error"};
const OperatorTexts kAndTexts = {
    KV_SIDE("DoAnd", "1", "DoAnd :1: Execution Engine - Cannot operate on string type",
            "DoAnd :: Execution Engine - Cannot operate on string type"),
    KV_SIDE("DoAnd", "2", "DoAnd :2: Execution Engine - Cannot operate on string type",
            "DoAnd :: Execution Engine - Cannot operate on string type"),
    "DoAnd :: Execution Error"};
const OperatorTexts kOrTexts = {
    KV_SIDE("DoOr", "1", "DoOr :1: Execution Engine - Cannot operate on string type",
            "DoOr :: Execution Engine - Cannot operate on string type"),
    KV_SIDE("DoOr", "2", "DoOr :2: Execution Engine - Cannot operate on string type",
            "DoOr :2: Execution Engine - Cannot operate on string type"),
    "DoOr :: Execution Error"};
const OperatorTexts kXorTexts = {
    KV_SIDE("DoXor", "1", "DoXor :1: Execution Engine - Cannot operate on string type",
            "DoXor :1: Execution Engine - Cannot operate on string type"),
    KV_SIDE("DoXor", "2", "DoXor :2: Execution Engine - Cannot operate on string type",
            "DoXor :2: Execution Engine - Cannot operate on string type"),
    "DoXor :: Execution Error"};
const OperatorTexts kShlTexts = {
    {"DoShl :: Execution Engine - Cannot operate on string type", "DoShl :: illegal array use",
     "DoShl :: illegal pointer use", "DoShl :: undefined value", "DoShl :: Malformed variable",
     "DoShl :: Execution Engine - Cannot operate on string type"},
    KV_SIDE("DoShl", "2", "DoShl :2: Execution Engine - Cannot operate on string type",
            "DoShl :2: Execution Engine - Cannot operate on string type"),
    "DoShl :: Execution Error"};
const OperatorTexts kShrTexts = {
    KV_SIDE("DoShr", "1", "DoShr :1: Execution Engine - Cannot operate on string type",
            "DoShr :1: Execution Engine - Cannot operate on string type"),
    KV_SIDE("DoShr", "2", "DoShr :2: Execution Engine - Cannot operate on string type",
            "DoShr :2: Execution Engine - Cannot operate on string type"),
    "DoShr :: Execution Error"};
#undef KV_SIDE

// The effective type of an operand; E_BAD after an operand error.
enum Eff { E_D, E_I, E_L, E_S, E_B, E_BAD };

Eff Resolve(VMFrame* f, const RValue* cell, int staticType, const char* const texts[6], bool stringsAccepted) {
  switch (staticType) {
    case VT_DOUBLE:
    case VT_FLOAT:
      return E_D;
    case VT_INT:
      return E_I;
    case VT_LONG:
      return E_L;
    case VT_BOOL:
      return E_B;
    case VT_STRING:
      if (stringsAccepted) return E_S;
      VM_Fail(f, "%s", texts[5]);
      return E_BAD;
    case VT_VAR:
      break;
    default:
      return E_BAD;
  }
  switch (KindOf(cell)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      return E_D;
    case KIND_INT32:
      return E_I;
    case KIND_INT64:
      return E_L;
    case KIND_STRING:
      if (stringsAccepted) return E_S;
      VM_Fail(f, "%s", texts[0]);
      return E_BAD;
    case KIND_ARRAY:
      VM_Fail(f, "%s", texts[1]);
      return E_BAD;
    case KIND_PTR:
      VM_Fail(f, "%s", texts[2]);
      return E_BAD;
    case KIND_UNDEFINED:
      VM_Fail(f, "%s", texts[3]);
      return E_BAD;
    default:
      VM_Fail(f, "%s", texts[4]);
      return E_BAD;
  }
}

// The result cell's size in the bytecode layout, by the static type byte.
uint8_t ResultSize(uint32_t w, bool stringPair, bool boolPair) {
  const int t1 = VM_Type1(w), t2 = VM_Type2(w);
  if (t1 == VT_VAR || t2 == VT_VAR) return 16;
  if (t1 == VT_INT && t2 == VT_INT) return 4;
  if (stringPair && t1 == VT_STRING && t2 == VT_STRING) return 4;
  if (boolPair && t1 == VT_BOOL && t2 == VT_BOOL) return 4;
  return 8;
}

inline double Real(const RValue* c, Eff e) {
  switch (e) {
    case E_D: return c->real;
    case E_I: return static_cast<double>(c->i32);
    case E_L: return static_cast<double>(c->i64);
    default: return 0.0;
  }
}
inline int64_t Long(const RValue* c, Eff e) {
  switch (e) {
    case E_D: return TruncateToInt64(c->real);
    case E_I: return c->i32;
    case E_L: return c->i64;
    case E_B: return c->i32;
    default: return 0;
  }
}

enum ArithOp { A_ADD, A_SUB, A_MUL, A_DIV, A_REM, A_MOD };

// The binary operator frame: takes both operands, computes, writes one
// result cell. Returns the new sp.
struct Binary {
  VMFrame* f;
  uint32_t w;
  RValue* right;
  RValue* left;
  Eff er, el;
  RValue* Finish(RValue* result, uint8_t size) {
    // Both operand cells are consumed; the result takes the left one's place.
    Consume(right);
    Consume(left);
    *left = *result;
    SetSize(f, left, size);
    return left;
  }
};

inline bool IsDouble(Eff a, Eff b) { return a == E_D || b == E_D; }

RValue* Arith(ArithOp op, const OperatorTexts& texts, uint32_t w, RValue* sp, VMFrame* f) {
  if (!Has(f, sp, 2)) return VM_Underflow(f, sp);
  Binary b{f, w, sp, sp + 1, E_BAD, E_BAD};
  const bool strings = op == A_ADD || op == A_MUL;
  b.er = Resolve(f, b.right, VM_Type1(w), texts.right, strings);
  if (f->abort) {  // the right operand goes; the left one stands for the result
    Consume(sp);
    return sp + 1;
  }
  b.el = Resolve(f, b.left, VM_Type2(w), texts.left, strings);
  if (f->abort) {  // the right operand goes; the left one stands for the result
    Consume(sp);
    return sp + 1;
  }
  const Eff l = b.el, r = b.er;
  RValue result;
  MakeReal(&result, 0.0);
  const uint8_t size = ResultSize(w, op == A_ADD || op == A_MUL, false);
  auto fail = [&](const char* text) {
    VM_Fail(f, "%s", text);
    return b.Finish(&result, size);
  };
  const bool numeric = (l == E_D || l == E_I || l == E_L) && (r == E_D || r == E_I || r == E_L);
  if (op == A_ADD && l == E_S && r == E_S) {
    result.str = ConcatText(StringValueText(b.left), StringValueText(b.right));
    result.kind = KIND_STRING;
    return b.Finish(&result, size);
  }
  if (op == A_MUL && (l == E_D || l == E_I) && r == E_S) {
    const int32_t n = l == E_D ? TruncateToInt32(b.left->real) : b.left->i32;
    result.str = VM_RepeatText(StringValueText(b.right), n);
    result.kind = KIND_STRING;
    return b.Finish(&result, size);
  }
  if (!numeric) return fail(texts.noPairing);
  const double a = Real(b.left, l), c = Real(b.right, r);
  switch (op) {
    case A_ADD:
    case A_SUB:
    case A_MUL:
      if (IsDouble(l, r)) {
        MakeReal(&result, op == A_ADD ? a + c : op == A_SUB ? a - c : a * c);
      } else if (l == E_I && r == E_I) {
        const int32_t x = b.left->i32, y = b.right->i32;
        MakeInt32(&result, op == A_ADD ? Add32(x, y) : op == A_SUB ? Sub32(x, y) : Mul32(x, y));
      } else {
        const int64_t x = Long(b.left, l), y = Long(b.right, r);
        MakeInt64(&result, op == A_ADD ? Add64(x, y) : op == A_SUB ? Sub64(x, y) : Mul64(x, y));
      }
      break;
    case A_DIV:
      if (IsDouble(l, r)) {
        MakeReal(&result, a / c);
      } else if (l == E_I && r == E_I) {
        if (b.right->i32 == 0) return fail("DoDiv :: Divide by zero");
        MakeInt32(&result, Div32(b.left->i32, b.right->i32));
      } else {
        const int64_t y = Long(b.right, r);
        if (y == 0) return fail("DoDiv :: Divide by zero");
        MakeInt64(&result, Div64(Long(b.left, l), y));
      }
      break;
    case A_REM: {
      // Integer division of the truncated operands.
      if (l == E_I && r == E_D) {
        const int32_t y = TruncateToInt32(c);
        if (y == 0) return fail("DoRem :: Divide by zero");
        MakeReal(&result, static_cast<double>(Div32(b.left->i32, y)));
      } else if (l == E_I && r == E_I) {
        if (b.right->i32 == 0) return fail("DoRem :: Divide by zero");
        MakeInt32(&result, Div32(b.left->i32, b.right->i32));
      } else {
        const int64_t y = Long(b.right, r);
        if (y == 0) return fail("DoRem :: Divide by zero");
        const int64_t q = Div64(Long(b.left, l), y);
        if (l == E_D || r == E_D)
          MakeReal(&result, static_cast<double>(q));
        else
          MakeInt64(&result, q);
      }
      break;
    }
    case A_MOD:
      if (IsDouble(l, r)) {
        if (r == E_D ? std::fabs(c) < 1e-10 : Long(b.right, r) == 0) return fail("DoMod :: Divide by zero");
        MakeReal(&result, std::fmod(a, c));
      } else if (l == E_I && r == E_I) {
        if (b.right->i32 == 0) return fail("DoMod :: Divide by zero");
        MakeInt32(&result, Rem32(b.left->i32, b.right->i32));
      } else {
        const int64_t y = Long(b.right, r);
        if (y == 0) return fail("DoMod :: Divide by zero");
        MakeInt64(&result, Rem64(Long(b.left, l), y));
      }
      break;
  }
  return b.Finish(&result, size);
}

// Object-language arithmetic: both operands as numbers.
RValue* JsArith(ArithOp op, uint32_t w, RValue* sp, VMFrame* f, const char* lhsMissing, const char* rhsMissing,
                const char* lhsBad, const char* rhsBad) {
  if (!Has(f, sp, 2)) return VM_Underflow(f, sp);
  RValue right, left;
  RValue* slot = VM_TakeTwo(f, sp, w, &left, &right) - 1;
  double x = 0, y = 0;
  if (KindOf(&left) == KIND_UNSET) {
    VM_Fail(f, "%s", lhsMissing);
  } else if (KindOf(&right) == KIND_UNSET) {
    VM_Fail(f, "%s", rhsMissing);
  } else if (!VM_JsNumber(&left, &x)) {
    VM_Fail(f, "%s", lhsBad);
  } else if (!VM_JsNumber(&right, &y)) {
    VM_Fail(f, "%s", rhsBad);
  }
  FreeValue(&left);
  FreeValue(&right);
  double r = 0;
  switch (op) {
    case A_ADD: r = x + y; break;
    case A_SUB: r = x - y; break;
    case A_MUL: r = x * y; break;
    case A_DIV: r = x / y; break;
    default: r = VM_JsRemainder(x, y); break;
  }
  MakeReal(slot, r);
  SetSize(f, slot, 16);
  return slot;
}

// The common cases of add, sub, mul and div without any conversion: two
// numbers (typed .d or .v), or a number and an int32 on the right (x + 1).
// Returns null when the operands are anything else.
template <ArithOp kOp>
inline RValue* FastNumbers(uint32_t w, RValue* sp, VMFrame* f) {
  const int t1 = VM_Type1(w), t2 = VM_Type2(w);
  if (!((t2 == VT_VAR || t2 == VT_DOUBLE) && (t1 == VT_VAR || t1 == VT_DOUBLE || t1 == VT_INT)) || !Has(f, sp, 2))
    return nullptr;
  RValue* right = sp;
  RValue* left = sp + 1;
  if (left->kind != KIND_NUMBER) return nullptr;
  double c;
  if (right->kind == KIND_NUMBER && t1 != VT_INT) {
    c = right->real;
  } else if (right->kind == KIND_INT32 && t1 == VT_INT) {
    c = right->i32;
  } else {
    return nullptr;
  }
  const double a = left->real;
  left->real = kOp == A_ADD ? a + c : kOp == A_SUB ? a - c : kOp == A_MUL ? a * c : a / c;
  left->flags = 0;
  SetSize(f, left, (t1 == VT_VAR || t2 == VT_VAR) ? 16 : 8);
  return left;
}

}  // namespace

RValue* DoAdd(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  const int mode = VM_Mode(w);
  if (mode == 1) return VM_JsAdd(w, sp, f);
  if (mode == 2)
    return JsArith(A_ADD, w, sp, f, "could not find variable before '+'", "could not find variable after '+'",
                   "Could not convert left-hand-side of add operator to a number # 2",
                   "Could not convert right-hand-side of add operator to a number # 2");
  if (RValue* r = FastNumbers<A_ADD>(w, sp, f)) return r;
  return Arith(A_ADD, kAddTexts, w, sp, f);
}

RValue* DoSub(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  if (VM_Mode(w) == 1)
    return JsArith(A_SUB, w, sp, f, "could not find variable before '-'", "could not find variable after '-'",
                   "Could not convert left-hand-side of subtraction operator to a number",
                   "Could not convert right-hand-side of subtraction operator to a number");
  if (RValue* r = FastNumbers<A_SUB>(w, sp, f)) return r;
  return Arith(A_SUB, kSubTexts, w, sp, f);
}

RValue* DoMul(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  if (VM_Mode(w) == 1)
    return JsArith(A_MUL, w, sp, f, "could not find lhs variable on multiply", "could not find lhs variable on multiply",
                   "Could not convert left-hand-side of '*' operator to a number",
                   "Could not convert right-hand-side of '*' operator to a number");
  if (RValue* r = FastNumbers<A_MUL>(w, sp, f)) return r;
  return Arith(A_MUL, kMulTexts, w, sp, f);
}

RValue* DoDiv(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  if (VM_Mode(w) == 1)
    return JsArith(A_DIV, w, sp, f, "could not find lhs variable on div", "could not find lhs variable on div",
                   "Could not convert left-hand-side of '/' operator to a number",
                   "Could not convert right-hand-side of '/' operator to a number");
  if (RValue* r = FastNumbers<A_DIV>(w, sp, f)) return r;
  return Arith(A_DIV, kDivTexts, w, sp, f);
}

RValue* DoRem(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) { return Arith(A_REM, kRemTexts, w, sp, f); }

RValue* DoMod(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  if (VM_Mode(w) == 1)
    return JsArith(A_MOD, w, sp, f, "could not find lhs variable on mod", "could not find lhs variable on mod",
                   "Could not convert left-hand-side of '%' operator to a number",
                   "Could not convert right-hand-side of '%' operator to a number");
  return Arith(A_MOD, kModTexts, w, sp, f);
}

// ---------------------------------------------------------------------------
// Bitwise operators and shifts.

namespace {

enum BitOp { B_AND, B_OR, B_XOR, B_SHL, B_SHR };

int64_t Shift64(BitOp op, int64_t v, int64_t count) {
  const uint64_t c = static_cast<uint64_t>(count) & 0xFF;
  if (op == B_SHL) return c >= 64 ? 0 : Wrap64(static_cast<uint64_t>(v) << c);
  return c >= 64 ? (v < 0 ? -1 : 0) : (v >> c);
}

RValue* Bitwise(BitOp op, const OperatorTexts& texts, uint32_t w, RValue* sp, VMFrame* f) {
  if (!Has(f, sp, 2)) return VM_Underflow(f, sp);
  Binary b{f, w, sp, sp + 1, E_BAD, E_BAD};
  b.er = Resolve(f, b.right, VM_Type1(w), texts.right, false);
  if (f->abort) {  // the right operand goes; the left one stands for the result
    Consume(sp);
    return sp + 1;
  }
  b.el = Resolve(f, b.left, VM_Type2(w), texts.left, false);
  if (f->abort) {  // the right operand goes; the left one stands for the result
    Consume(sp);
    return sp + 1;
  }
  const Eff l = b.el, r = b.er;
  RValue result;
  MakeReal(&result, 0.0);
  const bool logic = op == B_AND || op == B_OR || op == B_XOR;
  const uint8_t size = ResultSize(w, false, logic || op == B_SHL || op == B_SHR);
  const bool unsignedForm = (w & 0x8000u) != 0;
  auto fail = [&]() {
    VM_Fail(f, "%s", texts.noPairing);
    return b.Finish(&result, size);
  };
  if (logic) {
    if (l == E_B && r == E_B) {
      const bool x = b.left->i32 != 0, y = b.right->i32 != 0;
      const bool v = op == B_AND ? (x && y) : op == B_OR ? (x || y) : (x != y);
      if (size == 16) MakeBool(&result, v); else MakeInt32(&result, v ? 1 : 0);
      return b.Finish(&result, size);
    }
    auto apply = [&](int64_t x, int64_t y) { return op == B_AND ? (x & y) : op == B_OR ? (x | y) : (x ^ y); };
    if ((l == E_D && r == E_B) || (l == E_B && r == E_D)) {
      if (op == B_XOR) return fail();
      const RValue* boolCell = l == E_B ? b.left : b.right;
      const RValue* numCell = l == E_B ? b.right : b.left;
      const int64_t boolBits = op == B_OR ? (boolCell->i32 == 1 ? 1 : 0) : boolCell->i32;
      MakeReal(&result, static_cast<double>(apply(TruncateToInt64(numCell->real), boolBits)));
      return b.Finish(&result, size);
    }
    if (l == E_B || r == E_B) return fail();
    if (l == E_D || r == E_D) {
      MakeReal(&result, static_cast<double>(apply(Long(b.left, l), Long(b.right, r))));
    } else if (l == E_I && r == E_I) {
      MakeInt32(&result, static_cast<int32_t>(apply(b.left->i32, b.right->i32)));
    } else {
      MakeInt64(&result, apply(Long(b.left, l), Long(b.right, r)));
    }
    return b.Finish(&result, size);
  }
  // Shifts: left shifted by right.
  if (l == E_B || r == E_B) return fail();
  if (l == E_D) {
    int64_t v = Shift64(op, TruncateToInt64(b.left->real), Long(b.right, r));
    if (op == B_SHR && unsignedForm) v &= INT64_MAX;
    MakeReal(&result, static_cast<double>(static_cast<uint64_t>(v)));
  } else if (l == E_I && r == E_I) {
    const uint32_t c = static_cast<uint32_t>(b.right->i32) & 31u;
    int32_t v = op == B_SHL ? Wrap32(static_cast<uint32_t>(b.left->i32) << c) : (b.left->i32 >> c);
    if (op == B_SHR && unsignedForm) v &= INT32_MAX;
    MakeInt32(&result, v);
  } else if (l == E_I && r == E_D) {
    const uint32_t c = static_cast<uint32_t>(TruncateToInt32(b.right->real)) & 31u;
    int32_t v = op == B_SHL ? Wrap32(static_cast<uint32_t>(b.left->i32) << c) : (b.left->i32 >> c);
    if (op == B_SHR && unsignedForm) v &= INT32_MAX;
    if (op == B_SHR)
      MakeReal(&result, static_cast<double>(static_cast<uint32_t>(v)));
    else
      MakeReal(&result, static_cast<double>(v));
  } else if ((l == E_I && r == E_L) || (l == E_L && (r == E_I || r == E_L))) {
    int64_t v = Shift64(op, Long(b.left, l), Long(b.right, r));
    if (op == B_SHR && unsignedForm) v &= INT64_MAX;
    MakeInt64(&result, v);
  } else {
    return fail();
  }
  return b.Finish(&result, size);
}

RValue* JsBitwise(BitOp op, uint32_t w, RValue* sp, VMFrame* f, const char* sym, const char* lhsBad,
                  const char* rhsBad) {
  if (!Has(f, sp, 2)) return VM_Underflow(f, sp);
  RValue right, left;
  RValue* slot = VM_TakeTwo(f, sp, w, &left, &right) - 1;
  RValue x, y;
  MakeReal(&x, 0);
  MakeReal(&y, 0);
  const bool logical = op == B_SHR && (w & 0x8000u) != 0;
  char missing[64];
  if (KindOf(&left) == KIND_UNSET) {
    std::snprintf(missing, sizeof missing, "could not find variable before '%s'", sym);
    VM_Fail(f, "%s", missing);
  } else if (KindOf(&right) == KIND_UNSET) {
    std::snprintf(missing, sizeof missing, "could not find variable after '%s'", sym);
    VM_Fail(f, "%s", missing);
  } else if ((logical ? JsToUint32(&x, &left) : JsToInt32(&x, &left)) != JS_CONVERT_DONE) {
    VM_Fail(f, "%s", lhsBad);
  } else if ((op == B_SHR || logical ? JsToUint32(&y, &right) : JsToInt32(&y, &right)) != JS_CONVERT_DONE) {
    VM_Fail(f, "%s", rhsBad);
  }
  FreeValue(&left);
  FreeValue(&right);
  const int64_t a = static_cast<int64_t>(x.real), c = static_cast<int64_t>(y.real);
  double r = 0;
  switch (op) {
    case B_AND: r = static_cast<int32_t>(a & c); break;
    case B_OR: r = static_cast<int32_t>(a | c); break;
    case B_XOR: r = static_cast<int32_t>(a ^ c); break;
    case B_SHL: r = Wrap32(static_cast<uint32_t>(a) << (c & 31)); break;
    case B_SHR:
      r = logical ? static_cast<double>(static_cast<uint32_t>(a) >> (c & 31))
                  : static_cast<double>(static_cast<int32_t>(a) >> (c & 31));
      break;
  }
  MakeReal(slot, r);
  SetSize(f, slot, 16);
  return slot;
}

}  // namespace

RValue* DoAnd(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  if (VM_Mode(w) != 0)
    return JsBitwise(B_AND, w, sp, f, "&", "Could not convert left-hand-side of '&' operator to a number",
                     "Could not convert right-hand-side of '&' operator to a number");
  return Bitwise(B_AND, kAndTexts, w, sp, f);
}
RValue* DoOr(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  if (VM_Mode(w) != 0)
    return JsBitwise(B_OR, w, sp, f, "|", "DoOr - could not convert lhs expr to a number",
                     "DoOr - could not convert rhs expr to a number");
  return Bitwise(B_OR, kOrTexts, w, sp, f);
}
RValue* DoXor(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  if (VM_Mode(w) != 0)
    return JsBitwise(B_XOR, w, sp, f, "^", "DoXor - could not convert lhs expr to a number",
                     "DoXor - could not convert rhs expr to a number");
  return Bitwise(B_XOR, kXorTexts, w, sp, f);
}
RValue* DoShl(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  if (VM_Mode(w) != 0)
    return JsBitwise(B_SHL, w, sp, f, "<<", "Could not convert left-hand-side of '<<' operator to a number",
                     "Could not convert right-hand-side of '<<' operator to a number");
  return Bitwise(B_SHL, kShlTexts, w, sp, f);
}
RValue* DoShr(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  if (VM_Mode(w) != 0)
    return JsBitwise(B_SHR, w, sp, f, ">>", "Could not convert left-hand-side of '>>' operator to a number",
                     "Could not convert right-hand-side of '>>' operator to a number");
  return Bitwise(B_SHR, kShrTexts, w, sp, f);
}

// ---------------------------------------------------------------------------
// Unary operators (in place).

RValue* DoNeg(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  if (!Has(f, sp, 1)) return VM_Underflow(f, sp);
  const int mode = VM_Mode(w);
  if (mode == 1 || mode == 2) {
    RValue v;
    sp = VM_TakeOne(f, sp, VM_Type1(w), &v) - 1;
    double x = 0;
    if (KindOf(&v) == KIND_UNSET) {
      VM_Fail(f, "%s", mode == 1 ? "could not find lhs variable in unary-" : "could not find lhs variable in unary - #2");
    } else if (!VM_JsNumber(&v, &x)) {
      VM_Fail(f, "Unary - could not convert expr to a number");
    }
    FreeValue(&v);
    MakeReal(sp, mode == 1 ? (std::isnan(x) ? JsNaN() : -x) : x);
    SetSize(f, sp, 16);
    return sp;
  }
  // Typed items are rewritten whole (kind included), so a cell that held
  // something else never keeps a kind that does not match its payload.
  const int t = VM_Type1(w);
  switch (t) {
    case VT_DOUBLE:
    case VT_FLOAT: {
      const double v = sp->real;
      Consume(sp);
      MakeReal(sp, -v);
      return sp;
    }
    case VT_INT:
    case VT_BOOL: {
      const int32_t v = sp->i32;
      Consume(sp);
      MakeInt32(sp, Neg32(v));
      return sp;
    }
    case VT_LONG: {
      const int64_t v = sp->i64;
      Consume(sp);
      MakeInt64(sp, Neg64(v));
      return sp;
    }
    case VT_STRING:
      VM_Fail(f, "DoNeg :: Execution Engine - Cannot operate on string type");
      return sp;
    case VT_VAR:
      break;
    default:
      return sp;
  }
  switch (KindOf(sp)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      sp->real = -sp->real;
      break;
    case KIND_INT32:
      sp->i32 = Neg32(sp->i32);
      break;
    case KIND_INT64:
      sp->i64 = Neg64(sp->i64);
      break;
    case KIND_STRING:
      VM_Fail(f, "DoNeg :1: Execution Engine - Cannot operate on string type");
      break;
    case KIND_ARRAY:
      VM_Fail(f, "DoNeg :1: illegal array use");
      break;
    case KIND_PTR:
      VM_Fail(f, "DoNeg :1: illegal pointer use");
      break;
    case KIND_UNDEFINED:
      VM_Fail(f, "DoNeg :1: undefined value");
      break;
    default:
      VM_Fail(f, "DoNeg :1: Malformed variable");
      break;
  }
  return sp;
}

RValue* DoNot(uint32_t w, RValue* sp, const uint8_t*, VMFrame* f) {
  if (!Has(f, sp, 1)) return VM_Underflow(f, sp);
  const int mode = VM_Mode(w);
  if (mode == 1 || mode == 2) {
    RValue v;
    sp = VM_TakeOne(f, sp, VM_Type1(w), &v) - 1;
    if (KindOf(&v) == KIND_UNSET) {
      VM_Fail(f, "%s", mode == 1 ? "could not find lhs variable in logical not" : "could not find lhs variable in binary not");
      FreeValue(&v);
      MakeInt32(sp, 0);
      SetSize(f, sp, 4);
      return sp;
    }
    if (mode == 1) {
      const bool b = VM_JsTruth(&v);
      FreeValue(&v);
      MakeInt32(sp, b ? 0 : 1);
      SetSize(f, sp, 4);
      return sp;
    }
    RValue n;
    MakeReal(&n, 0);
    if (JsToInt32(&n, &v) != JS_CONVERT_DONE) VM_Fail(f, "Unary ~ could not convert expr to a number");
    FreeValue(&v);
    MakeReal(sp, static_cast<double>(~static_cast<int32_t>(n.real)));
    SetSize(f, sp, 16);
    return sp;
  }
  const int t = VM_Type1(w);
  switch (t) {
    case VT_BOOL: {
      const int32_t v = sp->i32;
      Consume(sp);
      MakeInt32(sp, v == 0 ? 1 : 0);
      return sp;
    }
    case VT_INT: {
      const int32_t v = sp->i32;
      Consume(sp);
      MakeInt32(sp, ~v);
      return sp;
    }
    case VT_LONG: {
      const int64_t v = sp->i64;
      Consume(sp);
      MakeInt64(sp, ~v);
      return sp;
    }
    case VT_FLOAT: {
      const double v = sp->real;
      Consume(sp);
      MakeReal(sp, static_cast<double>(static_cast<float>(~TruncateToInt32(static_cast<float>(v)))));
      return sp;
    }
    case VT_DOUBLE: {
      const double v = sp->real;
      Consume(sp);
      MakeReal(sp, static_cast<double>(~TruncateToInt64(v)));
      return sp;
    }
    case VT_STRING:
      VM_Fail(f, "DoNot :: Execution Engine - Cannot operate on string type");
      return sp;
    case VT_VAR:
      break;
    default:
      return sp;
  }
  switch (KindOf(sp)) {
    case KIND_NUMBER:
    case KIND_BOOL:
      sp->real = static_cast<double>(~TruncateToInt64(sp->real));
      break;
    case KIND_INT32:
      sp->i32 = ~sp->i32;
      break;
    case KIND_INT64:
      sp->i64 = ~sp->i64;
      break;
    case KIND_STRING:
      VM_Fail(f, "DoNot :: Execution Engine - Cannot operate on string type");
      break;
    case KIND_ARRAY:
      VM_Fail(f, "DoNot :: illegal array use");
      break;
    default:
      VM_Fail(f, "DoNot :: Malformed variable");
      break;
  }
  return sp;
}

}  // namespace kv
