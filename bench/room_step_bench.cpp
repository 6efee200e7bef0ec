// Instance costs at 1,000, 10,000 and 50,000 instances of 20 objects whose
// create, begin-step, step, end-step and alarm-0 events are compiled
// functions. Every benchmark reports the cost per instance ("per_instance":
// time per instance handled, the inverse of the rate), so the sizes can be
// compared directly: a cost that does not grow with the room keeps the same
// per-instance time at every size.
//
//   BM_RoomStart         a room start that makes every instance from the
//                        room's instance records (depth order, id hash,
//                        object lists) and runs its create event
//   BM_CreateInstances   instance_create of every instance into an empty
//                        room while events run (create event included)
//   BM_HandleStep        one step pass (every instance has a handler)
//   BM_HandleAlarm       the alarm pass (an alarm-0 handler everywhere,
//                        alarms unset: every instance visited, none fires)
//   BM_Movement          friction, gravity, path step and move for all
//   BM_FullStep          the frame's whole pass sequence with the list
//                        updates and the removal of marked instances
//   BM_DepthChangeStep   the full step in which every instance's step event
//                        gives it a new depth (all different, a new order
//                        every step), re-sorted after the pass
//   BM_DestroyAll        every instance destroyed (events included) and
//                        removed, in depth order
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/code.h"
#include "engine/core/function_table.h"
#include "engine/world/active_lists.h"
#include "engine/world/frame_passes.h"
#include "engine/world/instance.h"
#include "engine/world/instance_lifecycle.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_events.h"
#include "engine/world/object_lists.h"
#include "engine/world/object_table.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace {

using namespace kv;

constexpr int kObjects = 20;

void EmptyEvent(CInstance*, CInstance*) {}

uint32_t g_depthRound = 0;

// A new depth for every instance every step: a scatter that changes with
// the round, so each step re-sorts the whole list.
void NewDepthEvent(CInstance* self, CInstance*) {
  const uint32_t h = (static_cast<uint32_t>(self->id) * 2654435761u) ^ (g_depthRound * 40503u);
  Instance_SetDepth(self, static_cast<float>(h % 1000003u));
}

const CompiledFunctionRow kRows[] = {{"empty_event", &EmptyEvent, nullptr}, {"new_depth", &NewDepthEvent, nullptr}};

// The world with kObjects objects; the step event is `stepRow`.
struct World {
  explicit World(int stepRow = 0) {
    Function_SetCompiledCodeMode(true);
    Code_SetCompiledFunctionTable(kRows, 2);
    for (int o = 0; o < kObjects; ++o) {
      CObject* object = Object_Insert(o);
      object->depth = (o % 5) * 10;
      Object_SetEventCode(object, EVENT_CREATE, 0, new CCode(0, 0));
      Object_SetEventCode(object, EVENT_STEP, STEP_NORMAL, new CCode(stepRow, 0));
      for (int sub : {STEP_BEGIN, STEP_END}) Object_SetEventCode(object, EVENT_STEP, sub, new CCode(0, 0));
      Object_SetEventCode(object, EVENT_ALARM, 0, new CCode(0, 0));  // alarms stay -1: visited, never fired
    }
    Object_LinkParents();
    ObjectLists_Rebuild();
    World_NewRoomCode() = -1;
  }
  ~World() {
    Room_FreeAll();
    World_CurrentRoom() = nullptr;
    World_ResetInstances();
    ObjectLists_Clear();
    Object_ClearAll();
    Code_SetCompiledFunctionTable(nullptr, 0);
    Function_SetCompiledCodeMode(false);
  }
};

float X(int i) { return static_cast<float>(i % 200) * 20; }
float Y(int i) { return static_cast<float>(i / 200) * 20; }

// A room of n instances made directly (no events).
struct RoomFixture : World {
  RoomFixture(int n, int stepRow = 0) : World(stepRow) {
    room.width = 4000;
    room.height = 6000;
    World_CurrentRoom() = &room;
    for (int i = 0; i < n; ++i) Instance_Create(X(i), Y(i), i % kObjects);
  }
  CRoom room;
};

void PerInstance(benchmark::State& state, int64_t perIteration) {
  const double handled = static_cast<double>(state.iterations()) * static_cast<double>(perIteration);
  state.counters["per_instance"] = benchmark::Counter(handled, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(static_cast<int64_t>(handled));
}

void FullStep() {
  const FramePreparation noted = Frame_PrepareInstances();
  HandleStep(STEP_BEGIN);
  UpdateActiveLists();
  HandleAlarm();
  UpdateActiveLists();
  HandleStep(STEP_NORMAL);
  UpdateActiveLists();
  HandleInstanceMovement(noted.anyPath);
  UpdateActiveLists();
  HandleOther();
  UpdateActiveLists();
  HandleCollision();
  UpdateActiveLists();
  HandleStep(STEP_END);
  UpdateActiveLists();
  Room_RemoveMarkedInstances();
}

void BM_RoomStart(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  Room_ResetSlots(1);
  CRoom* def = Room_SetSlot(0, "room_bench");
  def->width = 4000;
  def->height = 6000;
  for (int i = 0; i < n; ++i) {
    RoomInstanceRecord r;
    r.x = static_cast<int32_t>(X(i));
    r.y = static_cast<int32_t>(Y(i));
    r.object = i % kObjects;
    r.id = static_cast<uint32_t>(kFirstInstanceId + i);
    def->instances.push_back(r);
  }
  Room_SetOrder({0});
  for (auto _ : state) {
    Room_Start(0, false);
    state.PauseTiming();
    Room_ResetLiveRooms();
    World_ResetInstances();
    state.ResumeTiming();
  }
  PerInstance(state, n);
}

void BM_CreateInstances(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  CRoom room;
  World_CurrentRoom() = &room;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) Instance_CreateWithEvents(X(i), Y(i), i % kObjects);
    state.PauseTiming();
    World_ResetInstances();
    state.ResumeTiming();
  }
  World_CurrentRoom() = nullptr;
  PerInstance(state, n);
}

void BM_HandleStep(benchmark::State& state) {
  RoomFixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) HandleStep(STEP_NORMAL);
  PerInstance(state, state.range(0));
}

void BM_HandleAlarm(benchmark::State& state) {
  RoomFixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) HandleAlarm();
  PerInstance(state, state.range(0));
}

void BM_Movement(benchmark::State& state) {
  RoomFixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) HandleInstanceMovement(false);
  PerInstance(state, state.range(0));
}

void BM_FullStep(benchmark::State& state) {
  RoomFixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) FullStep();
  PerInstance(state, state.range(0));
}

void BM_DepthChangeStep(benchmark::State& state) {
  RoomFixture f(static_cast<int>(state.range(0)), 1);
  for (auto _ : state) {
    ++g_depthRound;
    FullStep();
  }
  PerInstance(state, state.range(0));
}

void BM_DestroyAll(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RoomFixture f(0, 1);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < n; ++i) Instance_Create(X(i), Y(i), i % kObjects);
    ++g_depthRound;
    FullStep();  // a scattered depth order, unlike the creation order
    state.ResumeTiming();
    for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room) Instance_DestroyOne(i, true);
    Room_RemoveMarkedInstances();
  }
  PerInstance(state, n);
}

#define KV_SIZES ->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_RoomStart) KV_SIZES;
BENCHMARK(BM_CreateInstances) KV_SIZES;
BENCHMARK(BM_HandleStep) KV_SIZES;
BENCHMARK(BM_HandleAlarm) KV_SIZES;
BENCHMARK(BM_Movement) KV_SIZES;
BENCHMARK(BM_FullStep) KV_SIZES;
BENCHMARK(BM_DepthChangeStep) KV_SIZES;
BENCHMARK(BM_DestroyAll) KV_SIZES;

}  // namespace
