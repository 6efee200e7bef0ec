#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "math_test_support.h"

namespace kv::test {
namespace {

// The family's names, argument counts and flags in registration order.
struct Expected {
  const char* name;
  int argc;
};
constexpr Expected kExpected[] = {
    {"is_bool", 1}, {"is_real", 1}, {"is_string", 1}, {"is_array", 1}, {"is_undefined", 1},
    {"is_int32", 1}, {"is_int64", 1}, {"is_ptr", 1}, {"is_vec3", 1}, {"is_vec4", 1},
    {"is_matrix", 1}, {"typeof", 1}, {"array_length_1d", 1}, {"array_length_2d", 2},
    {"array_height_2d", 1}, {"array_get", 2}, {"array_set", 3}, {"array_set_pre", 3},
    {"array_set_post", 3}, {"array_get_2D", 3}, {"array_set_2D", 4}, {"array_set_2D_pre", 4},
    {"array_set_2D_post", 4}, {"array_equals", 2}, {"array_create", -1}, {"array_copy", 5},
    {"random", 1}, {"random_range", 2}, {"irandom", 1}, {"irandom_range", 2},
    {"random_use_old_version", 1}, {"random_set_seed", 1}, {"random_get_seed", 0},
    {"randomize", 0}, {"randomise", 0}, {"abs", 1}, {"round", 1}, {"floor", 1}, {"ceil", 1},
    {"sign", 1}, {"frac", 1}, {"sqrt", 1}, {"sqr", 1}, {"exp", 1}, {"ln", 1}, {"log2", 1},
    {"log10", 1}, {"sin", 1}, {"cos", 1}, {"tan", 1}, {"arcsin", 1}, {"arccos", 1},
    {"arctan", 1}, {"arctan2", 2}, {"dsin", 1}, {"dcos", 1}, {"dtan", 1}, {"darcsin", 1},
    {"darccos", 1}, {"darctan", 1}, {"darctan2", 2}, {"degtorad", 1}, {"radtodeg", 1},
    {"power", 2}, {"logn", 2}, {"min", -1}, {"max", -1}, {"min3", 3}, {"max3", 3},
    {"mean", -1}, {"median", -1}, {"choose", -1}, {"clamp", 3}, {"lerp", 3}, {"real", 1},
    {"bool", 1}, {"string", 1}, {"int64", 1}, {"ptr", 1}, {"string_format", 3}, {"chr", 1},
    {"ansi_char", 1}, {"ord", 1}, {"string_length", 1}, {"string_pos", 2}, {"string_copy", 3},
    {"string_char_at", 2}, {"string_ord_at", 2}, {"string_byte_length", 1},
    {"string_byte_at", 2}, {"string_set_byte_at", 3}, {"string_delete", 3},
    {"string_insert", 3}, {"string_lower", 1}, {"string_upper", 1}, {"string_repeat", 2},
    {"string_letters", 1}, {"string_digits", 1}, {"string_lettersdigits", 1},
    {"string_replace", 3}, {"string_replace_all", 3}, {"string_count", 2},
    {"string_hash_to_newline", 1}, {"point_distance", 4}, {"point_direction", 4},
    {"lengthdir_x", 2}, {"lengthdir_y", 2}, {"point_distance_3d", 6}, {"dot_product", 4},
    {"dot_product_normalised", 4}, {"dot_product_normalized", 4}, {"dot_product_3d", 6},
    {"dot_product_3d_normalised", 6}, {"dot_product_3d_normalized", 6},
    {"math_set_epsilon", 1}, {"math_get_epsilon", 0}, {"angle_difference", 2},
};

TEST_F(MathBuiltinsTest, RegistersEveryNameInOrderWithItsCountAndFlag) {
  constexpr int n = sizeof(kExpected) / sizeof(kExpected[0]);
  static_assert(n == 117);
  ASSERT_EQ(Builtin_Count(), n);
  for (int id = 0; id < n; ++id) {
    BuiltinFunction* entry = nullptr;
    BuiltinRoutine routine = nullptr;
    int argc = 0;
    uint8_t flag = 0;
    ASSERT_TRUE(Builtin_GetInfo(id, &entry, &routine, &argc, &flag));
    const std::string name = kExpected[id].name;
    EXPECT_EQ(entry->name, name) << id;
    EXPECT_EQ(argc, kExpected[id].argc) << name;
    EXPECT_EQ(flag, (name == "clamp" || name == "lerp") ? 1 : 0) << name;
    EXPECT_NE(routine, nullptr) << name;
  }
  // Spellings that share one routine.
  const std::pair<const char*, const char*> shared[] = {
      {"randomise", "randomize"}, {"min3", "min"}, {"max3", "max"},
      {"dot_product_normalized", "dot_product_normalised"},
      {"dot_product_3d_normalized", "dot_product_3d_normalised"},
  };
  for (const auto& [a, b] : shared) {
    EXPECT_EQ(Builtin_Entry(Builtin_FindIndex(a))->routine, Builtin_Entry(Builtin_FindIndex(b))->routine) << a;
  }
}

// The acceptance table, one call each.
TEST_F(MathBuiltinsTest, AcceptanceTable) {
  EXPECT_EQ(Real("round", N(-2.5)), -2.0);
  EXPECT_EQ(Text("string_format", N(3.14159), N(3), N(2)), " 3.14");
  EXPECT_EQ(Text("string", N(10.5)), "10.50");
  EXPECT_EQ(Text("string_copy", S("h\xC3\xA9llo"), N(2), N(3)), "\xC3\xA9ll");
  EXPECT_EQ(Real("string_count", S("aa"), S("aaaa")), 3.0);
  EXPECT_EQ(Real("point_direction", N(0), N(0), N(1), N(-1)), 45.0);
  const double x = Real("lengthdir_x", N(10), N(90));
  EXPECT_EQ(x, 0.0);
  EXPECT_FALSE(std::signbit(x));

  EXPECT_EQ(Real("sqrt", N(-1)), 0.0);  // no exception: the game goes on
  EXPECT_NE(TakeNonFatal().find("Cannot apply sqrt to negative number."), std::string::npos);
}

// The counts are not checked at the call: a missing argument reads as
// undefined and fails its conversion; the array built-ins check their count
// themselves with their own messages.
TEST_F(MathBuiltinsTest, WrongArgumentCounts) {
  EXPECT_EQ(ErrorOf("sqrt"), "sqrt argument 1 incorrect type (undefined) expecting a Number (TWGR)");
  EXPECT_EQ(ErrorOf("point_distance", N(0), N(0), N(3)),
            "point_distance argument 4 incorrect type (undefined) expecting a Number (TWGF)");
  EXPECT_EQ(ErrorOf("string_length"), "string_length argument 1 incorrect type (undefined) expecting a String (TWGS)");
  // Extra arguments are ignored.
  EXPECT_EQ(Real("abs", N(-3), N(99)), 3.0);

  Owned a = Call("array_create", N(2));
  EXPECT_EQ(ErrorOf("array_set", a, N(0)), "array_set :: takes 3 arguments");
  EXPECT_EQ(ErrorOf("array_set_pre", a, N(0), N(1), N(2)), "array_set :: takes 3 arguments");
  EXPECT_EQ(ErrorOf("array_set_2D", a, N(0), N(1)), "array_set_2d :: takes 4 arguments");
  EXPECT_EQ(ErrorOf("array_set_2D_post", a, N(0), N(1)), "array_set_2d :: takes 4 arguments");
  EXPECT_EQ(ErrorOf("array_equals", a), "array_equals :: takes 2 arguments");
  EXPECT_EQ(ErrorOf("array_copy", a, N(0), a, N(0)), "array_copy :: takes 5 arguments");
  // Forms that answer a neutral result instead.
  EXPECT_EQ(Real("array_height_2d", a, N(0)), 0.0);
  EXPECT_EQ(Call("array_get_2D", a, N(0)).kind(), KIND_UNDEFINED);
}

}  // namespace
}  // namespace kv::test
