// Per-step costs of the physics world, and the movement pass of a room
// without one (which must cost what it did before physics existed).
//
//   BM_PhysicsStep/N      N boxes (1k, 10k) stacked in columns on a floor,
//                         sleeping off so that every body is solved each
//                         step; both objects have collision events, so the
//                         contacts are dispatched as events (empty handlers)
//   BM_PhysicsFreeFall/N  N circles falling without touching anything:
//                         the step, the write-back and nothing else
//   BM_ParticleStep/N     a block of N water particles (1k, 10k) settling
//                         in a tank of three static boxes
//   BM_MovementNoPhysics/N  the movement pass over N instances of a room
//                         without a world
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/code.h"
#include "engine/core/function_table.h"
#include "engine/world/frame_passes.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_events.h"
#include "engine/world/object_lists.h"
#include "engine/world/object_table.h"
#include "engine/world/physics/particles/particle_system.h"
#include "engine/world/physics/physics_fixture.h"
#include "engine/world/physics/physics_room.h"
#include "engine/world/physics/physics_world.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace {

using namespace kv;

void EmptyEvent(CInstance*, CInstance*) {}
const CompiledFunctionRow kRows[] = {{"empty_event", &EmptyEvent, nullptr}};

struct PhysicsRoom {
  explicit PhysicsRoom(bool withWorld) {
    Function_SetCompiledCodeMode(true);
    Code_SetCompiledFunctionTable(kRows, 1);
    for (int o = 0; o < 2; ++o) Object_Insert(o);
    Object_SetEventCode(Object_Get(0), EVENT_COLLISION, 1, new CCode(0, 0));
    Object_SetEventCode(Object_Get(0), EVENT_COLLISION, 0, new CCode(0, 0));
    Object_LinkParents();
    ObjectLists_Rebuild();
    room.speed = 60;
    if (withWorld) room.physics = new CPhysicsWorld(0.1f, 60);
    World_CurrentRoom() = &room;
  }
  ~PhysicsRoom() {
    World_CurrentRoom() = nullptr;
    World_ResetInstances();
    PhysicsWorld_Delete(room.physics);
    room.physics = nullptr;
    PhysicsFixture_Reset();
    ObjectLists_Clear();
    Object_ClearAll();
    Code_SetCompiledFunctionTable(nullptr, 0);
    Function_SetCompiledCodeMode(false);
  }
  void Bind(CInstance* i, bool box, float half, float density, float halfHeight = 0) {
    CPhysicsFixture* d = PhysicsFixture_New();
    if (box) {
      d->SetBoxShape(half * 0.1f, (halfHeight > 0 ? halfHeight : half) * 0.1f);
    } else {
      d->SetCircleShape(half * 0.1f);
    }
    d->definition.density = density;
    room.physics->BindFixture(*d, i, 0, 0);
    PhysicsFixture_Delete(d->id);
  }
  CRoom room;
};

void PerBody(benchmark::State& state, int64_t n) {
  const double visited = static_cast<double>(state.iterations()) * static_cast<double>(n);
  state.counters["per_body"] = benchmark::Counter(visited, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PhysicsStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PhysicsRoom r(true);
  r.room.physics->World().SetAllowSleeping(false);
  const int columns = n / 20;
  r.Bind(Instance_Create(columns * 12.0f, 10, 1), true, columns * 13.0f, 0, 5);  // the floor, top at y = 5
  for (int k = 0; k < n; ++k) {
    const float x = static_cast<float>(k % columns) * 24.0f;
    const float y = -6.0f - static_cast<float>(k / columns) * 21.0f;
    r.Bind(Instance_Create(x, y, 0), true, 10, 1);
  }
  for (int warm = 0; warm < 60; ++warm) r.room.physics->Update(60, false);
  for (auto _ : state) r.room.physics->Update(60, false);
  PerBody(state, n);
}
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PhysicsFreeFall(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PhysicsRoom r(true);
  for (int k = 0; k < n; ++k) r.Bind(Instance_Create(static_cast<float>(k) * 30.0f, 0, 1), false, 10, 1);
  for (auto _ : state) r.room.physics->Update(60, false);
  PerBody(state, n);
}
BENCHMARK(BM_PhysicsFreeFall)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ParticleStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PhysicsRoom r(true);
  CPhysicsWorld& w = *r.room.physics;
  const float side = std::sqrt(static_cast<float>(n)) * 7.5f / 2;  // half side in pixels: n lattice points
  r.Bind(Instance_Create(0, 10, 1), true, side * 3, 0, 10);
  r.Bind(Instance_Create(-side * 3, -side * 2, 1), true, 10, 0, side * 2);
  r.Bind(Instance_Create(side * 3, -side * 2, 1), true, 10, 0, side * 2);
  w.BeginParticleGroup(0, 0, 0, -side - 10, 0, 0, 0, 0, 0xFFFFFF, 1, 1, 0);
  w.SetParticleGroupBox(side, side);
  w.EndParticleGroup();
  for (int warm = 0; warm < 30; ++warm) w.Update(60, false);
  for (auto _ : state) w.Update(60, false);
  PerBody(state, w.Particles().Count());
}
BENCHMARK(BM_ParticleStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MovementNoPhysics(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PhysicsRoom r(false);
  for (int k = 0; k < n; ++k) Instance_Create(static_cast<float>(k % 100) * 40, static_cast<float>(k / 100) * 40, 1);
  for (auto _ : state) HandleInstanceMovement(false);
  PerBody(state, n);
}
BENCHMARK(BM_MovementNoPhysics)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
