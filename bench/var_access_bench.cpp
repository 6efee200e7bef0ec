// Own-variable access on an object whose variables live in its property map
// (as an instance's do): the hottest path of the game's compiled code.
// Each iteration touches all 50 variables of the object once.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/object_base.h"
#include "engine/core/value.h"

namespace {

using namespace kv;

constexpr int kVariables = 50;
constexpr int kGameInstanceVariables = 8796;  // slot ids range over the game's whole table

std::vector<int> SpreadSlots() {
  std::vector<int> slots;
  for (int i = 0; i < kVariables; ++i) slots.push_back((i * 173 + 11) % kGameInstanceVariables);
  return slots;
}

// An object with 50 number variables, freed at scope exit.
struct FilledObject {
  TWObjectBase* object = AllocObjectBase(0, KIND_UNSET, false);
  std::vector<int> slots = SpreadSlots();
  FilledObject() {
    for (int i = 0; i < kVariables; ++i) MakeReal(object->GetVarRef(slots[static_cast<size_t>(i)]), i);
  }
  ~FilledObject() { FreeObjectBase(object); }
};

void BM_GetVarRefHit(benchmark::State& state) {
  FilledObject f;
  for (auto _ : state) {
    for (int slot : f.slots) benchmark::DoNotOptimize(f.object->GetVarRef(slot));
  }
  state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_GetVarRefHit);

void BM_GetObjectVarRefHit(benchmark::State& state) {
  FilledObject f;
  for (auto _ : state) {
    for (int slot : f.slots) benchmark::DoNotOptimize(GetObjectVarRef(f.object, slot));
  }
  state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_GetObjectVarRefHit);

// A read as the instance-variable routine makes it: a copy into `out`.
void BM_ReadNumberVariable(benchmark::State& state) {
  FilledObject f;
  RValue out;
  MakeUndefined(&out);
  double sum = 0;
  for (auto _ : state) {
    for (int slot : f.slots) {
      ReadValueIndexed(&out, f.object->GetVarRef(slot), kNoArrayIndex);
      sum += out.real;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_ReadNumberVariable);

void BM_WriteNumberVariable(benchmark::State& state) {
  FilledObject f;
  RValue value;
  MakeReal(&value, 1.5);
  for (auto _ : state) {
    for (int slot : f.slots) WriteValueIndexed(f.object->GetVarRef(slot), &value, kNoArrayIndex);
    value.real += 1.0;
  }
  state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_WriteNumberVariable);

// Writing a shared string: one reference gained and one dropped per write.
void BM_WriteStringVariable(benchmark::State& state) {
  FilledObject f;
  RValue text;
  MakeString(&text, "state_idle");
  for (auto _ : state) {
    for (int slot : f.slots) WriteValueIndexed(f.object->GetVarRef(slot), &text, kNoArrayIndex);
  }
  FreeValue(&text);
  state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_WriteStringVariable);

// An instance's life: a recycled base, 50 variables created, all released.
void BM_CreateFiftyVariablesAndFree(benchmark::State& state) {
  const std::vector<int> slots = SpreadSlots();
  for (auto _ : state) {
    TWObjectBase* object = AllocObjectBase(0, KIND_UNSET, false);
    for (int slot : slots) MakeReal(object->GetVarRef(slot), 1.0);
    FreeObjectBase(object);
  }
  state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_CreateFiftyVariablesAndFree);

}  // namespace
