// The object collector: script objects (values of kind 6) are not
// reference-counted; a mark-and-sweep pass over the object table frees the
// ones nothing reachable holds. It runs only in collector mode, which the
// archive header selects (flags bit 15); with the mode off (this game)
// every routine here returns at once.
//
// Roots, in order: the global object, then every registered root source
// (the world adds the room's active and inactive instances and the layer
// script holder; the data structures add the object values they hold, under
// their own lock). Main thread only.
#pragma once
#include <climits>
#include <cstdint>

#include "engine/core/int_hash_map.h"

namespace kv {

class TWObjectBase;

void Collector_SetMode(bool on);
bool Collector_Mode();

// The pass counter: the stamp of the current (or last) pass. New objects
// take it as their creation and mark stamp.
uint32_t Collector_Stamp();

// Marking state read by TWObjectBase::GCMark.
struct CollectorMarkState {
  int collectGeneration = INT_MAX;  // objects of a higher generation are skipped
  bool markAllOnce = false;         // one-shot: the next object marks regardless of generation
  int64_t markedCount = 0;          // objects marked so far
};
CollectorMarkState& Collector_MarkState();

// A root source marks its roots with TWObjectBase::GCMark / GC_MarkValue.
using CollectorRootSource = void (*)(uint32_t* bits, int bitCount);
void Collector_AddRootSource(CollectorRootSource source);
void Collector_RemoveRootSource(CollectorRootSource source);

// One pass. Without a probe: marks from the roots and sweeps (frees every
// unmarked table entry created before this pass) and returns false. With a
// probe: marks, frees nothing and returns true when the probe is
// unreachable (false when it is reachable or not in the table). Outside
// collector mode: false at once.
bool CollectGarbage(TWObjectBase* probe = nullptr);

// One collector generation record.
struct GCGeneration {
  static constexpr int kMapCapacityLog2 = 4;  // capacity 16
  GCGeneration();
  ~GCGeneration() = default;
  GCGeneration(const GCGeneration&) = delete;
  GCGeneration& operator=(const GCGeneration&) = delete;

  IntHashMap<TWObjectBase*> remembered{kMapCapacityLog2};  // objects remembered for this generation
  int64_t objectCount = 0;
  int64_t collections = 0;
  int threshold = INT_MAX;
  int lastCollected = -1;
  int sizeLimit = 0;  // from Collector_GenerationSizeLimit()
};
void GCGeneration_Reset(GCGeneration* g);
constexpr int kCollectorGenerations = 4;
GCGeneration& Collector_Generation(int i);  // 0 .. 3
int& Collector_GenerationSizeLimit();       // the global setting (default 1000)
int64_t& Collector_Counter(int i);          // the two collector counters (0, 1)

// Shutdown, in collector mode only: both counters 0, every generation reset.
void GarbageCollector_Reset();

// The collector as at process start: off, no counters, no root sources or
// forget hooks, every generation empty with the default size limit
// (engine reset; call once no object is left to collect).
void Collector_ResetState();

// Shutdown, in collector mode only: frees every object of the table,
// scanning again while objects remain (freeing one may free or make
// others; at most 64 scans), then runs the forget hooks (global object,
// script-runtime lists, scope head, cached slots). The busy flag is clear
// during the release.
void ObjectRegistry_FreeAll();
using CollectorForgetHook = void (*)();
void Collector_AddForgetHook(CollectorForgetHook hook);
bool Collector_Busy();

}  // namespace kv
