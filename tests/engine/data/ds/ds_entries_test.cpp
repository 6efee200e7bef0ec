// The plain entries for engine code: event maps (also from worker threads),
// list and queue helpers, grid cells and the end-of-game clean-up.
#include <cstring>
#include <set>
#include <thread>

#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_grid.h"
#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_map.h"
#include "tests/engine/data/ds/ds_test_support.h"

namespace kv::test {
namespace {

using DsEntriesTest = DsTest;

TEST_F(DsEntriesTest, EventMapsFromPairs) {
  const int32_t first = DsMap_CreateFromPairs({{"id", 5, nullptr}, {"status", 0, "ok"}, {"id", 6, nullptr}});
  EXPECT_EQ(first, 0);
  CDS_Map* m = DsMap_Find(first);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Size(), 2);
  EXPECT_EQ(m->Find(V("id"))->value.real, 5);  // a repeated key keeps its first value
  EXPECT_EQ(Val::Of(&m->Find(V("status"))->value).str(), "ok");
  EXPECT_EQ(DsMap_CreateFromPairs(0, nullptr), 1);

  EXPECT_TRUE(DsMap_AddRealVa(first, "id", 9));
  EXPECT_EQ(m->Find(V("id"))->value.real, 5);
  EXPECT_FALSE(DsMap_AddRealVa(first, nullptr, 1));
  DsMap_Destroy(first);
  EXPECT_FALSE(DsMap_AddRealVa(first, "x", 1));
  EXPECT_EQ(DsMap_Find(first), nullptr);
  EXPECT_EQ(DsMap_Find(-3), nullptr);
  EXPECT_TRUE(NothingReported());
}

TEST_F(DsEntriesTest, MapHelpersAddOnlyNewKeys) {
  const int32_t m = DsMap_Create();
  DsMap_AddReal(m, "r", 1.5);
  DsMap_AddInt(m, "i", 3);
  DsMap_AddInt64(m, "big", 1LL << 50);
  DsMap_AddString(m, "s", "text");
  DsMap_AddString(m, "s", "ignored");
  const int32_t l = DsList_Create();
  DsMap_AddList(m, "list", l);
  EXPECT_TRUE(DsMap_AddRealLocked(m, "locked", 2));
  EXPECT_TRUE(DsMap_AddStringLocked(m, "locked text", nullptr));
  EXPECT_FALSE(DsMap_AddRealLocked(99, "x", 1));
  CDS_Map* map = DsMap_Find(m);
  EXPECT_EQ(map->Size(), 7);
  EXPECT_EQ(map->Find(V("big"))->value.kind, KIND_INT64);
  EXPECT_EQ(Val::Of(&map->Find(V("s"))->value).str(), "text");
  EXPECT_EQ(Val::Of(&map->Find(V("locked text"))->value).str(), "");
  RValue key;
  MakeString(&key, "direct");
  EXPECT_TRUE(DsMap_Add(m, &key, V(1)));
  EXPECT_FALSE(DsMap_Add(m, &key, V(2)));
  EXPECT_THROW(DsMap_Add(42, &key, V(1)), ScriptError);
  ClearValue(&key);
  DsMap_Clear(m);  // the marked list goes with the entries
  EXPECT_FALSE(Ds_Exists(l, kDsTypeList));
  EXPECT_TRUE(NothingReported());
}

TEST_F(DsEntriesTest, ListHelpers) {
  const int32_t l = DsList_Create();
  DsList_AddInt64(l, -7);
  const int32_t m = DsMap_Create();
  DsList_AddMap(l, m);
  CDS_List* list = DsList_Find(l);
  ASSERT_EQ(list->Size(), 2);
  EXPECT_EQ(list->GetItem(0)->kind, KIND_INT64);
  EXPECT_EQ(list->GetItem(1)->kind, KIND_NUMBER | kDsMapMark);
  DsList_Clear(l);
  EXPECT_FALSE(Ds_Exists(m, kDsTypeMap));
  EXPECT_TRUE(NothingReported());
  DsList_AddMap(55, 0);
  EXPECT_TRUE(ReportedBadHandle());
  EXPECT_EQ(DsList_Find(55), nullptr);
  EXPECT_TRUE(ReportedBadHandle());
}

TEST_F(DsEntriesTest, QueueKeepsItsOwnCopyOfTexts) {
  const int32_t q = DsQueue_Create();
  char* text = strdup("hello");
  const DsQueueItem items[] = {{4, nullptr}, {0, text}};
  DsQueue_EnqueueValues(q, 2, items);
  std::memset(text, 'X', 5);
  free(text);
  EXPECT_EQ(DsQueue_Size(q), 2);
  Val out("old");
  DsQueue_Dequeue(q, &out.v);
  EXPECT_EQ(out.real(), 4);
  DsQueue_Dequeue(q, &out.v);
  EXPECT_EQ(out.str(), "hello");
  DsQueue_Dequeue(q, &out.v);
  EXPECT_TRUE(out.undefined());
  DsQueue_Clear(q);
  EXPECT_EQ(DsQueue_Size(-1), 0);
  EXPECT_TRUE(NothingReported());
  Call("ds_queue_destroy", {q});
  EXPECT_EQ(DsQueue_Size(q), 0);
  EXPECT_TRUE(ReportedBadHandle());
}

TEST_F(DsEntriesTest, GridCellIsCheckedInEveryMode) {
  const int32_t g = DsGrid_Create(3, 2);
  AssignValue(DsGrid_GetCell(g, 1, 1), V("c"));
  EXPECT_EQ(Val::Of(DsGrid_GetCell(g, 1, 1)).str(), "c");
  for (bool guarded : {true, false}) {
    DsGrid_RegisterAccessors(guarded);
    EXPECT_EQ(DsGrid_GetCell(g, 5, 5), DsGridTable().Get(g)->Cell(0, 0));
    EXPECT_EQ(TakeOutput(), "Grid 0, index out of bounds reading [5,5] - size is [3,2]\n");
  }
  DsGrid_RegisterAccessors(true);
  const int32_t empty = DsGrid_Create(0, 4);
  RValue* scratch = DsGrid_GetCell(empty, 0, 0);
  ASSERT_NE(scratch, nullptr);
  EXPECT_EQ(scratch->kind, KIND_UNDEFINED);
  EXPECT_EQ(DsGrid_GetCell(77, 0, 0), nullptr);
  EXPECT_TRUE(ReportedBadHandle());
}

TEST_F(DsEntriesTest, FreeAllEmptiesEveryTableAndTheEventMaps) {
  const int32_t m = DsMap_Create();
  const int32_t l = DsList_Create();
  const int32_t s = DsStack_Create();
  const int32_t q = DsQueue_Create();
  const int32_t g = DsGrid_Create(2, 2);
  const int32_t p = DsPriority_CreateHandle();
  DsMap_AddList(m, "l", l);  // destroyed with the map, skipped later
  AsyncLoadMapHandle() = m;
  NetworkEventMapHandle() = m;
  Ds_FreeAll();
  EXPECT_EQ(AsyncLoadMapHandle(), -1);
  EXPECT_EQ(NetworkEventMapHandle(), -1);
  const std::pair<int32_t, int32_t> handles[] = {{m, kDsTypeMap},     {l, kDsTypeList}, {s, kDsTypeStack},
                                                  {q, kDsTypeQueue},   {g, kDsTypeGrid}, {p, kDsTypePriority}};
  for (const auto& [h, kind] : handles) EXPECT_FALSE(Ds_Exists(h, kind)) << kind;
  EXPECT_TRUE(NothingReported());
}

TEST_F(DsEntriesTest, WorkerThreadsBuildEventMapsWhileTheMainThreadUsesMaps) {
  constexpr int kThreads = 4;
  constexpr int kMapsPerThread = 200;
  std::vector<std::vector<int32_t>> made(kThreads);
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([t, &made] {
      for (int i = 0; i < kMapsPerThread; ++i) {
        const int32_t h = DsMap_CreateFromPairs({{"thread", static_cast<double>(t), nullptr}});
        DsMap_AddRealLocked(h, "index", i);
        made[t].push_back(h);
      }
    });
  }
  for (int i = 0; i < 200; ++i) {
    const double mine = CallReal("ds_map_create");
    Call("ds_map_add", {mine, "k", i});
    Call("ds_map_destroy", {mine});
  }
  for (std::thread& w : workers) w.join();
  std::set<int32_t> unique;
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kMapsPerThread; ++i) {
      const int32_t h = made[t][i];
      unique.insert(h);
      CDS_Map* m = DsMap_Find(h);
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->Find(V("thread"))->value.real, t);
      EXPECT_EQ(m->Find(V("index"))->value.real, i);
    }
  }
  EXPECT_EQ(unique.size(), static_cast<size_t>(kThreads * kMapsPerThread));
}

TEST(DsFloorTest, FloorF) {
  EXPECT_EQ(FloorF(-0.5f), -1.0f);
  EXPECT_EQ(FloorF(2.0f), 2.0f);
  EXPECT_EQ(FloorF_2(2.7f), 2.0f);
}

}  // namespace
}  // namespace kv::test
