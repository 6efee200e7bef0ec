#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/atomic_write.h"
#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/services/async/async_request.h"
#include "engine/services/services_reset.h"
#include "engine/services/store/store_builtins.h"
#include "engine/services/store/store_startup.h"
#include "engine/services/store/store_stats.h"
#include "platform/store/fake_store_client.h"
#include "tests/support/builtin_call.h"

namespace kv {
namespace {

class CaptureConsole : public tagIConsole {
 public:
  void OutputV(const char* format, va_list args) override {
    char buf[1024];
    std::vsnprintf(buf, sizeof buf, format, args);
    text += buf;
  }
  std::string text;
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Services_Reset();
    Store_SetConsole(&console);
    dir = std::filesystem::temp_directory_path() / ("kv_store_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    dirText = dir.string() + "/";
    StoreBuiltins_Register();
  }
  void TearDown() override {
    Services_Reset();
    std::filesystem::remove_all(dir);
  }

  // Calls a registered built-in with the given arguments.
  RValue Call(const char* name, std::vector<RValue> args = {}) { return test_support::CallBuiltinNamed(name, args); }
  static RValue Text(const char* t) {
    RValue v;
    MakeString(&v, t);
    return v;
  }
  static RValue Num(double d) {
    RValue v;
    MakeReal(&v, d);
    return v;
  }

  // Starts the store on the fake and delivers the statistics.
  void StartWithStats() {
    Store_SetClient(&fake);
    Steam_Init(fake.appId, dirText);
    ASSERT_TRUE(Steam_Initialised());
    fake.pending.push_back({StoreNotification::StatsReceived, fake.appId, 1});
    Steam_Update();
    console.text.clear();
    fake.calls.clear();
  }

  CaptureConsole console;
  FakeStoreClient fake;
  std::filesystem::path dir;
  std::string dirText;
};

TEST_F(StoreTest, AppIdZeroIsSilent) {
  Steam_Init(0, dirText);
  EXPECT_EQ(console.text, "");
  EXPECT_FALSE(std::filesystem::exists(dir / "steam_appid.txt"));
  RValue r = Call("steam_initialised");
  EXPECT_EQ(KindOf(&r), KIND_NUMBER);
  EXPECT_EQ(r.real, 0.0);
}

TEST_F(StoreTest, AbsentLibraryLogsTheFailureInOrderAndWritesTheIdFile) {
  std::ofstream(dir / "steam_appid.txt") << "old content\n";
  Steam_Init(480, dirText);
  const std::string path = dirText + "/steam_appid.txt";
  EXPECT_EQ(console.text, "steamfile:" + path + "\nSteam_Init\nERROR: Failed to load steam_api.dll error 126\n"
                          "Failed LoadSteamLib() call: Error loading steam_api.dll\n"
                          "SteamInit failed: Error loading steam_api.dll\n");
  std::ifstream in(dir / "steam_appid.txt", std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "480");
  EXPECT_FALSE(Steam_Initialised());
  EXPECT_TRUE(Steam_InitFailed());
  console.text.clear();
  Steam_Init(480, dirText);
  EXPECT_EQ(console.text, "Steam already initialised\n");
}

TEST_F(StoreTest, TheIdFileIsReplacedWholeThroughATemporaryFile) {
  // Written in place, a crash left the store a cut or empty id file.
  std::ofstream(dir / "steam_appid.txt") << "123";
  static std::string seen;
  seen.clear();
  AtomicWrite_SetBeforeRenameHook(+[](const char*, const char* finalPath) {
    std::ifstream in(finalPath, std::ios::binary);
    seen.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  Steam_Init(480, dirText);
  AtomicWrite_SetBeforeRenameHook(nullptr);
  EXPECT_EQ(seen, "123");
  std::ifstream in(dir / "steam_appid.txt", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "480");
}

TEST_F(StoreTest, UnwritableIdFileIsLoggedAndStartUpGoesOn) {
  Store_SetClient(&fake);
  const std::string missing = dirText + "no/such/dir/";
  Steam_Init(480, missing);
  EXPECT_NE(console.text.find("Failed to open " + missing + "/steam_appid.txt\nSteam_Init\n"), std::string::npos);
  EXPECT_TRUE(Steam_Initialised());
}

TEST_F(StoreTest, EveryRowAnswersItsNotInitialisedValueFromTheTable) {
  ASSERT_EQ(StoreBuiltin_Count(), 82u);
  const int32_t nextId = AsyncRequest_PeekNextId();
  const int requests = AsyncRequestList_Count();
  for (size_t i = 0; i < StoreBuiltin_Count(); ++i) {
    const StoreBuiltin& row = StoreBuiltin_At(i);
    std::vector<RValue> args(static_cast<size_t>(row.argc), Num(0));
    RValue r = Call(row.name, args);
    switch (row.notInitialised) {
      case StoreAnswer::Real:
        EXPECT_EQ(KindOf(&r), KIND_NUMBER) << row.name;
        EXPECT_EQ(r.real, row.value) << row.name;
        break;
      case StoreAnswer::Empty:
        ASSERT_EQ(KindOf(&r), KIND_STRING) << row.name;
        EXPECT_TRUE(StringValueText(&r) == nullptr || *StringValueText(&r) == 0) << row.name;
        break;
      case StoreAnswer::Int64:
        ASSERT_EQ(KindOf(&r), KIND_INT64) << row.name;
        EXPECT_EQ(r.i64, -1) << row.name;
        break;
      case StoreAnswer::None:
        EXPECT_EQ(KindOf(&r), KIND_UNDEFINED) << row.name;
        break;
    }
    FreeValue(&r);
  }
  // A few values of the table itself, so a wrong row cannot pass the loop.
  EXPECT_EQ(StoreBuiltin_Find("steam_activate_overlay_store")->value, 0.0);
  EXPECT_EQ(StoreBuiltin_Find("steam_set_achievement")->value, -1.0);
  EXPECT_EQ(StoreBuiltin_Find("steam_get_user_steam_id")->notInitialised, StoreAnswer::Int64);
  EXPECT_EQ(StoreBuiltin_Find("steam_reset_all_stats")->notInitialised, StoreAnswer::None);
  EXPECT_EQ(StoreBuiltin_Find("steam_ugc_start_item_update")->notInitialised, StoreAnswer::None);
  EXPECT_EQ(console.text, "");
  // No request was made and no event posted.
  EXPECT_EQ(AsyncRequest_PeekNextId(), nextId);
  EXPECT_EQ(AsyncRequestList_Count(), requests);
}

TEST_F(StoreTest, StartUpFailuresOnTheClient) {
  Store_SetClient(&fake);
  fake.loadResult.missingEntries = {"SteamClient", "SteamAPI_Shutdown"};
  Steam_Init(480, dirText);
  EXPECT_NE(console.text.find("Steam_Init\nERROR: Failed to find function SteamClient error 127\n"
                              "ERROR: Failed to find function SteamAPI_Shutdown error 127\n"
                              "Failed LoadSteamLib() call: Failed to find steam api functions\n"
                              "SteamInit failed: Failed to find steam api functions\n"),
            std::string::npos)
      << console.text;
  EXPECT_EQ(fake.CountCalls("Unload"), 1);

  Steam_ResetState();
  console.text.clear();
  fake.loadResult.missingEntries.clear();
  fake.initSafe = false;
  Steam_Init(480, dirText);
  EXPECT_NE(console.text.find("Steam_Init\nSteam - SteamAPI_InitSafe\nSteamAPI_InitSafe() failed\nSteam_Init\n"
                              "SteamInit failed: Steam must be running to play this game (SteamAPI_InitSafe() failed)\n"),
            std::string::npos)
      << console.text;
  EXPECT_FALSE(Steam_Initialised());
}

TEST_F(StoreTest, StartUpOnTheFakeRunsTheSteps) {
  Store_SetClient(&fake);
  Steam_Init(480, dirText);
  EXPECT_NE(console.text.find("Steam_Init\nSteam - SteamAPI_InitSafe\nSteam - SteamClient()->SetWarningMessageHook()\n"
                              "Steam - Steam_UserStats_Init()\nSteam - Steam_RemoteStorage_Init()\n"
                              "Steam - Steam_Screenshots_Init()\nSteam - Steam_Friends_Init()\nSteam - Steam_UGC_Init()\n"
                              "Logged in steam user id 76561197960287930\nFound 0 subscribed items\n"
                              "g_bSteamInitialised being set to trueSteam_Init\nLoadSteamLib and _steamInit both ok\n"),
            std::string::npos)
      << console.text;
  EXPECT_EQ(fake.CountCalls("RequestCurrentStats"), 1);
  ASSERT_NE(fake.warningHook, nullptr);
  console.text.clear();
  fake.warningHook(1, "100% %s");
  EXPECT_EQ(console.text, "100% %s");
  EXPECT_EQ(Call("steam_initialised").real, 1.0);
  // Statistics not received yet: the answer is 0 (not -1) and nothing is stored.
  EXPECT_EQ(Call("steam_set_achievement", {Text("ACH_1")}).real, 0.0);
  Steam_Update();
  EXPECT_EQ(fake.CountCalls("StoreStats"), 0);
  console.text.clear();
  Steam_Shutdown();
  EXPECT_EQ(console.text, "Steam_Shutdown\n");
  EXPECT_FALSE(Steam_Initialised());
  EXPECT_EQ(fake.CountCalls("Shutdown"), 1);
}

TEST_F(StoreTest, ChangesInOneFrameStoreOnce) {
  StartWithStats();
  for (const char* name : {"ACH_1", "ACH_2", "ACH_3"}) EXPECT_EQ(Call("steam_set_achievement", {Text(name)}).real, 1.0);
  EXPECT_EQ(fake.CountCalls("SetAchievement"), 3);
  Steam_Update();
  EXPECT_EQ(fake.CountCalls("StoreStats"), 1);
  EXPECT_EQ(console.text, "StoreStats called\n");
  Steam_Update();
  EXPECT_EQ(fake.CountCalls("StoreStats"), 1);
  EXPECT_EQ(Call("steam_get_achievement", {Text("ACH_2")}).real, 1.0);
  EXPECT_EQ(Call("steam_get_achievement", {Text("UNKNOWN")}).real, 0.0);
  EXPECT_EQ(Call("steam_get_stat_int", {Text("UNKNOWN")}).real, 0.0);
}

TEST_F(StoreTest, RefusedStoreIsRetriedAndConversionsRound) {
  StartWithStats();
  fake.acceptStore = false;
  Call("steam_set_stat_float", {Text("time"), Num(0.1)});
  Call("steam_set_stat_avg_rate", {Text("rate"), Num(0.1), Num(0.1)});
  EXPECT_EQ(fake.calls[0], "SetStatFloat time 0.100000001");
  EXPECT_EQ(fake.calls[1], "UpdateAvgRateStat rate 0.100000001 0.10000000000000001");
  Steam_Update();
  Steam_Update();
  EXPECT_EQ(fake.CountCalls("StoreStats"), 2);
  fake.acceptStore = true;
  Steam_Update();
  Steam_Update();
  EXPECT_EQ(fake.CountCalls("StoreStats"), 3);
  // Refused changes answer 0 and mark nothing.
  fake.acceptChanges = false;
  EXPECT_EQ(Call("steam_set_stat_int", {Text("kills"), Text("42")}).real, 0.0);
  EXPECT_FALSE(Steam_UserStats_IsStorePending());
}

TEST_F(StoreTest, NotificationsOfOtherGamesAreIgnored) {
  Store_SetClient(&fake);
  Steam_Init(fake.appId, dirText);
  console.text.clear();
  fake.pending = {{StoreNotification::StatsReceived, 999, 1}, {StoreNotification::StatsStored, 999, 8}};
  Steam_Update();
  EXPECT_EQ(console.text, "");
  EXPECT_EQ(Call("steam_stats_ready").real, 0.0);
  fake.pending = {{StoreNotification::StatsReceived, fake.appId, 2}};
  Steam_Update();
  EXPECT_EQ(console.text, "RequestStats - failed: 2\n");
  console.text.clear();
  fake.pending = {{StoreNotification::StatsStored, fake.appId, 8}, {StoreNotification::AchievementStored, fake.appId, 0},
                  {StoreNotification::StatsStored, fake.appId, 3}};
  Steam_Update();
  EXPECT_EQ(console.text, "StoreStats - some failed to validate\nachievement store SUCCESS\nError storing stats\n");
}

}  // namespace
}  // namespace kv
