#include "engine/core/args.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/builtin_function.h"
#include "engine/core/core_reset.h"
#include "engine/core/error.h"

namespace kv {
namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

void F_conv(RValue&, CInstance*, CInstance*, int, RValue*) {}

// Runs conversions as the built-in "conv_test", with fatal errors thrown.
class ArgsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Core_Reset();
    id_ = RegisterBuiltin("conv_test", F_conv, -1, 0);
    SetFatalErrorHook(&ThrowScriptErrorHook);
  }
  void TearDown() override { Core_Reset(); }
  BuiltinFunction* entry() { return Builtin_Entry(id_); }
  int id_ = -1;
};

RValue Real(double d) { RValue v; MakeReal(&v, d); return v; }
RValue Bool(bool b) { RValue v; MakeBool(&v, b); return v; }
RValue I32(int32_t i) { RValue v; MakeInt32(&v, i); return v; }
RValue I64(int64_t i) { RValue v; MakeInt64(&v, i); return v; }
RValue Undef() { RValue v; MakeUndefined(&v); return v; }
RValue Ptr(void* p) { RValue v; MakePointer(&v, p); return v; }
RValue Null() { RValue v; v.i64 = 0; v.flags = 0; v.kind = KIND_NULL; return v; }
RValue Unset() { RValue v; MakeUnset(&v); return v; }

// Strings are made in the test body and released there.
struct Str {
  explicit Str(const char* text) { MakeString(&v, text); }
  ~Str() { ClearValue(&v); }
  RValue v;
};

TEST_F(ArgsTest, IntegerConversionsTruncateTowardZero) {
  BuiltinCallScope scope(entry());
  struct Case {
    RValue arg;
    int32_t i32;
    uint32_t u32;
    int64_t i64;
  } cases[] = {
      {Real(3.99), 3, 3u, 3},
      {Real(-3.99), -3, 4294967293u, -3},
      {Real(kInf), 0, 0u, 0},
      {Real(-kInf), 0, 0u, 0},
      {Real(kNaN), 0, 0u, 0},
      {Real(4294967295.0), INT32_MIN, 4294967295u, 4294967295LL},
      {Real(2147483647.9), 2147483647, 2147483647u, 2147483647LL},
      {Real(-2147483649.0), INT32_MIN, 2147483647u, -2147483649LL},  // out of 32-bit range
      {Real(1e20), INT32_MIN, 0u, INT64_MIN},                         // out of 64-bit range
      {Bool(true), 1, 1u, 1},
      {I32(-5), -5, 4294967291u, -5},
      {I64(0x100000007LL), 7, 7u, 0x100000007LL},  // low 32 bits
      {I64(-1), -1, 4294967295u, -1},
  };
  for (auto& c : cases) {
    RValue* args = &c.arg;
    SCOPED_TRACE(testing::Message() << "kind " << KindOf(args) << " value " << args->real);
    EXPECT_EQ(ArgToInt32(args, 0), c.i32);
    EXPECT_EQ(ArgToUInt32(args, 0), c.u32);
    EXPECT_EQ(ArgToInt64(args, 0), c.i64);
  }
}

TEST_F(ArgsTest, RealFloatAndBool) {
  BuiltinCallScope scope(entry());
  struct Case {
    RValue arg;
    double real;
    float f;
    bool b;
  } cases[] = {
      {Real(0.5), 0.5, 0.5f, false},
      {Real(0.51), 0.51, 0.51f, true},
      {Real(-2), -2, -2.0f, false},
      {Real(kNaN), 0, 0.0f, false},
      {Real(kInf), 0, 0.0f, true},  // bool tests the payload itself
      {Bool(true), 1, 1.0f, true},
      {I32(1), 1, 1.0f, true},
      {I32(0), 0, 0.0f, false},
      {I64(-3), -3, -3.0f, false},
      {I64(1LL << 40), 1099511627776.0, 1099511627776.0f, true},
      {Real(1e300), 1e300, std::numeric_limits<float>::infinity(), true},  // beyond float range
      {Real(-1e300), -1e300, -std::numeric_limits<float>::infinity(), false},
  };
  for (auto& c : cases) {
    RValue* args = &c.arg;
    SCOPED_TRACE(testing::Message() << "kind " << KindOf(args) << " value " << args->real);
    EXPECT_EQ(ArgToReal(args, 0), c.real);
    EXPECT_EQ(ArgToFloat(args, 0), c.f);
    EXPECT_EQ(ArgToBool(args, 0), c.b);
  }
  // A bool value is tested as "not 0", a number as "> 0.5".
  RValue tiny;
  tiny.real = 0.25;
  tiny.flags = 0;
  tiny.kind = KIND_BOOL;
  EXPECT_TRUE(ArgToBool(&tiny, 0));
}

TEST_F(ArgsTest, StringsGoThroughTheScriptNumberConversion) {
  BuiltinCallScope scope(entry());
  struct Case {
    const char* text;
    double real;  // NaN checked with isnan
    int32_t i32;
  } cases[] = {
      {"12", 12, 12},
      {" 0x1F ", 31, 31},
      {"1d3", 1000, 1000},
      {"", 0, 0},
      {"12px", kNaN, 0},
      {"-7.9", -7.9, -7},
      {"Infinity", kInf, 0},
  };
  for (const auto& c : cases) {
    Str s(c.text);
    SCOPED_TRACE(c.text);
    double r = ArgToReal(&s.v, 0);
    if (std::isnan(c.real)) {
      EXPECT_TRUE(std::isnan(r));
    } else {
      EXPECT_EQ(r, c.real);
    }
    EXPECT_EQ(ArgToInt32(&s.v, 0), c.i32);
    EXPECT_EQ(ArgToInt64(&s.v, 0), c.i32);
    EXPECT_EQ(ArgToUInt32(&s.v, 0), static_cast<uint32_t>(c.i32));
  }
}

TEST_F(ArgsTest, ScriptStringGrammar) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0}, {" \t\n", 0}, {nullptr, 0},
      {"\xC2\xA0 7 \xE2\x80\xA8", 7},  // U+00A0 and U+2028 are white space
      {"0x1F", 31}, {"0X1f", 31}, {"0x80000000", -2147483648.0}, {"0xFFFFFFFF", -1},
      {"0x100000000", 0}, {"0x7FFFFFFF", 2147483647},
      {"Infinity", kInf}, {" -Infinity ", -kInf}, {"+Infinity", kInf},
      {".5", 0.5}, {"5.", 5}, {"1e400", kInf}, {"-1e400", -kInf}, {"1e-400", 0},
      {"1E+2", 100}, {"010", 10}, {" 12 ", 12}, {"+5", 5}, {"-0.25", -0.25},
      // Not numbers.
      {"\xC2\x85" "7", kNaN}, {"0x", kNaN}, {"0xg", kNaN}, {"0x1g", kNaN}, {"1X5", kNaN},
      {"infinity", kNaN}, {"INF", kNaN}, {"Infinityx", kNaN}, {"+Infinity1", kNaN},
      {".", kNaN}, {"1e", kNaN}, {"-0x10", kNaN}, {"+inf", kNaN}, {"- 5", kNaN},
      {"+-5", kNaN}, {"12px", kNaN}, {"-", kNaN}, {"+.", kNaN}, {"abc", kNaN},
  };
  for (const auto& c : cases) {
    double v = ScriptStringToNumber(c.text);
    SCOPED_TRACE(c.text ? c.text : "(null)");
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(v)) << v;
    } else {
      EXPECT_EQ(v, c.value);
    }
  }
}

TEST_F(ArgsTest, WrongKindsRaiseTheExactMessages) {
  BuiltinCallScope scope(entry());
  Str s("abc");
  RValue arrayLike;  // an array value without a record still names itself "array"
  arrayLike.arr = nullptr;
  arrayLike.flags = 0;
  arrayLike.kind = KIND_ARRAY;

  struct Case {
    std::function<void(RValue*)> convert;
    RValue arg;
    const char* message;
  } cases[] = {
      {[](RValue* a) { ArgToFloat(a, 1); }, s.v,
       "conv_test argument 2 incorrect type (string) expecting a Number (TWGF)"},
      {[](RValue* a) { ArgToReal(a, 1); }, Ptr(nullptr),
       "conv_test argument 2 incorrect type (ptr) expecting a Number (TWGR)"},
      {[](RValue* a) { ArgToReal(a, 1); }, Undef(),
       "conv_test argument 2 incorrect type (undefined) expecting a Number (TWGR)"},
      {[](RValue* a) { ArgToInt32(a, 1); }, Undef(),
       "conv_test argument 2 incorrect type (undefined) expecting a Number (TWGI32)"},
      {[](RValue* a) { ArgToInt32(a, 1); }, Unset(),
       "conv_test argument 2 incorrect type (unknown) expecting a Number (TWGI32)"},
      {[](RValue* a) { ArgToUInt32(a, 1); }, arrayLike,
       "conv_test argument 2 incorrect type (array) expecting a Number (TWGU32)"},
      {[](RValue* a) { ArgToInt64(a, 1); }, Null(),
       "conv_test argument 2 incorrect type (null) expecting a Number"},
      {[](RValue* a) { ArgToBool(a, 1); }, s.v,
       "conv_test argument 2 incorrect type (string) expecting a Number (TWGB)"},
      {[](RValue* a) { ArgToIntOrPointer(a, 1); }, Bool(true),
       "conv_test argument 2 incorrect type (bool) expecting a Number or Pointer"},
      {[](RValue* a) { ArgToString(a, 1); }, Ptr(nullptr),
       "conv_test argument 2 incorrect type (ptr) expecting a String (TWGS)"},
      {[](RValue* a) { ArgToString(a, 1); }, Undef(),
       "conv_test argument 2 incorrect type (undefined) expecting a String (TWGS)"},
  };
  for (auto& c : cases) {
    RValue args[2] = {Real(0), c.arg};
    try {
      c.convert(args);
      ADD_FAILURE() << "no error: " << c.message;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

TEST_F(ArgsTest, CaughtErrorsGiveTheFallbacks) {
  BuiltinCallScope scope(entry());
  ErrorCatchFlag() = true;
  ErrorPendingFlag() = false;
  RValue p = Ptr(reinterpret_cast<void*>(0x1234));
  Str s("text");
  EXPECT_EQ(ArgToReal(&p, 0), 0.0);
  EXPECT_EQ(ArgToFloat(&s.v, 0), 0.0f);
  EXPECT_EQ(ArgToInt32(&p, 0), 0);
  EXPECT_EQ(ArgToUInt32(&p, 0), 0u);
  EXPECT_EQ(ArgToInt64(&p, 0), 0);
  EXPECT_FALSE(ArgToBool(&p, 0));
  EXPECT_EQ(ArgToString(&p, 0), nullptr);
  RValue u = Undef();
  EXPECT_EQ(ArgToIntOrPointer(&u, 0), -1);
  EXPECT_TRUE(ErrorPendingFlag());
}

TEST_F(ArgsTest, IntOrPointerKeepsAll64Bits) {
  BuiltinCallScope scope(entry());
  int local = 0;
  RValue p = Ptr(&local);
  EXPECT_EQ(ArgToIntOrPointer(&p, 0), static_cast<int64_t>(reinterpret_cast<uintptr_t>(&local)));
  RValue big = I64(0x123456789LL);
  EXPECT_EQ(ArgToIntOrPointer(&big, 0), 0x123456789LL);
  RValue r = Real(-9.7);
  EXPECT_EQ(ArgToIntOrPointer(&r, 0), -9);
}

TEST_F(ArgsTest, StringFormsOfArguments) {
  BuiltinCallScope scope(entry());
  struct Case {
    RValue arg;
    const char* text;
  } cases[] = {
      {Real(3), "3"}, {Real(2.5), "2.50"}, {Real(-0.0), "0"}, {Real(kNaN), "NaN"},
      {Bool(true), "1"}, {I32(-12), "-12"}, {I64(1LL << 40), "1099511627776"},
  };
  for (auto& c : cases) {
    const char* t = ArgToString(&c.arg, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t, c.text);
  }
  Str s("own text");
  EXPECT_EQ(ArgToString(&s.v, 0), StringValueText(&s.v)) << "a string gives its own text";
  RValue emptyRecord;
  emptyRecord.str = nullptr;
  emptyRecord.flags = 0;
  emptyRecord.kind = KIND_STRING;
  EXPECT_EQ(ArgToString(&emptyRecord, 0), nullptr);
  EXPECT_EQ(ArgToStdString(&emptyRecord, 0), "");
  EXPECT_EQ(ArgToStdString(&s.v, 0), "own text");
}

int FortyTwo(RValue* out, const RValue* in) {
  if (KindOf(in) != KIND_OBJECT) return DefaultArgNumberConverter(out, in);
  MakeReal(out, 42.9);
  return 0;
}

TEST_F(ArgsTest, ObjectsNeedTheInstalledConverter) {
  BuiltinCallScope scope(entry());
  RValue obj;
  MakeObject(&obj, nullptr);
  EXPECT_EQ(ArgToReal(&obj, 0), 0.0) << "the default conversion gives no number for objects";
  SetArgNumberConverter(&FortyTwo);
  EXPECT_EQ(ArgToReal(&obj, 0), 42.9);
  EXPECT_EQ(ArgToInt32(&obj, 0), 42);
  Str s("8");
  EXPECT_EQ(ArgToInt32(&s.v, 0), 8);
}

TEST_F(ArgsTest, ArgumentCountCheck) {
  BuiltinCallScope scope(entry());
  EXPECT_TRUE(CheckArgCount(2, 2));
  EXPECT_TRUE(CheckArgCount(3, 1, 3));
  try {
    CheckArgCount(1, 2);
    ADD_FAILURE();
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.message(), "conv_test() - wrong number of arguments");
  }
  ErrorCatchFlag() = true;
  EXPECT_FALSE(CheckArgCount(4, 1, 3));
}

TEST_F(ArgsTest, OutsideAnyBuiltinTheNameIsUnknown) {
  RValue p = Ptr(nullptr);
  try {
    ArgToReal(&p, 0);
    ADD_FAILURE();
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.message(), "<unknown> argument 1 incorrect type (ptr) expecting a Number (TWGR)");
  }
}

}  // namespace
}  // namespace kv
