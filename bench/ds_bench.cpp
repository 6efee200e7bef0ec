// Map lookups and list appends over 10,000 entries.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_map.h"

namespace {

constexpr int kEntries = 10000;

std::vector<kv::RValue> StringKeys() {
  std::vector<kv::RValue> keys(kEntries);
  for (int i = 0; i < kEntries; ++i) kv::MakeString(&keys[i], ("key_" + std::to_string(i)).c_str());
  return keys;
}

std::vector<kv::RValue> RealKeys() {
  std::vector<kv::RValue> keys(kEntries);
  for (int i = 0; i < kEntries; ++i) kv::MakeReal(&keys[i], i * 1.5);
  return keys;
}

void ReleaseAll(std::vector<kv::RValue>& values) {
  for (kv::RValue& v : values) kv::ClearValue(&v);
}

// Finds every one of 10,000 keys in a map of the default 256 buckets.
void FindAll(benchmark::State& state, std::vector<kv::RValue> keys) {
  kv::CDS_Map map;
  kv::RValue value;
  kv::MakeReal(&value, 1);
  for (const kv::RValue& k : keys) map.Add(&k, &value);
  for (auto _ : state) {
    for (const kv::RValue& k : keys) benchmark::DoNotOptimize(map.Find(&k));
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  ReleaseAll(keys);
}

void BM_MapFindStringKeys(benchmark::State& state) { FindAll(state, StringKeys()); }
void BM_MapFindRealKeys(benchmark::State& state) { FindAll(state, RealKeys()); }

// Builds a map of 10,000 string keys.
void BM_MapAddStringKeys(benchmark::State& state) {
  std::vector<kv::RValue> keys = StringKeys();
  kv::RValue value;
  kv::MakeReal(&value, 1);
  for (auto _ : state) {
    kv::CDS_Map map;
    for (const kv::RValue& k : keys) map.Add(&k, &value);
    benchmark::DoNotOptimize(map.Size());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  ReleaseAll(keys);
}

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

BENCHMARK(BM_MapFindStringKeys);
BENCHMARK(BM_MapFindRealKeys);
BENCHMARK(BM_MapAddStringKeys);
BENCHMARK(BM_ListAddReals);
BENCHMARK(BM_ListAddStrings);
