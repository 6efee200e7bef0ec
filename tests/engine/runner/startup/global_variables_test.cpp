// The runner-owned global built-in variables, reached through the table as
// scripts reach them, on a world with a current room.
#include "engine/base/save_area.h"
#include "engine/graphics/gr_device.h"
#include "engine/resources/room_draw/room_draw.h"
#include "engine/resources/sprite_registry.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/builtins/display_settings.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/global_variables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/builtin_variables.h"
#include "engine/core/error_report.h"
#include "engine/resources/fonts/font_builtins.h"
#include "engine/base/input/io_state.h"
#include "engine/runner/builtins/runner_builtins.h"
#include "engine/runner/commands/game_values.h"
#include "engine/runner/loop/frame_timer.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/services/purchase/iap_requests.h"
#include "engine/world/date_builtins.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/instance_builtins.h"
#include "tests/engine/world/events_fixture.h"
#include "engine/world/room_record.h"

namespace kv {
namespace {

class GlobalVariablesTest : public EventsTest {
 protected:
  void ResetEngine() override { Engine_Reset(); }
  void SetUp() override {
    EventsTest::SetUp();
    InstallCollisionVariableAccessors();
    GlobalVariables_Install();
    RunnerVariables_Register();
  }
  static int Id(const char* name) {
    const int id = BuiltinVariable_Find(name);
    EXPECT_GE(id, 0) << name;
    return id;
  }
  static bool Set(const char* name, double d, int index = kNoArrayIndex) {
    RValue v;
    MakeReal(&v, d);
    return BuiltinVariable_Write(nullptr, Id(name), index, &v);
  }
  static RValue Get(const char* name, int index = kNoArrayIndex) {
    RValue out;
    MakeUndefined(&out);
    BuiltinVariable_Read(nullptr, Id(name), index, &out);
    return out;
  }
};

// Every variable of the instance and global lists has a real owner after
// start-up.
TEST_F(GlobalVariablesTest, NoVariableIsLeftAPlaceholder) {
  for (int id = 0; id < kBuiltinVariableStandardCount; ++id)
    EXPECT_FALSE(BuiltinVariable_IsPlaceholder(id)) << BuiltinVariable_GetName(id);
}

// The families, each installed on a fresh table, install exactly what the
// whole installation does, and no variable belongs to two of them.
TEST_F(GlobalVariablesTest, TheFamiliesTogetherAreTheWholeInstallation) {
  const auto placeholders = [] {
    std::vector<int> ids;
    for (int id = 0; id < BuiltinVariable_Count(); ++id)
      if (BuiltinVariable_IsPlaceholder(id)) ids.push_back(id);
    return ids;
  };
  BuiltinVariable_Init();
  const int whole = GlobalVariables_Install();
  const std::vector<int> leftByWhole = placeholders();

  BuiltinVariable_Init();
  const int byFamily = ErrorVariables_Install() + InputVariables_Install() + FolderVariables_Install() +
                       ArgumentVariables_Install() + RoomVariables_Install() + EventVariables_Install() +
                       DateVariables_Install() + DisplayVariables_Install() + RoomViewVariables_Install() +
                       SpriteVariables_Install() + FontVariables_Install() + PurchaseVariables_Install() +
                       GameValueVariables_Install() + LoopVariables_Install() + GameInfoVariables_Install() +
                       ViewMouseVariables_Install();
  EXPECT_GT(whole, 100);
  EXPECT_EQ(byFamily, whole);
  EXPECT_EQ(placeholders(), leftByWhole);
}

TEST_F(GlobalVariablesTest, ScoreLivesHealthRoundAndFireOnRunningOut) {
  struct Case {
    const char* name;
    double value;
    double reads;
  } cases[] = {{"score", 2.5, 2}, {"score", 3.5, 4}, {"health", 0.5, 0.5}, {"cursor_sprite", -0.5, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Set(c.name, c.value)) << c.name;
    EXPECT_EQ(Get(c.name).real, c.reads) << c.name << " = " << c.value;
  }

  MakeObject(0, "obj_player");
  BindLog(0, EVENT_OTHER, 6, "no_lives");
  BindLog(0, EVENT_OTHER, 9, "no_health");
  Instance_Create(0, 0, 0);
  Set("lives", 1);
  Set("lives", 0);   // fires
  Set("lives", 0);   // already out: nothing
  Set("lives", -1);  // nothing
  Set("lives", 3);
  Set("lives", -5);  // fires
  Set("health", 0);  // from 0.5: fires
  const std::vector<std::string> log = TakeLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].rfind("no_lives", 0), 0u);
  EXPECT_EQ(log[1].rfind("no_lives", 0), 0u);
  EXPECT_EQ(log[2].rfind("no_health", 0), 0u);
}

TEST_F(GlobalVariablesTest, RoomSpeedRefusesZeroAndFollowsTheTimerInLayerMode) {
  room_.speed = 30;
  for (double bad : {0.4, -3.0}) {
    EXPECT_FALSE(Set("room_speed", bad));
    EXPECT_EQ(LastErrorText().find("Trying to set the room speed to a value <= 0.") != std::string::npos, true);
    EXPECT_EQ(room_.speed, 30u);
    ResetErrorState();
  }
  EXPECT_TRUE(Set("room_speed", 0.6));
  EXPECT_EQ(room_.speed, 1u);
  EXPECT_EQ(Get("room_speed").real, 1);

  Loop().layerEra = true;
  EXPECT_TRUE(Set("room_speed", 0.6));
  EXPECT_DOUBLE_EQ(FrameTimer_GetFPS(), 0.6);
  EXPECT_DOUBLE_EQ(Get("room_speed").real, 0.6);
  EXPECT_EQ(room_.speed, 1u);
}

TEST_F(GlobalVariablesTest, ArgumentsReadAndWriteOnlyInsideThePassedOnes) {
  RValue args[2];
  MakeReal(&args[0], 10);
  MakeReal(&args[1], 20);
  Script_ArgumentFrame() = {args, 2};
  EXPECT_EQ(Get("argument_count").real, 2);
  EXPECT_EQ(Get("argument1").real, 20);
  EXPECT_EQ(Get("argument", 0).real, 10);
  EXPECT_EQ(KindOf(&static_cast<const RValue&>(Get("argument3"))), KIND_UNDEFINED);
  EXPECT_TRUE(Set("argument0", 5));
  EXPECT_EQ(args[0].real, 5);
  EXPECT_TRUE(Set("argument", 7, 1));
  EXPECT_EQ(args[1].real, 7);

  // Outside the passed arguments: fatal, and nothing is written.
  RValue out = Get("argument", 3);
  EXPECT_EQ(KindOf(&out), KIND_UNDEFINED);
  EXPECT_NE(LastErrorText().find("illegal access of argument, argument is not provided to script"), std::string::npos);
  EXPECT_EQ(LastRequestedRoomCode(), -400);
  ResetErrorState();
  EXPECT_FALSE(Set("argument3", 1));
  EXPECT_EQ(LastRequestedRoomCode(), -400);
}

TEST_F(GlobalVariablesTest, CaptionsAndErrorTextAlwaysHoldAString) {
  RValue s;
  MakeString(&s, "Points: ");
  ASSERT_TRUE(BuiltinVariable_Write(nullptr, Id("caption_score"), kNoArrayIndex, &s));
  FreeValue(&s);
  EXPECT_EQ(Game_Values().scoreCaption, "Points: ");
  ASSERT_TRUE(Set("caption_lives", 3));
  RValue lives = Get("caption_lives");
  ASSERT_EQ(KindOf(&lives), KIND_STRING);
  EXPECT_STREQ(StringValueText(&lives), "3");
  FreeValue(&lives);
  ASSERT_TRUE(Set("error_last", 1.5));
  RValue err = Get("error_last");
  ASSERT_EQ(KindOf(&err), KIND_STRING);
  FreeValue(&err);
}

TEST_F(GlobalVariablesTest, TransitionKindIsForcedBackToZero) {
  EXPECT_TRUE(Set("transition_kind", 5));
  EXPECT_EQ(Get("transition_kind").real, 0);
  EXPECT_TRUE(Set("transition_steps", 9));
  EXPECT_EQ(Get("transition_steps").real, 0);
}

TEST_F(GlobalVariablesTest, ViewAndBackgroundSubscriptsOutsideTheSlotsMeanSlotZero) {
  EXPECT_TRUE(Set("background_x", 12.5, 8));
  EXPECT_EQ(room_.backgrounds[0].x, 12.5f);
  EXPECT_EQ(Get("background_x", -1).real, 12.5);
  EXPECT_TRUE(Set("view_wport", 2.5, 3));  // rounded half to even
  EXPECT_EQ(room_.views[3].portWidth, 2);
  EXPECT_TRUE(Set("view_visible", -1, 2));  // flag: -1 is not above 0.5
  EXPECT_FALSE(room_.views[2].enabled);
  EXPECT_TRUE(Set("background_colour", 255));
  EXPECT_EQ(Get("background_color").real, 255);
  EXPECT_TRUE(Set("background_blend", 4294967295.0, 1));  // a full 32-bit colour survives
  EXPECT_EQ(room_.backgrounds[1].blend, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST_F(GlobalVariablesTest, InputStringsAndPageSize) {
  RValue ab;
  MakeString(&ab, "ab");
  ASSERT_TRUE(BuiltinVariable_Write(nullptr, Id("keyboard_lastchar"), kNoArrayIndex, &ab));
  FreeValue(&ab);
  EXPECT_EQ(IO_GetLastChar(), 'a');
  ASSERT_TRUE(Set("keyboard_lastchar", 5));  // not a string: nothing changes
  RValue c = Get("keyboard_lastchar");
  EXPECT_STREQ(StringValueText(&c), "a");
  FreeValue(&c);

  ASSERT_TRUE(Set("keyboard_string", 1));  // not a string: emptied
  EXPECT_STREQ(IO_GetKeyboardString(), "");

  EXPECT_EQ(Get("font_texture_page_size").real, 1024);
  ASSERT_TRUE(Set("font_texture_page_size", 512));  // the same setting as font_set_dynamic_texture_size
  EXPECT_EQ(Font_DynamicTextureSize(), 512);
  Font_SetDynamicTextureSize(1024);
  const double month = Get("current_month").real, weekday = Get("current_weekday").real;
  EXPECT_TRUE(month >= 1 && month <= 12);
  EXPECT_TRUE(weekday >= 0 && weekday <= 6);
}

// The current_ date parts read the date built-ins' clock and time-zone
// setting: 2023-07-04 09:15:07 UTC, a Tuesday.
TEST_F(GlobalVariablesTest, DatePartsFollowTheClockAndTheTimeZoneSetting) {
  Date_SetClock([]() -> int64_t { return 1688462107; });
  Date_SetUtc(true);
  const char* names[] = {"current_year", "current_month",  "current_day",   "current_weekday",
                         "current_hour", "current_minute", "current_second"};
  const double expected[] = {2023, 7, 4, 2, 9, 15, 7};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Get(names[i]).real, expected[i]) << names[i];
  Date_SetUtc(false);
  Date_SetClock(nullptr);
}

}  // namespace
}  // namespace kv
