// The text a draw_text form draws for each kind of value.
#include <gtest/gtest.h>

#include "engine/core/value.h"
#include "engine/resources/room_draw/text_builtins.h"

namespace kv::test {
namespace {

TEST(TextDrawBuiltins, ValuesBecomeTheirText) {
  struct Case {
    double number;
    const char* expected;
  } cases[] = {{5, "5"}, {2.5, "2.50"}, {-3, "-3"}, {0.126, "0.13"}};
  for (const Case& c : cases) {
    RValue v{};
    MakeReal(&v, c.number);
    EXPECT_EQ(Draw_ValueToText(&v), c.expected) << c.number;
  }
  RValue s{};
  MakeString(&s, "a#b\nc");
  EXPECT_EQ(Draw_ValueToText(&s), "a#b\nc");
  FreeValue(&s);
}

}  // namespace
}  // namespace kv::test
