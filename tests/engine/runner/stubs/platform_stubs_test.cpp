// The platform stubs: every row of the table is registered by the runner's
// family with its count, flag and answer; the few that check or write.
#include <cstring>
#include <set>
#include <string>

#include "engine/runner/stubs/platform_stubs.h"
#include "tests/engine/runner/builtins/runner_builtins_fixture.h"

namespace kv::test {
namespace {

// The runner's family plus the two service families registered on their own.
class PlatformStubsTest : public RunnerBuiltinsTest {
 protected:
  void SetUp() override {
    RunnerBuiltinsTest::SetUp();
    InitPushFunctions();
    InitWin8Functions();
  }
};

// Arguments a correct call passes: text where the row reads text, else 1.
std::vector<RValue> ArgsFor(const PlatformStub& s) {
  std::vector<RValue> args;
  const int n = s.argc >= 0 ? s.argc : 1;
  for (int i = 0; i < n; ++i) {
    const bool text = s.check == StubCheck::TileLine || s.check == StubCheck::TileCycle ||
                      s.check == StubCheck::AnalyticsExt ||
                      (static_cast<size_t>(i) < std::strlen(s.reads) && s.reads[i] == 's');
    args.push_back(text ? Str("name") : Num(1));
  }
  return args;
}

TEST_F(PlatformStubsTest, EveryRowIsRegisteredOnceWithItsCountFlagAndAnswer) {
  EXPECT_EQ(TakeRuntime(), "") << "every stub the registrar names is in the table";
  std::set<std::string> names;
  for (size_t i = 0; i < PlatformStub_Count(); ++i) {
    const PlatformStub& s = PlatformStub_At(i);
    EXPECT_TRUE(names.insert(s.name).second) << "duplicate row " << s.name;
    // The table keeps 63 characters of a name (one console name is longer).
    const std::string name = std::string(s.name).substr(0, 63);
    const int id = Builtin_FindIndex(name.c_str());
    ASSERT_GE(id, 0) << s.name;
    BuiltinFunction* e = Builtin_Entry(id);
    EXPECT_EQ(e->routine, PlatformStub_Routine(i)) << s.name;
    EXPECT_EQ(e->argc, s.argc) << s.name;
    EXPECT_EQ(e->flag, s.flag) << s.name;
    EXPECT_EQ(e->flag, s.family == StubFamily::Console ? 1 : 0) << s.name;

    ResetErrorState();
    const CallResult r = CallBuiltin(name.c_str(), ArgsFor(s));
    EXPECT_FALSE(ErrorOccurred()) << s.name << ": " << LastErrorText();
    switch (s.answer) {
      case StubAnswer::Undefined:
        EXPECT_EQ(r.kind, KIND_UNDEFINED) << s.name;
        break;
      case StubAnswer::Real:
        EXPECT_EQ(r.kind, KIND_NUMBER) << s.name;
        EXPECT_EQ(r.real, s.value) << s.name;
        break;
      case StubAnswer::Empty:
        EXPECT_EQ(r.kind, KIND_STRING) << s.name;
        EXPECT_FALSE(r.hasText) << s.name;
        break;
      case StubAnswer::Text:
        EXPECT_EQ(r.text, s.text) << s.name;
        break;
    }
  }
  // Every registered stub routine belongs to one row.
  int stubEntries = 0;
  for (int id = 0; id < Builtin_Count(); ++id) {
    for (size_t i = 0; i < PlatformStub_Count(); ++i) stubEntries += Builtin_Entry(id)->routine == PlatformStub_Routine(i);
  }
  EXPECT_EQ(static_cast<size_t>(stubEntries), PlatformStub_Count());
  EXPECT_EQ(PlatformStub_Count(), 111u + 276u + 37u) << "rows outside the console families + console rows + services";
}

TEST_F(PlatformStubsTest, KnownAnswers) {
  EXPECT_EQ(CallText("facebook_status"), "IDLE");
  EXPECT_EQ(CallReal("xboxone_get_user_count"), -1.0);
  EXPECT_EQ(CallReal("switch_controller_support_set_all", {Num(0), Num(0), Num(0), Num(0), Num(0), Num(0), Num(0),
                                                            Num(0)}),
            -1.0);
  EXPECT_EQ(CallReal("Tarnwick_GetDevice"), -1.0);
  EXPECT_EQ(CallReal("device_is_keypad_open"), 0.0);
  EXPECT_EQ(CallBuiltin("facebook_user_id").kind, KIND_STRING);
  EXPECT_EQ(CallBuiltin("achievement_login").kind, KIND_UNDEFINED);
}

TEST_F(PlatformStubsTest, TabletAndPushServicesAnswerFixedValues) {
  EXPECT_EQ(CallReal("win8_device_touchscreen_available"), 0.0);
  EXPECT_EQ(TakeRuntime(), "Windows8 functionality not supported\n");
  EXPECT_EQ(CallReal("push_get_first_local_notification", {Num(1)}), -1.0);
  EXPECT_EQ(TakeRuntime(), "");
  EXPECT_EQ(CallReal("push_local_notification", {Num(1), Num(2), Str("t"), Str("m")}), 0.0);
  EXPECT_EQ(TakeRuntime(), "Push notification functionality not supported on this platform\n");
}

TEST_F(PlatformStubsTest, PhoneTilesWriteTheirLine) {
  EXPECT_EQ(CallReal("winphone_tile_title", {Num(5)}), 0.0);
  EXPECT_EQ(TakeRuntime(), "incorrect arguments to winphone_tile_title( title )\n");
  EXPECT_EQ(CallReal("winphone_tile_title", {Str("Score")}), 0.0);
  EXPECT_EQ(TakeRuntime(), kTileNotSupportedLine);
  EXPECT_EQ(CallReal("winphone_tile_front_image", {Str("a.png"), Str("b.png")}), 0.0);
  EXPECT_EQ(TakeRuntime(), "incorrect arguments to winphone_tile_front_image( filename )\n");
  // Always the not-supported line, whatever the arguments.
  EXPECT_EQ(CallBuiltin("winphone_tile_count", {Num(3)}).kind, KIND_UNDEFINED);
  EXPECT_EQ(TakeRuntime(), kTileNotSupportedLine);
  EXPECT_FALSE(ErrorOccurred());
}

TEST_F(PlatformStubsTest, TileCyclingTakesOneToNineNames) {
  std::vector<RValue> nine;
  for (int i = 0; i < 9; ++i) nine.push_back(Str("f.png"));
  EXPECT_EQ(CallReal("winphone_tile_cycle_images", std::move(nine)), 0.0);
  EXPECT_EQ(TakeRuntime(), kTileNotSupportedLine);
  EXPECT_FALSE(ErrorOccurred());

  std::vector<RValue> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(Str("f.png"));
  EXPECT_EQ(CallReal("winphone_tile_cycle_images", std::move(ten)), 0.0);
  EXPECT_EQ(TakeRuntime(), "incorrect arguments to winphone_tile_cycle_images( filename1, filename2, ... up to "
                           "filename9 )\n");
  EXPECT_TRUE(ErrorSays("Illegal argument count"));
}

TEST_F(PlatformStubsTest, AdvertisingSlotsAreZeroToFour) {
  EXPECT_EQ(CallReal("ads_get_display_width", {Num(4)}), 0.0);
  EXPECT_FALSE(ErrorOccurred());
  EXPECT_EQ(CallReal("ads_get_display_width", {Num(5)}), 0.0);
  EXPECT_TRUE(ErrorSays("Illegal advertising slot number"));
  ResetErrorState();
  EXPECT_EQ(CallBuiltin("ads_disable", {Num(-1)}).kind, KIND_UNDEFINED);
  EXPECT_TRUE(ErrorSays("Illegal advertising slot number"));
  ResetErrorState();
  CallBuiltin("ads_move", {Num(7), Num(7), Num(2)});  // the slot is the third argument
  EXPECT_FALSE(ErrorOccurred());
  CallBuiltin("ads_move", {Num(2), Num(2), Num(7)});
  EXPECT_TRUE(ErrorSays("Illegal advertising slot number"));
}

TEST_F(PlatformStubsTest, AnalyticsPairsMustBeTextThenNumber) {
  CallBuiltin("analytics_event_ext", {Str("level"), Str("key"), Str("value")});
  EXPECT_TRUE(ErrorSays("malformed analytics parameter must be string, number pair"));
  ResetErrorState();
  // The lone last argument is ignored.
  CallBuiltin("analytics_event_ext", {Str("level"), Str("key"), Num(3), Str("extra")});
  EXPECT_FALSE(ErrorOccurred());
  CallBuiltin("analytics_event_ext", {Str("level"), Num(1)});
  EXPECT_FALSE(ErrorOccurred()) << "fewer than three arguments: no pairs";
}

TEST_F(PlatformStubsTest, DeclaredArgumentsThatCannotConvertAreReported) {
  SetFatalErrorHook(ThrowScriptErrorHook);
  RValue undefined;
  MakeUndefined(&undefined);
  EXPECT_THROW(CallBuiltin("achievement_get_pic", {undefined}), ScriptError);
  EXPECT_THROW(CallBuiltin("os_powersave_enable", {undefined}), ScriptError);
  // Console families read nothing.
  EXPECT_NO_THROW(CallBuiltin("psn_unlock_trophy", {undefined, undefined}));
}

}  // namespace
}  // namespace kv::test
