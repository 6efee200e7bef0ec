// The question actions (real 1 or 0) and score, lives and health.
#include "action_fixture.h"
#include "engine/core/random.h"
#include "engine/runner/actions/action_routines.h"
#include "engine/world/instance.h"
#include "engine/world/object_events.h"

namespace kv {
namespace {

using ActionQuestionsTest = ActionTest;

TEST_F(ActionQuestionsTest, ScoreLivesAndHealthComparisons) {
  Game_Values().score = 10;
  Game_Values().lives = 3;
  Game_Values().health = 50.5;
  struct Case {
    const char* name;
    double value;
    int operation;
    bool expect;
  };
  const Case cases[] = {
      {"action_if_score", 10, 0, true},   {"action_if_score", 11, 1, true},  {"action_if_score", 10, 2, false},
      {"action_if_score", 9, 7, false},   {"action_if_life", 3, 0, true},    {"action_if_life", 2, 2, true},
      {"action_if_life", 3, 1, false},    {"action_if_health", 50.5, 0, true}, {"action_if_health", 51, 1, true},
      {"action_if_health", 50, 2, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ask(c.name, nullptr, {Num(c.value), Num(c.operation)}), c.expect)
        << c.name << " " << c.value << " op " << c.operation;
}

TEST_F(ActionQuestionsTest, LosingTheLastLifeOrHealthRaisesItsEventOnce) {
  SpriteObject(1, kSquare16);
  BindLog(1, EVENT_OTHER, 6, "no-lives");
  BindLog(1, EVENT_OTHER, 9, "no-health");
  CInstance* i = Place(1, 0, 0);
  Game_Values().lives = 3;
  Call("action_set_life", i, {Num(0)});
  Call("action_set_life", i, {Num(0)});
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"no-lives:" + Id(i)}));

  Action_RelativeFlag() = true;
  Call("action_set_life", i, {Num(2)});
  EXPECT_EQ(Game_Values().lives, 2);
  Call("action_set_life", i, {Num(-2)});
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"no-lives:" + Id(i)}));

  Game_Values().health = 10;
  Call("action_set_health", i, {Num(-10)});
  Call("action_set_health", i, {Num(-5)});
  EXPECT_DOUBLE_EQ(Game_Values().health, -5);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"no-health:" + Id(i)}));

  Call("action_set_score", i, {Num(5)});
  Call("action_set_score", i, {Num(5)});
  EXPECT_EQ(Game_Values().score, 10);
  Action_RelativeFlag() = false;
  Call("action_set_score", i, {Num(7)});
  EXPECT_EQ(Game_Values().score, 7);
}

TEST_F(ActionQuestionsTest, PlaceQuestionsUseFreeOrEmptyByTheAllArgument) {
  SpriteObject(1, kSquare16);
  SpriteObject(2, kSquare16);
  CInstance* self = Place(1, 0, 0);
  Place(1, 100, 0);   // not solid
  Place(2, 200, 0)->solid = true;
  struct Case {
    float x;
    int all;
    bool empty;
  };
  for (const Case& c : {Case{100, 0, true}, Case{100, 1, false}, Case{200, 0, false}, Case{50, 1, true}}) {
    EXPECT_EQ(Ask("action_if_empty", self, {Num(c.x), Num(0), Num(c.all)}), c.empty) << c.x << " all " << c.all;
    EXPECT_EQ(Ask("action_if_collision", self, {Num(c.x), Num(0), Num(c.all)}), !c.empty) << c.x;
  }
  EXPECT_TRUE(Ask("action_if_object", self, {Num(2), Num(200), Num(0)}));
  EXPECT_FALSE(Ask("action_if_object", self, {Num(2), Num(100), Num(0)}));
  Action_RelativeFlag() = true;
  self->SetPosition(150, 0);
  EXPECT_TRUE(Ask("action_if_object", self, {Num(2), Num(50), Num(0)}));
  EXPECT_FALSE(Ask("action_if_empty", self, {Num(-50), Num(0), Num(1)}));
}

TEST_F(ActionQuestionsTest, NumberOfInstancesComparedByOperation) {
  SpriteObject(1, kSquare16);
  for (int n = 0; n < 3; ++n) Place(1, n * 40.0f, 0);
  struct Case {
    double number;
    int operation;
    bool expect;
  };
  for (const Case& c : {Case{3, 0, true}, Case{4, 1, true}, Case{3, 1, false}, Case{2, 2, true}, Case{2, 9, false}})
    EXPECT_EQ(Ask("action_if_number", nullptr, {Num(1), Num(c.number), Num(c.operation)}), c.expect)
        << c.number << " op " << c.operation;
}

TEST_F(ActionQuestionsTest, VariableComparisonByOperation) {
  struct Case {
    double a, b;
    int operation;
    bool expect;
  };
  const Case cases[] = {{1, 1, 0, true}, {1, 2, 1, true},  {2, 1, 1, false}, {2, 1, 2, true}, {1, 1, 3, true},
                        {2, 1, 3, false}, {1, 1, 4, true}, {0, 1, 4, false}, {1, 1, 8, true}, {1, 2, 8, false}};
  for (const Case& c : cases)
    EXPECT_EQ(Ask("action_if_variable", nullptr, {Num(c.a), Num(c.b), Num(c.operation)}), c.expect)
        << c.a << " vs " << c.b << " op " << c.operation;
  EXPECT_TRUE(Ask("action_if_variable", nullptr, {Text("abc"), Text("abc"), Num(0)}));
}

TEST_F(ActionQuestionsTest, AlignedDiceAndIf) {
  CInstance* i = Plain(32, 48);
  EXPECT_TRUE(Ask("action_if_aligned", i, {Num(0), Num(0)}));
  EXPECT_TRUE(Ask("action_if_aligned", i, {Num(16), Num(16)}));
  EXPECT_FALSE(Ask("action_if_aligned", i, {Num(16), Num(32)}));
  i->SetPosition(33, 48);
  EXPECT_FALSE(Ask("action_if_aligned", i, {Num(16), Num(0)}));
  EXPECT_TRUE(Ask("action_if_aligned", i, {Num(-16), Num(16)}));

  for (double sides : {1.0, 0.5, -3.0})
    for (int n = 0; n < 20; ++n) EXPECT_TRUE(Ask("action_if_dice", nullptr, {Num(sides)})) << sides;
  // Two sides: true exactly when the draw out of 2000 is at most 1000.
  RandomSetSeed(1234);
  int yes = 0;
  for (int n = 0; n < 200; ++n) yes += Ask("action_if_dice", nullptr, {Num(2)}) ? 1 : 0;
  RandomSetSeed(1234);
  int expected = 0;
  for (int n = 0; n < 200; ++n) expected += RandomInt(2000) <= 1000 ? 1 : 0;
  EXPECT_EQ(yes, expected);

  const RValue copy = Call("action_if", nullptr, {Num(7.5)});
  EXPECT_EQ(KindOf(&copy), static_cast<uint32_t>(KIND_NUMBER));
  EXPECT_DOUBLE_EQ(copy.real, 7.5);
}

TEST_F(ActionQuestionsTest, HealthBarColourTables) {
  struct Back {
    int code;
    uint32_t colour;
  };
  for (const Back& b : {Back{0, 0}, Back{1, 0}, Back{2, 0x808080}, Back{11, 0x0000FF}, Back{16, 0xFFFF00},
                        Back{17, 0}, Back{-1, 0}})
    EXPECT_EQ(Action_HealthBackColour(b.code), b.colour) << b.code;
  struct Bar {
    int code;
    uint32_t min, mid, max;
  };
  for (const Bar& b : {Bar{0, 0x0000FF, 0x00FFFF, 0x00FF00}, Bar{1, 0, 0x808080, 0xFFFFFF}, Bar{2, 0, 0, 0},
                       Bar{5, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, Bar{17, 0xFFFF00, 0xFFFF00, 0xFFFF00},
                       Bar{18, 0, 0, 0}, Bar{-4, 0, 0, 0}}) {
    uint32_t min = 1, mid = 1, max = 1;
    Action_HealthBarColours(b.code, &min, &mid, &max);
    EXPECT_EQ(min, b.min) << b.code;
    EXPECT_EQ(mid, b.mid) << b.code;
    EXPECT_EQ(max, b.max) << b.code;
  }
}

}  // namespace
}  // namespace kv
