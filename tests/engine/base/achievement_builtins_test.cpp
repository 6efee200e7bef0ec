#include "engine/base/achievement_builtins.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/base/achievement_cache.h"
#include "tests/engine/base/save_area_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv::testing {
namespace {

int32_t FakeNextRequestId() { return 41; }

class AchievementBuiltinsTest : public SaveAreaTest {
 protected:
  void SetUp() override {
    SaveAreaTest::SetUp();
    GetConsoleSettings().headless = true;
    GetConsoleSettings().outputFile = P("debug.log");
    AchievementBuiltins_Register();
    Cloud_SetNextRequestIdSource(&FakeNextRequestId);
  }

  // Calls a built-in by name with the given arguments (borrowed); returns
  // the result as a real (NaN when it is not a number).
  double Call(const char* name, std::vector<RValue> args) {
    ResetErrorState();
    return test_support::NumberOrNaN(test_support::CallBuiltinTaking(name, std::move(args)));
  }

  static RValue Str(const char* text) {
    RValue v;
    MakeString(&v, text);
    return v;
  }
  static RValue Num(double d) {
    RValue v;
    MakeReal(&v, d);
    return v;
  }
  static RValue I32(int32_t i) {
    RValue v;
    MakeInt32(&v, i);
    return v;
  }

  bool ErrorSays(const char* text) { return LastErrorText().find(text) != std::string::npos; }
};

TEST_F(AchievementBuiltinsTest, PostsCheckArgumentsAndDoNothing) {
  EXPECT_EQ(Call("achievement_available", {}), 0.0);
  EXPECT_EQ(Call("Tarnwick_AchievementsAvailable", {}), 0.0);

  EXPECT_EQ(Call("achievement_post", {Str("ach_win"), Num(100)}), 0.0);
  EXPECT_FALSE(ErrorOccurred());
  EXPECT_EQ(Call("achievement_increment", {Str("ach_win"), Num(1)}), 0.0);
  EXPECT_FALSE(ErrorOccurred());

  struct {
    const char* name;
    std::vector<RValue> args;
    const char* error;
  } bad[] = {
      {"achievement_post", {Num(3), Num(100)}, "Illegal argument type"},
      {"achievement_post", {Str("one")}, "Illegal argument count"},
      {"achievement_post_score", {Str("board"), I32(5)}, "Illegal argument type"},
      {"Tarnwick_PostScore", {Str("board"), Num(5), Num(1)}, "Illegal argument count"},
  };
  for (auto& c : bad) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Call(c.name, c.args), 0.0);
    EXPECT_TRUE(ErrorOccurred());
    EXPECT_TRUE(ErrorSays(c.error)) << LastErrorText();
  }
  EXPECT_EQ(AchievementCache_Get().size(), 0u) << "no post reaches the cache on this platform";
}

TEST_F(AchievementBuiltinsTest, AchievementEventWritesToTheDebugConsole) {
  EXPECT_EQ(Call("achievement_event", {Str("opened_door")}), 0.0);
  EXPECT_EQ(ReadText(P("debug.log")), "Calling F_Tarnwick_AchievementEvent\n");
}

TEST_F(AchievementBuiltinsTest, CloudSavesReturnTheNextRequestId) {
  EXPECT_EQ(Call("cloud_string_save", {Str("data"), Str("desc")}), 41.0);
  EXPECT_EQ(Call("cloud_string_save", {Str("data"), Num(7)}), 41.0);
  EXPECT_FALSE(ErrorOccurred());
  EXPECT_EQ(Call("cloud_string_save", {Num(1), Num(2)}), 0.0);
  EXPECT_TRUE(ErrorSays("Illegal argument type"));
  EXPECT_EQ(Call("cloud_string_save", {Str("only")}), 0.0);
  EXPECT_TRUE(ErrorSays("Illegal argument count"));
  EXPECT_EQ(Call("cloud_synchronise", {}), 41.0);
  Cloud_SetNextRequestIdSource(nullptr);
  EXPECT_EQ(Call("cloud_synchronise", {}), 0.0);
}

TEST_F(AchievementBuiltinsTest, CloudFileSaveReadsFromEitherPlace) {
  EXPECT_EQ(Call("cloud_file_save", {Str("missing.sav"), Str("d")}), 0.0);
  ASSERT_EQ(CapturedMessages().size(), 1u);
  EXPECT_EQ(CapturedMessages()[0], "ERROR!!! :: Failed to open file: missing.sav\n");

  WriteText(P("game/bundled.sav"), "b");
  EXPECT_EQ(Call("cloud_file_save", {Str("bundled.sav"), Str("d")}), 41.0);
  WriteText(P("save/slot.sav"), "s");
  EXPECT_EQ(Call("cloud_file_save", {Str("slot.sav"), Str("d")}), 41.0);
  EXPECT_EQ(CapturedMessages().size(), 1u);
}

}  // namespace
}  // namespace kv::testing
