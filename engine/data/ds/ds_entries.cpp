#include "engine/data/ds/ds_entries.h"

#include <cmath>

#include "engine/core/error.h"
#include "engine/data/ds/ds_builtins.h"
#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_map.h"

namespace kv {

namespace {

// Runs a ds built-in routine with a fresh result, as a script call would.
template <size_t N>
void CallRoutine(BuiltinRoutine routine, RValue (&args)[N], RValue* result = nullptr) {
  RValue local;
  MakeUndefined(&local);
  RValue* out = result != nullptr ? result : &local;
  ClearValue(out);
  routine(*out, nullptr, nullptr, static_cast<int>(N), args);
  ClearValue(&local);
}

template <size_t N>
void ReleaseArgs(RValue (&args)[N]) {
  for (RValue& v : args) ClearValue(&v);
}

// Runs a routine whose one argument is the handle.
void CallOnHandle(BuiltinRoutine routine, int32_t handle, RValue* result = nullptr) {
  RValue args[1];
  MakeReal(&args[0], handle);
  CallRoutine(routine, args, result);
}

// Runs a create routine without arguments; the new handle.
int32_t CallCreate(BuiltinRoutine routine) {
  RValue none[1];
  MakeUndefined(&none[0]);
  RValue r;
  MakeUndefined(&r);
  routine(r, nullptr, nullptr, 0, none);
  const int32_t h = TruncateToInt32(r.real);
  ClearValue(&r);
  return h;
}

double CallForNumber(BuiltinRoutine routine, int32_t handle) {
  RValue r;
  MakeUndefined(&r);
  CallOnHandle(routine, handle, &r);
  const double d = KindOf(&r) == KIND_NUMBER ? r.real : 0.0;
  ClearValue(&r);
  return d;
}

void AddKeyed(int32_t handle, const char* key, const RValue* value) {
  RValue args[3];
  MakeReal(&args[0], handle);
  MakeString(&args[1], key);
  CopyValue(&args[2], value);
  CallRoutine(F_ds_map_add, args);
  ReleaseArgs(args);
}

}  // namespace

int32_t DsMap_CreateFromPairs(int32_t n, const DsMapPair* pairs) {
  CDS_Map* map = new CDS_Map();
  for (int32_t i = 0; i < n && pairs != nullptr; ++i) {
    if (pairs[i].key != nullptr) map->AddKeyValue(pairs[i].key, pairs[i].real, pairs[i].text);
  }
  return DsMap_Register(map);
}

int32_t DsMap_Register(CDS_Map* map) {
  DsMutexLock lock;
  const int32_t h = DsMap_AllocIndex();
  DsMapTable().Set(h, map);
  return h;
}

int32_t DsMap_CreateFromPairs(std::initializer_list<DsMapPair> pairs) {
  return DsMap_CreateFromPairs(static_cast<int32_t>(pairs.size()), pairs.begin());
}

bool DsMap_AddRealVa(int32_t handle, const char* key, double value) {
  if (key == nullptr) return false;
  DsMutexLock lock;
  CDS_Map* map = DsMapTable().Get(handle);
  if (map == nullptr) return false;
  map->AddKeyValue(key, value, nullptr);
  return true;
}

CDS_Map* DsMap_Find(int32_t handle) {
  DsMutexLock lock;
  return DsMapTable().Get(handle);
}

void DsMap_Destroy(int32_t handle) {
  CallOnHandle(F_ds_map_destroy, handle);
}

int32_t DsMap_Create() { return CallCreate(F_ds_map_create); }

void DsMap_Clear(int32_t handle) {
  CallOnHandle(F_ds_map_clear, handle);
}

bool DsMap_Add(int32_t handle, const RValue* key, const RValue* value) {
  DsMutexLock lock;
  CDS_Map* map = DsMapTable().Get(handle);
  if (map == nullptr) {
    RaiseRuntimeError("Data structure with index %d, does not exist", handle);
    return false;
  }
  return map->Add(key, value);
}

void DsMap_AddReal(int32_t handle, const char* key, double value) {
  RValue v;
  MakeReal(&v, value);
  AddKeyed(handle, key, &v);
}

void DsMap_AddInt(int32_t handle, const char* key, int32_t value) { DsMap_AddReal(handle, key, value); }

void DsMap_AddInt64(int32_t handle, const char* key, int64_t value) {
  RValue v;
  MakeInt64(&v, value);
  AddKeyed(handle, key, &v);
}

void DsMap_AddString(int32_t handle, const char* key, const char* text) {
  RValue v;
  MakeString(&v, text);
  AddKeyed(handle, key, &v);
  ClearValue(&v);
}

void DsMap_AddList(int32_t handle, const char* key, int32_t listHandle) {
  RValue args[3];
  MakeReal(&args[0], handle);
  MakeString(&args[1], key);
  MakeReal(&args[2], listHandle);
  CallRoutine(F_ds_map_add_list, args);
  ReleaseArgs(args);
}

bool DsMap_AddRealLocked(int32_t handle, const char* key, double value) {
  DsMutexLock lock;
  CDS_Map* map = DsMapTable().Get(handle);
  return map != nullptr && map->AddKeyValue(key, value, nullptr);
}

bool DsMap_AddStringLocked(int32_t handle, const char* key, const char* text) {
  DsMutexLock lock;
  CDS_Map* map = DsMapTable().Get(handle);
  return map != nullptr && map->AddKeyValue(key, 0.0, text != nullptr ? text : "");
}

int32_t DsList_Create() { return CallCreate(F_ds_list_create); }

void DsList_Clear(int32_t handle) {
  CallOnHandle(F_ds_list_clear, handle);
}

void DsList_AddInt64(int32_t handle, int64_t value) {
  RValue args[2];
  MakeReal(&args[0], handle);
  MakeInt64(&args[1], value);
  CallRoutine(F_ds_list_add, args);
}

void DsList_AddMap(int32_t listHandle, int32_t mapHandle) {
  CDS_List* list = DsListTable().Get(listHandle);
  if (list == nullptr) {
    Ds_ReportBadHandle();
    return;
  }
  RValue v;
  MakeReal(&v, mapHandle);
  list->Add(&v);
  RValue args[2];
  MakeReal(&args[0], listHandle);
  MakeReal(&args[1], list->Size() - 1);
  CallRoutine(F_ds_list_mark_as_map, args);
}

int32_t DsQueue_Create() {
  RValue none[1];
  MakeUndefined(&none[0]);
  RValue r;
  MakeUndefined(&r);
  F_ds_queue_create(r, nullptr, nullptr, 0, none);
  const int32_t h = static_cast<int32_t>(std::lround(r.real));
  ClearValue(&r);
  return h;
}

void DsQueue_EnqueueValues(int32_t handle, int32_t n, const DsQueueItem* items) {
  if (handle < 0 || items == nullptr) return;
  for (int32_t i = 0; i < n; ++i) {
    RValue args[2];
    MakeReal(&args[0], handle);
    // The queue keeps its own copy of a text, never the caller's pointer.
    if (items[i].text != nullptr) {
      MakeString(&args[1], items[i].text);
    } else {
      MakeReal(&args[1], items[i].value);
    }
    CallRoutine(F_ds_queue_enqueue, args);
    ReleaseArgs(args);
  }
}

void DsQueue_Dequeue(int32_t handle, RValue* out) {
  if (handle < 0 || out == nullptr) return;
  CallOnHandle(F_ds_queue_dequeue, handle, out);
}

int32_t DsQueue_Size(int32_t handle) {
  if (handle < 0) return 0;
  return static_cast<int32_t>(std::lround(CallForNumber(F_ds_queue_size, handle)));
}

void DsQueue_Clear(int32_t handle) {
  if (handle < 0) return;
  CallOnHandle(F_ds_queue_clear, handle);
}

float FloorF(float x) { return std::floor(x); }
float FloorF_2(float x) { return std::floor(x); }

}  // namespace kv
