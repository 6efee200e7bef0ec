// The runner side of the network layer: the networking event runs on every
// instance of every object that has it, with async_load naming the event's
// map; the frame pass and the game end reach the socket table.
#include "engine/runner/startup/engine_reset.h"
#include "engine/runner/startup/network_wiring.h"

#include <gtest/gtest.h>

#include "engine/data/ds/ds_handles.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/services/async/async_request.h"
#include "engine/services/network/network_events.h"
#include "engine/services/network/socket_table.h"
#include "tests/engine/world/events_fixture.h"

namespace kv {
namespace {

class NetworkWiringTest : public EventsTest {
 protected:
  void ResetEngine() override { Engine_Reset(); }
  void SetUp() override {
    EventsTest::SetUp();
    Startup_Services().freeWorld = [] { ++FreeWorldCalls(); };
    FreeWorldCalls() = 0;
    Runner_InstallNetwork();
  }
  static int& FreeWorldCalls() {
    static int calls = 0;
    return calls;
  }
};

TEST_F(NetworkWiringTest, EveryInstanceOfEveryObjectWithTheEventRunsWithTheMap) {
  MakeObject(0, "obj_lobby");
  MakeObject(1, "obj_quiet");
  MakeObject(2, "obj_client");
  std::vector<int32_t> maps;
  const auto record = [&](const char* tag) {
    return [&, tag](CInstance* self, CInstance* other) {
      EXPECT_EQ(self, other);
      maps.push_back(AsyncLoadMapHandle());
      Log(tag, self);
    };
  };
  Bind(0, EVENT_OTHER, kAsyncNetworking, record("lobby"));
  Bind(2, EVENT_OTHER, kAsyncNetworking, record("client"));
  BindLog(1, EVENT_OTHER, kAsyncHttp, "http");
  ObjectLists_Rebuild();
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(0, 0, 2);
  CInstance* quiet = Instance_Create(0, 0, 1);
  CInstance* c = Instance_Create(0, 0, 0);
  (void)quiet;

  NetworkEvent_ConnectResult(7, true);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"lobby:" + Id(a), "lobby:" + Id(c), "client:" + Id(b)}));
  ASSERT_EQ(maps.size(), 3u);
  EXPECT_GE(maps[0], 0);
  for (int32_t m : maps) EXPECT_EQ(m, maps[0]);
  EXPECT_EQ(AsyncLoadMapHandle(), -1);
  EXPECT_EQ(NetworkEventMapHandle(), maps[0]);
}

TEST_F(NetworkWiringTest, TheFramePassAndTheGameEndReachTheSocketTable) {
  EXPECT_EQ(Loop_Services().networkStep, &Network_Poll);
  const int id = SocketTable_Alloc();
  ASSERT_GE(id, 0);
  SocketTable_Slot(id)->socket = std::make_unique<twSocket>(kSocketDatagram);
  ASSERT_TRUE(SocketTable_Slot(id)->socket->SocketCreateHandle());
  Startup_Services().freeWorld();
  EXPECT_FALSE(SocketTable_Slot(id)->inUse);
  EXPECT_EQ(FreeWorldCalls(), 1);
  // Installing twice does not chain the game end twice.
  Runner_InstallNetwork();
  Startup_Services().freeWorld();
  EXPECT_EQ(FreeWorldCalls(), 2);
  EXPECT_GE(BuiltinFamilies_Count(), 1);
}

}  // namespace
}  // namespace kv
