// The request list and its processing pass: order, ids, map lifetime and the
// requests that raise no event.
#include "tests/engine/services/async_test_support.h"

#include "engine/data/ds/ds_entries.h"
#include "engine/data/buffer/buffer_table.h"

namespace kv::test {
namespace {

class AsyncListTest : public AsyncTest {};

int32_t MapWith(double n) { return DsMap_CreateFromPairs({{"n", n, nullptr}}); }

TEST_F(AsyncListTest, PostedMapsFireInPostOrderAndDieAfterTheirEvent) {
  const int32_t a = MapWith(1);
  const int32_t b = MapWith(2);
  AsyncEvent_PostMap(a, kAsyncSystem);
  AsyncEvent_PostMap(b, kAsyncSaveLoad);

  EXPECT_EQ(AsyncRequests_Process(), 2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].event, kAsyncSystem);
  EXPECT_EQ(events[0].Real("n"), 1);
  EXPECT_EQ(events[1].event, kAsyncSaveLoad);
  EXPECT_EQ(events[1].Real("n"), 2);
  for (const RecordedEvent& e : events) EXPECT_TRUE(e.mapLiveDuringEvent);  // and async_load named it
  EXPECT_FALSE(Ds_Exists(a, kDsTypeMap));
  EXPECT_FALSE(Ds_Exists(b, kDsTypeMap));
  EXPECT_EQ(AsyncLoadMapHandle(), -1);
  EXPECT_EQ(AsyncRequestList_Count(), 0);
}

TEST_F(AsyncListTest, IdsCountEveryKindOfRequest) {
  class Silent : public DialogPresenter {
    bool Open(const DialogView&) override { return true; }
    bool InputQuery(const std::string&, const std::string&, const std::string&, std::string*) override {
      return false;
    }
    bool Question(const std::string&, const std::string&) override { return false; }
    void Message(const std::string&, const std::string&) override {}
  } silent;
  Dialog_SetPresenter(&silent);

  const int32_t posted = AsyncEvent_PostMap(MapWith(0), kAsyncSystem)->id;
  const int32_t dialog = Dialog_ShowMessageAsync("c", "m");
  const int32_t http = HttpRequest_Start("http://127.0.0.1:9/", nullptr, nullptr, nullptr);
  const int32_t posted2 = AsyncEvent_PostMap(MapWith(0), kAsyncSystem)->id;
  EXPECT_EQ(dialog, posted + 1);
  EXPECT_EQ(http, posted + 2);
  EXPECT_EQ(posted2, posted + 3);
  EXPECT_EQ(AsyncRequest_PeekNextId(), posted + 4);
}

// A process routine that hands out a fresh map and returns a fixed number.
int g_returnedEvent = 0;
int32_t g_madeMap = -1;
int MakeMapAndReturn(AsyncRequest*, void*, int32_t* mapOut) {
  g_madeMap = MapWith(7);
  *mapOut = g_madeMap;
  return g_returnedEvent;
}
int g_cleanups = 0;
void CountCleanup(AsyncRequest*) { ++g_cleanups; }

TEST_F(AsyncListTest, RequestsWithoutAnEventAreStillCleanedUpAndDeleted) {
  g_cleanups = 0;
  // No process routine at all.
  (new AsyncRequest(nullptr, 0, nullptr, &CountCleanup, nullptr, true))->state = kRequestComplete;
  // A process routine that answers below 60: its map is destroyed unseen.
  g_returnedEvent = 59;
  (new AsyncRequest(nullptr, 0, &MakeMapAndReturn, &CountCleanup, nullptr, true))->state = kRequestComplete;

  EXPECT_EQ(AsyncRequests_Process(), 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(g_cleanups, 2);
  EXPECT_FALSE(Ds_Exists(g_madeMap, kDsTypeMap));
  EXPECT_EQ(AsyncRequestList_Count(), 0);
}

TEST_F(AsyncListTest, RequestsThatAreNotCompleteStayAndOnlyTheirPollRuns) {
  static int polls = 0;
  polls = 0;
  auto* waiting = new AsyncRequest(nullptr, 0, nullptr, nullptr, nullptr, true);
  waiting->poll = [](AsyncRequest*) { ++polls; };
  // Two complete requests behind it make the walk restart twice; the poll
  // still runs once per pass.
  AsyncEvent_PostMap(MapWith(1), kAsyncSystem);
  AsyncEvent_PostMap(MapWith(2), kAsyncSystem);
  AsyncRequests_Process();
  EXPECT_EQ(polls, 1);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(AsyncRequestList_Count(), 1);
  AsyncRequests_Process();
  EXPECT_EQ(polls, 2);
}

TEST_F(AsyncListTest, HandlerMayDestroyAsyncLoadAndReuseItsSlot) {
  int32_t replacement = -1;
  onEvent = [&](const RecordedEvent& e) {
    Call("ds_map_destroy", {Val(e.map)});
    replacement = static_cast<int32_t>(CallReal("ds_map_create"));
  };
  const int32_t posted = MapWith(1);
  AsyncEvent_PostMap(posted, kAsyncSystem);
  AsyncRequests_Process();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(replacement, posted);  // the lowest free slot came back
  EXPECT_TRUE(Ds_Exists(replacement, kDsTypeMap)) << "the script's new map must survive the pass";
}

// The map a handle held is told from a later map in the same slot by its
// serial, also when the later map sits at the freed map's address.
TEST_F(AsyncListTest, DestroyIfSameSparesALaterMapInTheSlot) {
  const int32_t handle = MapWith(1);
  const uint64_t first = DsMapTable().Get(handle)->Serial();
  Ds_DestroyMap(handle);
  const int32_t again = MapWith(2);
  ASSERT_EQ(again, handle);
  AsyncMap_DestroyIfSame(handle, first);
  EXPECT_TRUE(Ds_Exists(handle, kDsTypeMap));
  AsyncMap_DestroyIfSame(handle, 0);
  EXPECT_TRUE(Ds_Exists(handle, kDsTypeMap));
  AsyncMap_DestroyIfSame(handle, DsMapTable().Get(handle)->Serial());
  EXPECT_FALSE(Ds_Exists(handle, kDsTypeMap));
}

TEST_F(AsyncListTest, PostedBufferIsDeletedAfterTheEvent) {
  const int32_t buffer = Buffer_Create(16, BUFFER_GROW, 1);
  ASSERT_GE(buffer, 0);
  bool liveDuringEvent = false;
  onEvent = [&](const RecordedEvent&) { liveDuringEvent = Buffer_Get(buffer) != nullptr; };
  AsyncEvent_PostMapWithBuffer(MapWith(1), buffer, kAsyncAudioRecording);
  AsyncRequests_Process();
  EXPECT_EQ(events.size(), 1u);
  EXPECT_TRUE(liveDuringEvent);
  EXPECT_EQ(Buffer_Get(buffer), nullptr);
}

TEST_F(AsyncListTest, ShutdownDeletesPendingRequestsWithTheirMaps) {
  const int32_t map = MapWith(1);
  AsyncEvent_PostMap(map, kAsyncSystem);
  AsyncRequests_Shutdown();
  EXPECT_EQ(AsyncRequestList_Count(), 0);
  EXPECT_FALSE(Ds_Exists(map, kDsTypeMap));
  EXPECT_EQ(AsyncRequests_Process(), 0);
}

}  // namespace
}  // namespace kv::test
