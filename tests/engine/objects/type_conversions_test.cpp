#include "engine/objects/type_conversions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"

namespace kv {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct TextCase {
  const char* text;
  double expected;
};

TEST(JsStringToNumber, Grammar) {
  const TextCase cases[] = {
      {"", 0}, {" \t\n ", 0}, {"\xC2\xA0 7 \xE2\x80\xA8", 7}, {"\xC2\x85" "7", kNaN},
      {"\xEF\xBB\xBF" "8", 8},  // U+FEFF is white space (format)
      {" 0x1F", 31}, {"0X1f", 31}, {"0x", kNaN}, {"0xg", kNaN}, {"0x1g", kNaN},
      {"0x7FFFFFFF", 2147483647}, {"0xFFFFFFFF", -1}, {"0x80000000", -2147483648.0}, {"0x100000000", 0},
      {"1X5", kNaN}, {"-0x10", kNaN},
      {"Infinity", kInf}, {" -Infinity ", -kInf}, {"+Infinity", kInf}, {"infinity", kNaN}, {"INF", kNaN},
      {"Infinityx", kNaN}, {"+Infinity1", kNaN}, {"+inf", kNaN},
      {".5", 0.5}, {"5.", 5}, {".", kNaN}, {"-", kNaN}, {"+.", kNaN}, {"1e400", kInf}, {"-1e400", -kInf},
      {"1e-400", 0}, {"1E+2", 100}, {"1e", kNaN}, {"1d3", 1000}, {"010", 10}, {" 12 ", 12},
      {"12px", kNaN}, {"- 5", kNaN}, {"+-5", kNaN},
  };
  for (const TextCase& c : cases) {
    double got = JsStringToNumber(c.text);
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(got)) << '"' << c.text << '"';
      EXPECT_EQ(std::bit_cast<uint64_t>(got), 0x7FFFFFFFFFFFFFFFull) << c.text;
    } else {
      EXPECT_EQ(got, c.expected) << '"' << c.text << '"';
    }
  }
}

RValue Num(double d) {
  RValue v;
  MakeReal(&v, d);
  return v;
}

TEST(JsToNumber, Kinds) {
  RValue out;
  RValue in;
  MakeUndefined(&in);
  ASSERT_EQ(JsToNumber(&out, &in), 0);
  EXPECT_TRUE(std::isnan(out.real));
  in.kind = KIND_NULL;
  ASSERT_EQ(JsToNumber(&out, &in), 0);
  EXPECT_EQ(out.real, 0.0);
  MakeBool(&in, true);
  ASSERT_EQ(JsToNumber(&out, &in), 0);
  EXPECT_EQ(KindOf(&out), KIND_NUMBER);
  EXPECT_EQ(out.real, 1.0);
  MakeInt64(&in, (int64_t{1} << 53) + 1);
  ASSERT_EQ(JsToNumber(&out, &in), 0);
  EXPECT_EQ(out.real, 9007199254740992.0);
  // A kind without a number leaves out as it was.
  MakeReal(&out, 17);
  MakePointer(&in, &out);
  ASSERT_EQ(JsToNumber(&out, &in), 0);
  EXPECT_EQ(out.real, 17);
}

int PrimitiveFive(RValue* out, const RValue*) {
  MakeReal(out, 5);
  return 0;
}
int PrimitiveThrows(RValue*, const RValue*) { return JS_CONVERT_THROWING; }

TEST(JsToNumber, ObjectsGoThroughThePrimitiveHook) {
  RValue obj;
  MakeObject(&obj, nullptr);
  RValue out = Num(-3);
  SetJsToPrimitiveHook(nullptr);
  EXPECT_EQ(JsToNumber(&out, &obj), JS_CONVERT_NO_PRIMITIVE);
  SetJsToPrimitiveHook(&PrimitiveFive);
  EXPECT_EQ(JsToNumber(&out, &obj), 0);
  EXPECT_EQ(out.real, 5);
  SetJsToPrimitiveHook(&PrimitiveThrows);
  out = Num(-3);
  EXPECT_EQ(JsToInt32(&out, &obj), JS_CONVERT_THROWING);
  EXPECT_EQ(out.real, -3);  // untouched on failure
  EXPECT_EQ(JsToInteger(&obj), 0.0);
  SetJsToPrimitiveHook(nullptr);
}

TEST(JsIntegerConversions, WrapAndTruncate) {
  struct Case {
    double in, int32, uint32, uint16;
  };
  const Case cases[] = {
      {2147483647.9, 2147483647, 2147483647, 65535},
      {2147483648.0, -2147483648.0, 2147483648.0, 0},
      {-2147483649.0, 2147483647, 2147483647, 65535},
      {4294967296.0, 0, 0, 0},
      {1e30, 0, 0, 0},
      {-1.5, -1, 4294967295.0, 65535},
      {65536.7, 65536, 65536, 0},
      {65537, 65537, 65537, 1},
      {kNaN, 0, 0, 0},
      {-kInf, 0, 0, 0},
  };
  for (const Case& c : cases) {
    RValue in = Num(c.in);
    RValue out;
    ASSERT_EQ(JsToInt32(&out, &in), 0);
    EXPECT_EQ(out.real, c.int32) << c.in;
    ASSERT_EQ(JsToUint32(&out, &in), 0);
    EXPECT_EQ(out.real, c.uint32) << c.in;
    JsToUint16(&out, &in);
    EXPECT_EQ(out.real, c.uint16) << c.in;
  }
  RValue in = Num(-0.5);
  double r = JsToInteger(&in);
  EXPECT_EQ(r, 0.0);
  EXPECT_TRUE(std::signbit(r));
  in = Num(kNaN);
  EXPECT_FALSE(std::signbit(JsToInteger(&in)));
  in = Num(-kInf);
  EXPECT_EQ(JsToInteger(&in), -kInf);
}

int32_t g_seen = 0;
void F_take_int(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  g_seen = ArgToInt32(args, 0);
  MakeReal(&result, g_seen);
}

TEST(InstallScriptNumberConversion, ServesBuiltinArguments) {
  InstallScriptNumberConversion();
  int id = RegisterBuiltin("conv_take_int", &F_take_int, 1, 0);
  RValue arg;
  MakeString(&arg, "42");
  RValue* args[1] = {&arg};
  RValue result;
  MakeUndefined(&result);
  CallBuiltinByIndex(nullptr, nullptr, &result, 1, id, args);
  EXPECT_EQ(g_seen, 42);
  FreeValue(&arg);
  MakeString(&arg, "\xE0\xA4\x83" "9");  // U+0903, a spacing mark: white space to the script runtime
  CallBuiltinByIndex(nullptr, nullptr, &result, 1, id, args);
  EXPECT_EQ(g_seen, 9);
  FreeValue(&arg);
  SetArgNumberConverter(nullptr);
  Builtin_FreeTable();
}

}  // namespace
}  // namespace kv
