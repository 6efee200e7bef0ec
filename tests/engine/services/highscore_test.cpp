// The high-score built-ins over the runner's table.
#include <gtest/gtest.h>

#include "engine/core/builtin_variables.h"
#include "engine/base/high_score.h"
#include "engine/services/async/highscore_builtins.h"
#include "tests/engine/services/async_test_support.h"

namespace kv::test {
namespace {

class HighScoreTest : public AsyncTest {
 protected:
  std::string Name(int place) { return Call("highscore_name", {Val(place)}).str(); }
  double Value(int place) { return CallReal("highscore_value", {Val(place)}); }
};

TEST_F(HighScoreTest, EqualScoreGoesBelowTheExistingOne) {
  Call("highscore_clear");
  Call("highscore_add", {Val("A"), Val(50)});
  Call("highscore_add", {Val("B"), Val(50)});
  EXPECT_EQ(Name(1), "A");
  EXPECT_EQ(Name(2), "B");
  EXPECT_EQ(Value(1), 50);
  EXPECT_EQ(Value(2), 50);
  EXPECT_EQ(Name(3), "<nobody>");
  // Places outside the table read as nothing.
  EXPECT_EQ(Name(0), "");
  EXPECT_EQ(Value(11), 0);
}

TEST_F(HighScoreTest, ClearUsesTheCurrentEmptyPlaceNameAndIsNotSaved) {
  Call("highscore_add", {Val("A"), Val(10)});
  const bool changedBefore = HighScores().changed();
  Call("highscore_set_strings", {Val("Best"), Val("---"), Val("bye")});
  Call("highscore_clear");
  for (int place = 1; place <= 10; ++place) {
    EXPECT_EQ(Name(place), "---");
    EXPECT_EQ(Value(place), 0);
  }
  EXPECT_EQ(HighScores().changed(), changedBefore);
  EXPECT_EQ(GetHighScoreDisplay().caption, "Best");
}

TEST_F(HighScoreTest, AddCurrentTakesTheScoreVariable) {
  if (BuiltinVariable_Find("score") < 0) BuiltinVariable_Init();
  static double score = 0;
  score = 77;
  BuiltinVariable_SetAccessors("score", [](CInstance*, int, RValue* out) {
    MakeReal(out, score);
    return true;
  }, nullptr);
  Call("highscore_add_current");
  BuiltinVariable_SetAccessors("score", BuiltinVariable_PlaceholderGet, BuiltinVariable_PlaceholderSet);
  EXPECT_EQ(Name(1), "DEFAULT");
  EXPECT_EQ(Value(1), 77);
}

// draw_highscore: names at x1, scores right-aligned at x2, rows stepping by
// (y2 - y1) / 10 in integer arithmetic.
struct Drawn {
  float x, y;
  std::string text;
};
std::vector<Drawn>& DrawnTexts() {
  static std::vector<Drawn> drawn;
  return drawn;
}

TEST_F(HighScoreTest, DrawLaysOutNamesAndRightAlignedScores) {
  GetHighScoreDrawHooks().drawText = [](float x, float y, const char* t) { DrawnTexts().push_back({x, y, t}); };
  GetHighScoreDrawHooks().textWidth = [](const char* t) { return 10.0f * static_cast<float>(std::strlen(t)); };
  Call("highscore_add", {Val("Ann"), Val(1234)});

  struct Case {
    int y1, y2;
    float step;
  } cases[] = {{0, 95, 9}, {100, 0, -10}};
  for (const Case& c : cases) {
    DrawnTexts().clear();
    Call("draw_highscore", {Val(20), Val(c.y1), Val(300), Val(c.y2)});
    ASSERT_EQ(DrawnTexts().size(), 20u);
    for (int place = 0; place < 10; ++place) {
      const Drawn& name = DrawnTexts()[static_cast<size_t>(place) * 2];
      const Drawn& value = DrawnTexts()[static_cast<size_t>(place) * 2 + 1];
      EXPECT_EQ(name.x, 20);
      EXPECT_EQ(name.y, c.y1 + c.step * static_cast<float>(place));
      EXPECT_EQ(value.y, name.y);
      EXPECT_EQ(value.x + 10.0f * static_cast<float>(value.text.size()), 300);
    }
    EXPECT_EQ(DrawnTexts()[0].text, "Ann");
    EXPECT_EQ(DrawnTexts()[1].text, "1234");
  }
}

}  // namespace
}  // namespace kv::test
