// Collision queries and the collision-event pass over a room of 5,000
// moving 16 x 16 instances of one object (4096 x 4096 room, speeds up to 3
// pixels per step, bouncing off the room's edges), in collision-tree mode
// and in the scanning mode.
//
//   BM_PlaceMeetingStep/tree|scan   one step: every instance moves, then
//                                   calls place_meeting(x + hspeed,
//                                   y + vspeed, its own object) once
//                                   ("per_call": time per place_meeting,
//                                   the move included)
//   BM_CollisionPass/tree|scan      one step: every instance moves, then
//                                   the collision-event pass runs (the
//                                   object collides with itself; the event
//                                   is empty)
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/code.h"
#include "engine/core/function_table.h"
#include "engine/world/collision_queries.h"
#include "engine/world/collision_services.h"
#include "engine/world/collision_sprites.h"
#include "engine/world/collision_tree.h"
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

constexpr int kInstances = 5000;
constexpr float kRoomSize = 4096;

int64_t g_events = 0;
void EmptyEvent(CInstance*, CInstance*) { ++g_events; }
const CompiledFunctionRow kRows[] = {{"empty_event", &EmptyEvent, nullptr}};

bool Square16(int sprite, CollisionSprite* out) {
  if (sprite != 0) return false;
  *out = CollisionSprite{0, 0, 15, 15, 0, 0, 1, false, false};
  return true;
}

struct CollisionRoom {
  explicit CollisionRoom(bool tree, bool withEvent) {
    Function_SetCompiledCodeMode(true);
    Code_SetCompiledFunctionTable(kRows, 1);
    World_Modes().collisionTree = tree;
    World_Modes().roundedCoords = true;
    World_CollisionSprites().geometry = Square16;
    Collision_InstallServices();
    CObject* object = Object_Insert(0);
    object->sprite = 0;
    if (withEvent) Object_SetEventCode(object, EVENT_COLLISION, 0, new CCode(0, 0));
    Object_LinkParents();
    ObjectLists_Rebuild();
    room.width = static_cast<int>(kRoomSize);
    room.height = static_cast<int>(kRoomSize);
    World_CurrentRoom() = &room;
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(0, kRoomSize - 16), speed(-3, 3);
    for (int k = 0; k < kInstances; ++k) {
      CInstance* i = Room_CreateInstance(pos(rng), pos(rng), 0);
      i->SetHSpeed(speed(rng));
      i->SetVSpeed(speed(rng));
    }
    CollisionTree_Rebuild();  // as at room start
  }
  ~CollisionRoom() {
    World_CurrentRoom() = nullptr;
    World_ResetInstances();
    CollisionTree_Destroy();
    CollisionTree_Members().Clear();
    CollisionTree_Moved().Clear();
    ObjectLists_Clear();
    Object_ClearAll();
    World_CollisionSprites() = CollisionSpriteServices{};
    World_InstanceServices() = InstanceServices{};
    World_RoomServices() = RoomServices{};
    World_Modes() = WorldModes{};
    Code_SetCompiledFunctionTable(nullptr, 0);
    Function_SetCompiledCodeMode(false);
  }

  static void Move(CInstance* i) {
    float x = i->x + i->hspeed, y = i->y + i->vspeed;
    if (x < 0 || x > kRoomSize - 16) i->SetHSpeed(-i->hspeed);
    if (y < 0 || y > kRoomSize - 16) i->SetVSpeed(-i->vspeed);
    i->xprevious = i->x;
    i->yprevious = i->y;
    i->SetPosition(x, y);
  }

  // Every instance moves, then asks once where it is going.
  int PlaceMeetingStep() {
    int meetings = 0;
    for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room) {
      Move(i);
      meetings += Collision_PlaceMeeting(i, 0, i->x + i->hspeed, i->y + i->vspeed) ? 1 : 0;
    }
    return meetings;
  }

  void PassStep() {
    for (CInstance* i = World_RoomLists().active.head; i; i = i->next_in_room) Move(i);
    HandleCollision();
  }

  CRoom room;
};

void BM_PlaceMeetingStep(benchmark::State& state) {
  CollisionRoom room(state.range(0) != 0, false);
  int64_t meetings = 0;
  for (auto _ : state) meetings += room.PlaceMeetingStep();
  const double calls = static_cast<double>(state.iterations()) * kInstances;
  state.counters["per_call"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["meetings_per_step"] = static_cast<double>(meetings) / static_cast<double>(state.iterations());
  state.SetLabel(state.range(0) ? "tree" : "scan");
}
BENCHMARK(BM_PlaceMeetingStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_CollisionPass(benchmark::State& state) {
  CollisionRoom room(state.range(0) != 0, true);
  g_events = 0;
  for (auto _ : state) room.PassStep();
  state.counters["events_per_step"] = static_cast<double>(g_events) / static_cast<double>(state.iterations());
  state.SetLabel(state.range(0) ? "tree" : "scan");
}
BENCHMARK(BM_CollisionPass)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
