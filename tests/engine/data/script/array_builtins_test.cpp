#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math_test_support.h"

namespace kv::test {
namespace {

using ArrayBuiltinsTest = MathBuiltinsTest;

TEST_F(ArrayBuiltinsTest, TypeTestsCompareTheWholeKindWord) {
  Owned arr = Call("array_create", N(1));
  Owned ptr;
  MakePointer(&ptr.v, nullptr);
  Owned marked = N(3);
  marked.v.kind |= 0x40000000u;  // a list mark on a stored handle

  struct Case {
    const char* name;
    Owned value;
    double expected;
  } cases[] = {
      {"is_real", I32(1), 0},      {"is_real", N(1), 1},        {"is_bool", B(true), 1},
      {"is_bool", N(1), 0},        {"is_string", S("x"), 1},    {"is_undefined", U(), 1},
      {"is_int32", I32(1), 1},     {"is_int64", I64(1), 1},     {"is_int64", I32(1), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Real(c.name, c.value), c.expected) << c.name << " kind " << c.value.kind();
  EXPECT_EQ(Real("is_array", arr), 1.0);
  EXPECT_EQ(Real("is_ptr", ptr), 1.0);
  EXPECT_EQ(Real("is_real", marked), 0.0);

  EXPECT_EQ(Text("typeof", N(5)), "number");
  EXPECT_EQ(Text("typeof", U()), "undefined");
  EXPECT_EQ(Text("typeof", arr), "array");
  EXPECT_EQ(Text("typeof", I64(2)), "int64");
  EXPECT_EQ(Text("typeof", B(false)), "bool");
}

TEST_F(ArrayBuiltinsTest, CreateAndMeasure) {
  Owned sevens = Call("array_create", N(3), N(7));
  ASSERT_EQ(sevens.kind(), KIND_ARRAY);
  EXPECT_EQ(Real("array_length_1d", sevens), 3.0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Real("array_get", sevens, N(i)), 7.0);

  Owned zeros = Call("array_create", N(4));
  EXPECT_EQ(Real("array_length_1d", zeros), 4.0);
  EXPECT_EQ(Real("array_get", zeros, N(3)), 0.0);

  Owned empty = Call("array_create", N(0));
  EXPECT_EQ(empty.kind(), KIND_ARRAY);
  EXPECT_EQ(Real("array_length_1d", empty), 0.0);
  EXPECT_EQ(Real("array_height_2d", empty), 0.0);

  Owned strings = Call("array_create", N(2), S("s"));
  EXPECT_EQ(Text("array_get", strings, N(1)), "s");

  // A row holds at most 32000 elements.
  Owned big = Call("array_create", N(100000));
  EXPECT_EQ(Real("array_length_1d", big), 32000.0);
  EXPECT_EQ(Real("array_height_2d", big), 1.0);

  Call("array_set_2D", sevens, N(2), N(4), N(1));
  EXPECT_EQ(Real("array_height_2d", sevens), 3.0);
  EXPECT_EQ(Real("array_length_2d", sevens, N(2)), 5.0);
  EXPECT_EQ(Real("array_length_2d", sevens, N(1)), 0.0);
  EXPECT_EQ(Real("array_length_2d", sevens, N(-1)), 0.0);
  EXPECT_EQ(Real("array_length_2d", sevens, N(3)), 0.0);
  EXPECT_EQ(Real("array_length_1d", N(5)), 0.0);
}

TEST_F(ArrayBuiltinsTest, GetAndSetInPlace) {
  Owned a = Call("array_create", N(2));
  EXPECT_EQ(Call("array_set", a, N(1), S("one")).kind(), KIND_UNDEFINED);
  EXPECT_EQ(Text("array_get", a, N(1)), "one");

  // A second holder of the record sees the write: the argument's record is
  // written, never a private copy.
  Owned alias;
  CopyValue(&alias.v, &a.v);
  Call("array_set", alias, N(0), N(5));
  EXPECT_EQ(Real("array_get", a, N(0)), 5.0);

  EXPECT_EQ(Real("array_set_pre", a, N(4), N(9)), 9.0);
  EXPECT_EQ(Real("array_length_1d", a), 5.0);
  Owned old = Call("array_set_post", a, N(4), N(10));
  EXPECT_EQ(old.real(), 9.0);
  EXPECT_EQ(Call("array_set_post", a, N(7), N(1)).kind(), KIND_UNDEFINED);  // a new element
  EXPECT_EQ(Real("array_get", a, N(7)), 1.0);

  Call("array_set_2D", a, N(1), N(2), S("r1c2"));
  EXPECT_EQ(Text("array_get_2D", a, N(1), N(2)), "r1c2");
  EXPECT_EQ(Text("array_get", a, N(32002)), "r1c2");
  EXPECT_EQ(Text("array_set_2D_pre", a, N(1), N(0), S("p")), "p");
  EXPECT_EQ(Text("array_set_2D_post", a, N(1), N(0), S("q")), "p");
  EXPECT_EQ(Text("array_get_2D", a, N(1), N(0)), "q");
  EXPECT_EQ(Real("array_get_2D", a, N(5), N(0)), 0.0);  // outside: 0

  // Storing an element of the same array into it.
  Owned elem = Call("array_get", a, N(1));
  Call("array_set", a, N(40), elem);
  EXPECT_EQ(Text("array_get", a, N(40)), "one");

  EXPECT_EQ(Call("array_get", N(3), N(0)).kind(), KIND_UNDEFINED);
  EXPECT_EQ(ErrorOf("array_get", a, N(99)), "array_get :: Index [0,99] out of range [2,41]");
  EXPECT_EQ(ErrorOf("array_get", a, N(5 * 32000 + 1)), "array_get :: Index [5,1] out of range [2,0]");
}

TEST_F(ArrayBuiltinsTest, WritesToNonArraysAreRefused) {
  Owned s = S("text");
  EXPECT_EQ(ErrorOf("array_set", s, N(0), N(1)), "array_set :: argument 0 is not an array");
  EXPECT_EQ(ErrorOf("array_set_pre", N(1), N(0), N(1)), "array_set :: argument 0 is not an array");
  EXPECT_EQ(ErrorOf("array_set_2D", s, N(0), N(0), N(1)), "array_set_2d :: argument 0 is not an array");
  EXPECT_EQ(ErrorOf("array_set_2D_pre", U(), N(0), N(0), N(1)), "array_set_2d :: argument 0 is not an array");
  // array_set_post checks nothing, but writes only into an array.
  EXPECT_EQ(Call("array_set_post", s, N(0), N(1)).kind(), KIND_UNDEFINED);
  EXPECT_EQ(s.kind(), KIND_STRING);
  EXPECT_EQ(s.text(), "text");

  // An array kind without a body.
  Owned hollow;
  hollow.v.arr = nullptr;
  hollow.v.kind = KIND_ARRAY;
  EXPECT_EQ(ErrorOf("array_set", hollow, N(0), N(1)), "array_set :: takes 3 arguments");
  EXPECT_EQ(Call("array_get", hollow, N(0)).kind(), KIND_UNDEFINED);
  EXPECT_EQ(Real("array_length_1d", hollow), 0.0);
}

TEST_F(ArrayBuiltinsTest, Equals) {
  Owned a = Call("array_create", N(2), N(0.3));
  Owned b = Call("array_create", N(2), N(0.1 + 0.2));  // equal within the epsilon
  Owned r = Call("array_equals", a, b);
  EXPECT_EQ(r.kind(), KIND_BOOL);
  EXPECT_EQ(r.real(), 1.0);
  Owned c = Call("array_create", N(3), N(0.3));
  EXPECT_EQ(Call("array_equals", a, c).real(), 0.0);
  Call("array_set", b, N(1), S("0.3"));
  EXPECT_EQ(Call("array_equals", a, b).real(), 0.0);
  EXPECT_EQ(ErrorOf("array_equals", N(1), a), "array_equals :: argument 0 is not an array");
  EXPECT_EQ(ErrorOf("array_equals", a, N(1)), "array_equals :: argument 1 is not an array");
}

TEST_F(ArrayBuiltinsTest, Copy) {
  auto row = [&](const Owned& arr) {
    std::vector<double> v;
    const int n = static_cast<int>(Real("array_length_1d", arr));
    for (int i = 0; i < n; ++i) v.push_back(Real("array_get", arr, N(i)));
    return v;
  };
  Owned a = Call("array_create", N(5));
  for (int i = 0; i < 5; ++i) Call("array_set", a, N(i), N(i + 1));
  // Within one array towards a higher index: the last element moves first.
  Call("array_copy", a, N(2), a, N(0), N(3));
  EXPECT_EQ(row(a), (std::vector<double>{1, 2, 1, 2, 3}));

  Owned dest = Call("array_create", N(1));
  Call("array_copy", dest, N(2), a, N(3), N(10));  // the source runs out after two
  EXPECT_EQ(row(dest), (std::vector<double>{0, 0, 2, 3}));
  Call("array_copy", dest, N(0), a, N(-2), N(3));  // negative source indexes hold nothing
  EXPECT_EQ(row(dest), (std::vector<double>{0, 0, 1, 3}));
  Call("array_copy", dest, N(0), a, N(0), N(2000000000));  // a huge length stays cheap
  EXPECT_EQ(row(dest), (std::vector<double>{1, 2, 1, 2, 3}));

  EXPECT_EQ(ErrorOf("array_copy", N(0), N(0), a, N(0), N(1)), "array_copy :: argument 0 is not an array");
  EXPECT_EQ(ErrorOf("array_copy", a, N(0), N(0), N(0), N(1)), "array_copy :: argument 2 is not an array");
}

}  // namespace
}  // namespace kv::test
