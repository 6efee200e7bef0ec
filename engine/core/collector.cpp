// The collector pass, its generation records and the release of every
// object at shutdown.
#include "engine/core/collector.h"

#include <algorithm>
#include <vector>

#include "engine/core/globals.h"
#include "engine/core/object_base.h"

namespace kv {

namespace {

struct CollectorState {
  bool mode = false;
  bool busy = true;  // cleared only while ObjectRegistry_FreeAll releases everything
  uint32_t stamp = 0;
  CollectorMarkState mark;
  int sweepCursor = 0;
  int sweepEnd = 0;
  int sweepBudget = 0;
  int64_t counters[2] = {0, 0};
  int generationSizeLimit = 1000;
  std::vector<CollectorRootSource> roots;
  std::vector<CollectorForgetHook> forget;
};

CollectorState& State() {
  static CollectorState state;
  return state;
}

GCGeneration* Generations() {
  static GCGeneration generations[kCollectorGenerations];
  return generations;
}

bool BitSet(const std::vector<uint32_t>& bits, int i) { return (bits[static_cast<size_t>(i) >> 5] >> (i & 31)) & 1u; }

}  // namespace

void Collector_SetMode(bool on) { State().mode = on; }
bool Collector_Mode() { return State().mode; }
uint32_t Collector_Stamp() { return State().stamp; }
CollectorMarkState& Collector_MarkState() { return State().mark; }
bool Collector_Busy() { return State().busy; }
int& Collector_GenerationSizeLimit() { return State().generationSizeLimit; }
int64_t& Collector_Counter(int i) { return State().counters[i == 0 ? 0 : 1]; }

void Collector_AddRootSource(CollectorRootSource source) {
  auto& roots = State().roots;
  if (source != nullptr && std::find(roots.begin(), roots.end(), source) == roots.end()) roots.push_back(source);
}

void Collector_RemoveRootSource(CollectorRootSource source) {
  auto& roots = State().roots;
  roots.erase(std::remove(roots.begin(), roots.end(), source), roots.end());
}

void Collector_AddForgetHook(CollectorForgetHook hook) {
  auto& forget = State().forget;
  if (hook != nullptr && std::find(forget.begin(), forget.end(), hook) == forget.end()) forget.push_back(hook);
}

GCGeneration::GCGeneration() : sizeLimit(Collector_GenerationSizeLimit()) {}

void GCGeneration_Reset(GCGeneration* g) {
  g->remembered.Clear();
  g->objectCount = 0;
  g->collections = 0;
  g->threshold = INT_MAX;
  g->lastCollected = -1;
}

GCGeneration& Collector_Generation(int i) {
  return Generations()[std::clamp(i, 0, kCollectorGenerations - 1)];
}

bool CollectGarbage(TWObjectBase* probe) {
  CollectorState& s = State();
  if (!s.mode) return false;
  ++s.stamp;
  const int capacity = ObjectTable_Capacity();
  std::vector<uint32_t> bits(static_cast<size_t>(capacity + 31) / 32, 0u);
  uint32_t* words = bits.empty() ? nullptr : bits.data();

  if (TWObjectBase* global = Variable_GlobalObject()) global->GCMark(words, capacity);
  // A root source may register another; iterate over a copy.
  const std::vector<CollectorRootSource> roots = s.roots;
  for (CollectorRootSource source : roots) source(words, capacity);

  if (probe != nullptr) {
    const int i = probe->tableIndex;
    if (i < 0 || i >= capacity || ObjectTable_Get(i) != probe) return false;
    return !BitSet(bits, i);
  }

  if (s.sweepCursor == 0) {
    s.sweepEnd = capacity;
    s.sweepBudget = capacity;
  }
  const int from = s.sweepCursor;
  const int to = std::min({from + s.sweepBudget, s.sweepEnd, capacity});
  const uint32_t stamp = s.stamp;
  for (int i = from; i < to; ++i) {
    if (BitSet(bits, i)) continue;
    TWObjectBase* o = ObjectTable_Get(i);
    // Objects made during this pass (by a dispose call) are not judged yet.
    if (o == nullptr || o->createdStamp >= stamp) continue;
    FreeObjectBase(o);
  }
  s.sweepCursor = (to >= s.sweepEnd || to >= capacity) ? 0 : to;
  return false;
}

void GarbageCollector_Reset() {
  CollectorState& s = State();
  if (!s.mode) return;
  s.counters[0] = 0;
  s.counters[1] = 0;
  for (int i = 0; i < kCollectorGenerations; ++i) GCGeneration_Reset(&Generations()[i]);
}

void Collector_ResetState() {
  State() = CollectorState{};
  for (int i = 0; i < kCollectorGenerations; ++i) {
    GCGeneration& g = Generations()[i];
    GCGeneration_Reset(&g);
    g.sizeLimit = Collector_GenerationSizeLimit();
  }
}

void ObjectRegistry_FreeAll() {
  CollectorState& s = State();
  if (!s.mode) return;
  s.busy = false;
  constexpr int kMaxScans = 64;
  for (int scan = 0; scan < kMaxScans && ObjectTable_Count() > 0; ++scan) {
    const int capacity = ObjectTable_Capacity();
    for (int i = 0; i < capacity; ++i) {
      if (TWObjectBase* o = ObjectTable_Get(i)) {
        if (o == Variable_GlobalObject()) Variable_SetGlobalObject(nullptr);
        FreeObjectBase(o);
      }
    }
  }
  Variable_SetGlobalObject(nullptr);
  Variable_SetScopeHead(nullptr);
  const std::vector<CollectorForgetHook> forget = s.forget;
  for (CollectorForgetHook hook : forget) hook();
  s.busy = true;
}

}  // namespace kv
