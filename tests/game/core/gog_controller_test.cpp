// The second store's controller over an extension library that does not
// load: every store call answers 0, the failed start is logged once, and the
// store's asynchronous outcomes set the controller's states.
#include <gtest/gtest.h>

#include "engine/data/ds/ds_builtins.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/core/builtin_variables.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/native/native_library.h"
#include "engine/services/async/async_events.h"
#include "engine/services/async/async_request.h"
#include "engine/world/event_builtins.h"
#include "engine/world/event_dispatch.h"
#include "game/core/api/api.h"
#include "tests/game/support/game_world.h"

namespace kv::game::test {
namespace {

class GogController : public ::testing::Test {
 protected:
  void SetUp() override {
    BuiltinFamilies_Add("Function_Misc", Function_Misc_Register);
    BuiltinFamilies_Add("Ds", InitDataStructuresFunctions);
    NativeLibrary_InstallExtensionHooks();
    // async_load reads the map of the event being delivered.
    BuiltinVariable_SetAccessors(
        "async_load",
        [](CInstance*, int, RValue* out) {
          MakeReal(out, AsyncLoadMapHandle());
          return true;
        },
        nullptr);
    SetAsyncEventDispatcher([](int eventNumber, int32_t map) { Async_Deliver(eventNumber, map); });
    archive::ExtensionFileDesc file;
    file.name = "GOG.qvs.dll";
    for (const char* name : {"gog_init", "gog_update", "gog_get_error_text", "gog_is_user_logged_on"}) {
      archive::ExtensionFunctionDesc fn;
      fn.name = name;
      fn.return_type = std::string(name) == "gog_get_error_text" ? 1 : 2;
      if (std::string(name) == "gog_init") fn.arg_types = {1, 1};
      file.functions.push_back(fn);
    }
    w_.desc().extensions.push_back({"GOG", "GOG.qvs", "", {file}});
    w_.UseObject("obj_gog_controller");
    ASSERT_TRUE(w_.Load());
    loadOutput_ = w_.DebugOutput().size();
  }
  // What the debug console received after the load.
  std::string Logged() const { return w_.DebugOutput().substr(loadOutput_); }

  // Posts a store event 69 and runs the asynchronous pass.
  void PostStoreEvent(const char* type, double success) {
    int32_t map = DsMap_CreateFromPairs({{"event_type", 0, type}, {"success", success, nullptr}});
    AsyncEvent_PostMap(map, 69);
    AsyncRequests_Process();
  }

  GameWorld w_;
  size_t loadOutput_ = 0;
};

TEST_F(GogController, FailedStartIsLoggedOnceAndStatesWait) {
  CInstance* gog = w_.Create("obj_gog_controller", 0, 0);
  EXPECT_EQ(w_.InstancesOf("obj_gog_controller").size(), 1u);
  EXPECT_EQ(w_.Get(gog, bv::visible).num(), 0);
  EXPECT_EQ(w_.Get(gog, bv::persistent).num(), 1);
  EXPECT_EQ(Logged(), "Failed to initialize GOG: \n");
  EXPECT_EQ(w_.Get(gog, v::auth_state).num(), -1);
  EXPECT_EQ(w_.Get(gog, v::stats_state).num(), -1);
  EXPECT_EQ(w_.Get(gog, v::avatar_sprite).num(), -1);
  EXPECT_EQ(w_.Get(gog, v::leaderboard_caption).kind(), KIND_STRING);
  EXPECT_TRUE(w_.Get(gog, v::leaderboard_name).is_undefined());
  w_.Step(2);  // gog_update answers 0 every step; nothing is logged
  EXPECT_EQ(Logged(), "Failed to initialize GOG: \n");
}

TEST_F(GogController, StoreEventsSetTheStates) {
  CInstance* gog = w_.Create("obj_gog_controller", 0, 0);
  PostStoreEvent("steam_user_stats", 1);  // another store's event
  EXPECT_EQ(w_.Get(gog, v::auth_state).num(), -1);
  PostStoreEvent("gog_user_auth", 1);
  EXPECT_EQ(w_.Get(gog, v::auth_state).num(), 1);
  EXPECT_EQ(w_.Get(gog, v::stats_state).num(), -1);
  PostStoreEvent("gog_user_stats", 0);
  EXPECT_EQ(w_.Get(gog, v::stats_state).num(), 0);
  int32_t noSuccess = DsMap_CreateFromPairs({{"event_type", 0, "gog_user_auth"}});
  AsyncEvent_PostMap(noSuccess, 69);
  AsyncRequests_Process();
  EXPECT_TRUE(w_.Get(gog, v::auth_state).is_undefined());
}

}  // namespace
}  // namespace kv::game::test
