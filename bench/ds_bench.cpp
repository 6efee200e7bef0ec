// List appends over 10,000 entries (the map is in map_bench.cpp).
#include <benchmark/benchmark.h>

#include "engine/core/value.h"
#include "engine/data/ds/ds_list.h"

namespace {

constexpr int kEntries = 10000;

// Appends 10,000 values to a new list (reals, then strings).
void BM_ListAddReals(benchmark::State& state) {
  kv::RValue value;
  kv::MakeReal(&value, 2.5);
  for (auto _ : state) {
    kv::CDS_List list;
    for (int i = 0; i < kEntries; ++i) list.Add(&value);
    benchmark::DoNotOptimize(list.Size());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_ListAddStrings(benchmark::State& state) {
  kv::RValue value;
  kv::MakeString(&value, "shared text");
  for (auto _ : state) {
    kv::CDS_List list;
    for (int i = 0; i < kEntries; ++i) list.Add(&value);
    benchmark::DoNotOptimize(list.Size());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  kv::ClearValue(&value);
}

}  // namespace

BENCHMARK(BM_ListAddReals);
BENCHMARK(BM_ListAddStrings);
