// The per-frame passes over a room of 10,000 instances of 20 objects whose
// begin-step, step, end-step and alarm-0 events are empty compiled
// functions. Each
// benchmark reports the cost per instance per pass ("per_instance": time
// per instance visited, the inverse of the rate).
//
//   BM_HandleStep        one step pass (every instance has a handler)
//   BM_HandleAlarm       the alarm pass (an alarm-0 handler everywhere, alarms
//                        unset: every instance visited, none fires)
//   BM_Movement          friction, gravity, path step and move for all
//   BM_FullStep          the frame's whole pass sequence with the list
//                        updates and the removal of marked instances
//                        (per instance per step)
#include <benchmark/benchmark.h>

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
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace {

using namespace kv;

constexpr int kObjects = 20;
constexpr int kInstances = 10000;

void EmptyEvent(CInstance*, CInstance*) {}

const CompiledFunctionRow kRows[] = {{"empty_event", &EmptyEvent, nullptr}};

struct RoomFixture {
  RoomFixture() {
    Function_SetCompiledCodeMode(true);
    Code_SetCompiledFunctionTable(kRows, 1);
    for (int o = 0; o < kObjects; ++o) {
      CObject* object = Object_Insert(o);
      object->depth = (o % 5) * 10;
      for (int sub : {STEP_NORMAL, STEP_BEGIN, STEP_END}) Object_SetEventCode(object, EVENT_STEP, sub, new CCode(0, 0));
      Object_SetEventCode(object, EVENT_ALARM, 0, new CCode(0, 0));  // alarms stay -1: visited, never fired
    }
    Object_LinkParents();
    ObjectLists_Rebuild();
    room.width = 4000;
    room.height = 4000;
    World_CurrentRoom() = &room;
    for (int i = 0; i < kInstances; ++i) Instance_Create(static_cast<float>(i % 100) * 40, static_cast<float>(i / 100) * 40, i % kObjects);
  }
  ~RoomFixture() {
    World_CurrentRoom() = nullptr;
    World_ResetInstances();
    ObjectLists_Clear();
    Object_ClearAll();
    Code_SetCompiledFunctionTable(nullptr, 0);
    Function_SetCompiledCodeMode(false);
  }
  CRoom room;
};

void PerInstance(benchmark::State& state) {
  const double visited = static_cast<double>(state.iterations()) * kInstances;
  state.counters["per_instance"] = benchmark::Counter(visited, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(static_cast<int64_t>(visited));
}

void BM_HandleStep(benchmark::State& state) {
  RoomFixture f;
  for (auto _ : state) HandleStep(STEP_NORMAL);
  PerInstance(state);
}
BENCHMARK(BM_HandleStep)->Unit(benchmark::kMicrosecond);

void BM_HandleAlarm(benchmark::State& state) {
  RoomFixture f;
  for (auto _ : state) HandleAlarm();
  PerInstance(state);
}
BENCHMARK(BM_HandleAlarm)->Unit(benchmark::kMicrosecond);

void BM_Movement(benchmark::State& state) {
  RoomFixture f;
  for (auto _ : state) HandleInstanceMovement(false);
  PerInstance(state);
}
BENCHMARK(BM_Movement)->Unit(benchmark::kMicrosecond);

void BM_FullStep(benchmark::State& state) {
  RoomFixture f;
  for (auto _ : state) {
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
  PerInstance(state);
}
BENCHMARK(BM_FullStep)->Unit(benchmark::kMicrosecond);

}  // namespace
