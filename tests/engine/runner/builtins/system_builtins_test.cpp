// Registration order and flags, the platform constants and variables,
// system information, web addresses and the game hand-over.
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/core/builtin_variables.h"
#include "engine/core/constants.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_map.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/base/os/process.h"
#include "engine/base/os/system_info.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/stubs/platform_stubs.h"
#include "tests/engine/runner/builtins/runner_builtins_fixture.h"

namespace kv::test {
namespace {

using SystemBuiltinsTest = RunnerBuiltinsTest;

BuiltinRoutine RoutineOf(const char* name) {
  BuiltinFunction* entry = Builtin_Entry(Builtin_FindIndex(name));
  return entry != nullptr ? entry->routine : nullptr;
}

TEST_F(SystemBuiltinsTest, RegistersInItsFixedOrderWithSharedRoutinesAndFlags) {
  // Group boundaries in order.
  const char* order[] = {"Tarnwick_AddVirtualKey", "virtual_key_hide", "Tarnwick_LoginAchievements",
                         "achievement_show_challenge_notifications", "cloud_file_save", "url_get_domain",
                         "Tarnwick_EnableAds", "shop_leave_rating", "Tarnwick_GetTimer", "code_is_compiled",
                         "display_get_dpi_x", "display_set_gui_maximize", "Tarnwick_OF_StartDashboard",
                         "openfeint_send_result", "Tarnwick_MouseCheckButton", "device_is_keypad_open",
                         "facebook_init", "facebook_request_publish_permissions", "Tarnwick_OSPauseEvent",
                         "analytics_event_ext", "winphone_tile_title", "winphone_tile_small_background_image",
                         "qvs_release_mode", "extension_stubfunc_string", "ps4_share_screenshot_enable",
                         "switch_bnvib_get_sampling_rate"};
  int previous = -1;
  for (const char* name : order) {
    const int id = Builtin_FindIndex(name);
    EXPECT_GT(id, previous) << name;
    previous = id;
  }
  EXPECT_EQ(previous, Builtin_Count() - 1) << "the console families come last";

  for (auto [alias, plain] : {std::pair{"Tarnwick_OpenURL", "url_open"}, {"Tarnwick_MouseX", "device_mouse_x"},
                              {"Tarnwick_GetConfig", "os_get_config"}, {"display_set_gui_maximize",
                                                                        "display_set_gui_maximise"}}) {
    EXPECT_EQ(RoutineOf(alias), RoutineOf(plain)) << alias;
  }
  struct Flagged {
    const char* name;
    int argc;
    int flag;
  } flagged[] = {{"qvs_release_mode", 1, 1}, {"application_get_position", 0, 0},
                 {"application_surface_is_enabled", 0, 1}, {"cloud_synchronise", 0, 1},
                 {"twg_player_run", 4, 0}, {"display_set_gui_maximise", 2, 0}, {"xboxone_fire_event", -1, 1},
                 {"virtual_key_add", 5, 0}};
  for (const Flagged& f : flagged) {
    BuiltinFunction* e = Builtin_Entry(Builtin_FindIndex(f.name));
    ASSERT_NE(e, nullptr) << f.name;
    EXPECT_EQ(e->argc, f.argc) << f.name;
    EXPECT_EQ(e->flag, f.flag) << f.name;
  }
}

TEST_F(SystemBuiltinsTest, PlatformConstantsFollowTheMajorVersion) {
  // The os_* codes shared with the core table (os_psp among them) come from
  // there; the runner adds the rest.
  Constant_FreeAll();
  Constant_RegisterBuiltins(BuiltinConstantOptions{false, true});
  RunnerConstants_Register(false);
  ASSERT_NE(Constant_Find("os_psp"), nullptr);
  EXPECT_EQ(Constant_Find("kbv_type_url"), nullptr);
  EXPECT_EQ(Constant_Find("os_amazon")->real, 19.0);
  EXPECT_EQ(Constant_Find("achievement_stat_event")->real, 1015.0);
  EXPECT_EQ(Constant_Find("os_llvm_winphone")->real, 65543.0);
  Constant_FreeAll();
  Constant_RegisterBuiltins(BuiltinConstantOptions{true, true});
  RunnerConstants_Register(true);
  EXPECT_EQ(Constant_Find("os_psp"), nullptr);
  EXPECT_EQ(Constant_Find("kbv_type_url")->real, 2.0);
  EXPECT_EQ(Constant_Find("kbv_autocapitalize_characters")->real, 3.0);
  Constant_FreeAll();
}

TEST_F(SystemBuiltinsTest, PlatformVariablesGetTheirGettersOnlyWherePlaceholders) {
  BuiltinVariable_Init();
  RunnerVariables_Register();
  RValue v;
  MakeUndefined(&v);
  ASSERT_TRUE(BuiltinVariable_Read(nullptr, BuiltinVariable_Find("os_version"), kNoArrayIndex, &v));
  EXPECT_EQ(v.real, Platform_OSVersion());
  EXPECT_FALSE(BuiltinVariable_IsPlaceholder(BuiltinVariable_Find("fps_real")));
  EXPECT_EQ(BuiltinVariable_Get(BuiltinVariable_Find("browser_width"))->setter, nullptr) << "read-only";
  BuiltinVariable_FreeAll();
}

TEST_F(SystemBuiltinsTest, SystemInformation) {
  EXPECT_EQ(CallReal("code_is_compiled"), 1.0);
  EXPECT_EQ(CallText("url_get_domain", {Num(3)}), "localhost");
  EXPECT_GE(CallReal("get_timer"), 0.0);
  Loader().header.configName = "Release";
  EXPECT_EQ(CallText("os_get_config"), "Release");
  Loader().header.configName.clear();
  EXPECT_EQ(CallText("os_get_language").empty(), false);
  EXPECT_EQ(CallReal("window_has_focus"), 0.0) << "no window";

  const int32_t map = static_cast<int32_t>(CallReal("os_get_info"));
  CDS_Map* m = DsMap_Find(map);
  ASSERT_NE(m, nullptr);
  RValue key = Str("udid");
  const MapEntry* udid = m->Find(&key);
  FreeValue(&key);
  ASSERT_NE(udid, nullptr);
  EXPECT_STREQ(StringValueText(&udid->value), GetMachineGuid().c_str());
  DsMap_Destroy(map);
}

// --- web addresses -------------------------------------------------------------------

class UrlBuiltinsTest : public RunnerBuiltinsTest {
 protected:
  void SetUp() override {
    RunnerBuiltinsTest::SetUp();
    // A stand-in for the desktop's opener that writes what it was given.
    opener_ = P("opener.sh");
    kv::testing::WriteText(opener_, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + P("opened.txt") + "\"\n");
    ::chmod(opener_.c_str(), 0755);
    OsServices_SetOpenCommand(opener_.c_str());
  }
  // What the opener received (empty when it was not started in time).
  std::string Opened() {
    for (int i = 0; i < 300; ++i) {
      std::string text = kv::testing::ReadText(P("opened.txt"));
      if (!text.empty()) {
        std::remove(P("opened.txt").c_str());
        return text;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
  }
  std::string opener_;
};

TEST_F(UrlBuiltinsTest, AddressesWithAProtocolOpenAsGiven) {
  EXPECT_EQ(CallReal("url_open", {Str("https://example.com//a")}), 0.0);
  EXPECT_EQ(Opened(), "https://example.com/a");
  EXPECT_EQ(CallReal("url_open_ext", {Str("mailto:x@example.com"), Str("_blank")}), 0.0);
  EXPECT_EQ(Opened(), "mailto:x@example.com");
  EXPECT_EQ(CallReal("Tarnwick_OpenURL_full", {Str("http://e.com"), Str("_self"), Str("w=1")}), 0.0);
  EXPECT_EQ(Opened(), "http://e.com");
  EXPECT_FALSE(ErrorOccurred());

  OsServices_SetOpenCommand("/no/such/opener");
  EXPECT_EQ(CallReal("url_open", {Str("http://e.com")}), 1.0) << "the browser did not start";
  EXPECT_TRUE(ErrorSays("Could not launch openUrl")) << "a run-time error the game survives";
}

TEST_F(UrlBuiltinsTest, FileNamesOpenTheirFullPath) {
  kv::testing::WriteText(P("save/page.html"), "<p>");
  EXPECT_EQ(CallReal("url_open", {Str("page.html")}), 0.0);
  EXPECT_EQ(Opened(), "file:" + P("save/page.html"));
  kv::testing::WriteText(P("game/help.html"), "<p>");
  EXPECT_EQ(CallReal("url_open", {Str("help.html")}), 0.0);
  EXPECT_EQ(Opened(), "file:" + P("game/help.html"));

  ResetErrorState();
  CallBuiltin("url_open", {Str("nowhere.html")});
  EXPECT_TRUE(ErrorSays("Protocol missing from URL."));
}

TEST_F(UrlBuiltinsTest, BadCallsAreReportedAndOpenNothing) {
  struct Case {
    const char* name;
    std::vector<RValue> args;
    const char* error;
  };
  std::vector<Case> cases;
  cases.push_back({"url_open", {Num(5)}, "Illegal argument type"});
  cases.push_back({"url_open", {Str("http://a"), Str("b")}, "Illegal argument count"});
  cases.push_back({"url_open", {Str("FILE:/etc/passwd")}, "file URI protocol not support."});
  cases.push_back({"url_open_ext", {Str("File:/x"), Str("t")}, "file URI protocol not support."});
  for (Case& c : cases) {
    ResetErrorState();
    CallBuiltin(c.name, std::move(c.args));
    EXPECT_TRUE(ErrorSays(c.error)) << c.name << ": " << LastErrorText();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(kv::testing::ReadText(P("opened.txt")), "");
}

// --- the game hand-over ----------------------------------------------------------------

TEST_F(SystemBuiltinsTest, PlayerRunAsksForAGameChange) {
  kv::testing::WriteText(P("game/next.win"), "FORM");
  Loader().gameFile = P("game/first.win");
  CallBuiltin("twg_player_run", {Str("next.win"), Str("nextsave"), Num(0), Num(0)});
  RunnerProcessState& p = RunnerProcess();
  EXPECT_TRUE(p.pendingChange);
  EXPECT_EQ(p.change.gameFile, P("game/next.win"));
  EXPECT_EQ(p.change.saveFolder, P("save/nextsave"));
  EXPECT_EQ(p.change.exitGame, P("game/first.win"));
  EXPECT_EQ(TakeRuntime(), "Launching game from twg_player_run..\n");
  p.pendingChange = false;
  p.change = PendingGameChange{};
  Loader().gameFile.clear();

  EXPECT_EQ(CallReal("twg_player_restarted"), p.firstRun ? 0.0 : 1.0);
  p.settings.launchArguments = "kvplayer://level=3";
  EXPECT_EQ(CallText("twg_player_launch_args"), "kvplayer://level=3");
  p.settings.launchArguments.clear();

  CallBuiltin("qvs_release_mode", {Num(0.2)});
  EXPECT_TRUE(p.checkedMode) << "below 0.5 chooses the checked implementations";
  CallBuiltin("qvs_release_mode", {Num(0.5)});
  EXPECT_FALSE(p.checkedMode);
}

}  // namespace
}  // namespace kv::test
