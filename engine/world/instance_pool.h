// Storage of instances. Instances are large records that the per-frame
// passes visit all together, so they come from 2 MB slabs (backed by huge
// pages where the system allows) carved into cache-line aligned slots:
// instances made one after another lie next to each other, a pass over
// many of them needs few address translations, and each instance starts on
// a cache line. Freed slots are reused, newest first; slabs stay until the
// process ends. Main thread only (the world model's thread).
#pragma once
#include <cstddef>

namespace kv {

// Room for one instance of `bytes` bytes (at most the slot size the pool
// was made for; larger requests come from the system).
void* InstancePool_Allocate(size_t bytes);
void InstancePool_Free(void* slot, size_t bytes);

// Slots handed out and not yet freed; slabs made so far.
size_t InstancePool_LiveSlots();
size_t InstancePool_Slabs();

}  // namespace kv
