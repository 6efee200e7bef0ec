// Plain entries to the data structures for engine code and compiled game
// code: building the maps of asynchronous events, filling maps, lists and
// queues, reaching grid cells, and the end-of-game clean-up (Ds_FreeAll in
// ds_handles.h).
//
// Worker threads may call DsMap_CreateFromPairs, DsMap_AllocIndex,
// DsMap_AddRealLocked, DsMap_AddStringLocked, DsMap_AddRealVa and
// DsMap_Find; everything else runs on the main thread.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "engine/core/value.h"
#include "engine/data/ds/ds_handles.h"

namespace kv {

// One field of an event map: the value is a string of `text` when text is
// not null, else the real.
struct DsMapPair {
  const char* key;
  double real;
  const char* text;
};

// A new registered map holding the pairs (a repeated key keeps its first
// value). Fills the map before it gets its handle. n <= 0: an empty map.
int32_t DsMap_CreateFromPairs(int32_t n, const DsMapPair* pairs);
int32_t DsMap_CreateFromPairs(std::initializer_list<DsMapPair> pairs);

// Gives a new map a handle: allocation and store under one hold of DsMutex,
// so that two threads never take the same free slot. Returns the handle.
int32_t DsMap_Register(CDS_Map* map);

// Adds key -> value when the handle names a live map (true even when the key
// existed and kept its value); false for a null key or a dead handle.
bool DsMap_AddRealVa(int32_t handle, const char* key, double value);
// The map of a handle (null for a dead one), read under DsMutex.
CDS_Map* DsMap_Find(int32_t handle);
void DsMap_Destroy(int32_t handle);  // as ds_map_destroy

int32_t DsMap_Create();           // as ds_map_create
void DsMap_Clear(int32_t handle);  // as ds_map_clear
// The direct entry of ds_map_add: a dead handle raises the fatal
// "Data structure with index %d, does not exist".
bool DsMap_Add(int32_t handle, const RValue* key, const RValue* value);
void DsMap_AddReal(int32_t handle, const char* key, double value);
void DsMap_AddInt(int32_t handle, const char* key, int32_t value);
void DsMap_AddInt64(int32_t handle, const char* key, int64_t value);
void DsMap_AddString(int32_t handle, const char* key, const char* text);
// ds_map_add_list: the list becomes a marked child of the map.
void DsMap_AddList(int32_t handle, const char* key, int32_t listHandle);
// Straight into a live map under DsMutex (no handle report): the entries the
// runner's request threads use for event maps.
bool DsMap_AddRealLocked(int32_t handle, const char* key, double value);
bool DsMap_AddStringLocked(int32_t handle, const char* key, const char* text);

int32_t DsList_Create();
void DsList_Clear(int32_t handle);
void DsList_AddInt64(int32_t handle, int64_t value);
// Appends the map handle and marks it as a map: the list owns the map.
void DsList_AddMap(int32_t listHandle, int32_t mapHandle);

// One queue entry: a string of `text` (copied) when text is not null, else
// the real.
struct DsQueueItem {
  double value;
  const char* text;
};
int32_t DsQueue_Create();
void DsQueue_EnqueueValues(int32_t handle, int32_t n, const DsQueueItem* items);
void DsQueue_Dequeue(int32_t handle, RValue* out);
int32_t DsQueue_Size(int32_t handle);  // 0 for a negative handle, no report
void DsQueue_Clear(int32_t handle);

// The cell (x, y) of a grid for compiled code. A dead handle: the report and
// null. Outside the grid: the "reading" line and the first cell (a scratch
// undefined value for a grid without cells). Checked in every build.
RValue* DsGrid_GetCell(int32_t handle, int32_t x, int32_t y);

// floor(x) as a float.
float FloorF(float x);
float FloorF_2(float x);

}  // namespace kv
