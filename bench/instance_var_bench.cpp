// Instance-variable access on a CInstance: reads and writes of own
// variables by id (the routines compiled code calls when it does not inline
// the slot access), the object base's GetVarRef on a cell that exists, and
// built-in variable reads and writes through the built-in variable table.
#include <benchmark/benchmark.h>

#include "engine/core/builtin_variables.h"
#include "engine/core/globals.h"
#include "engine/core/variable_names.h"
#include "engine/world/instance.h"
#include "engine/world/instance_builtin_variables.h"
#include "engine/world/instance_registry.h"
#include "engine/world/instance_variables.h"
#include "engine/world/object_table.h"

namespace {

using namespace kv;

constexpr int kSlots = 64;

// One instance with every own slot assigned.
struct Fixture {
  Fixture() {
    Variable_InitTables(0, kSlots);
    BuiltinVariable_Init();
    InstallInstanceVariableAccessors();
    Object_Insert(0)->SetName("obj_bench");
    inst = Instance_Create(0, 0, 0);
    RValue v;
    MakeReal(&v, 1.0);
    for (int s = 0; s < kSlots; ++s) SetInstanceVariable(inst, kVariableIdBase + s, kNoArrayIndex, &v);
  }
  ~Fixture() {
    World_ResetInstances();
    Object_ClearAll();
    BuiltinVariable_FreeAll();
    Variable_FreeTables();
  }
  CInstance* inst = nullptr;
};

void BM_InstanceVariableRead(benchmark::State& state) {
  Fixture f;
  RValue out;
  MakeReal(&out, 0);
  int slot = 0;
  for (auto _ : state) {
    GetInstanceVariable(f.inst, kVariableIdBase + slot, kNoArrayIndex, &out);
    benchmark::DoNotOptimize(out.real);
    slot = (slot + 7) & (kSlots - 1);
  }
}
BENCHMARK(BM_InstanceVariableRead);

void BM_InstanceVariableWrite(benchmark::State& state) {
  Fixture f;
  RValue v;
  MakeReal(&v, 2.0);
  int slot = 0;
  for (auto _ : state) {
    SetInstanceVariable(f.inst, kVariableIdBase + slot, kNoArrayIndex, &v);
    v.real += 1.0;
    slot = (slot + 7) & (kSlots - 1);
  }
}
BENCHMARK(BM_InstanceVariableWrite);

void BM_GetVarRefHit(benchmark::State& state) {
  Fixture f;
  TWObjectBase* base = f.inst;
  int slot = 0;
  for (auto _ : state) {
    RValue* cell = base->GetVarRef(slot);
    benchmark::DoNotOptimize(cell);
    slot = (slot + 7) & (kSlots - 1);
  }
}
BENCHMARK(BM_GetVarRefHit);

void BM_BuiltinVariableRead(benchmark::State& state) {
  Fixture f;
  RValue out;
  MakeReal(&out, 0);
  for (auto _ : state) {
    GetInstanceVariable(f.inst, 0, kNoArrayIndex, &out);  // x
    benchmark::DoNotOptimize(out.real);
  }
}
BENCHMARK(BM_BuiltinVariableRead);

void BM_BuiltinVariableWrite(benchmark::State& state) {
  Fixture f;
  RValue v;
  MakeReal(&v, 0);
  for (auto _ : state) {
    SetInstanceVariable(f.inst, 0, kNoArrayIndex, &v);  // x: SetPosition
    v.real += 1.0;
  }
}
BENCHMARK(BM_BuiltinVariableWrite);

}  // namespace
