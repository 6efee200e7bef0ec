#include "engine/data/ds/ds_handles.h"

#include "engine/core/error_report.h"
#include "engine/core/threads.h"
#include "engine/data/ds/ds_grid.h"
#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_map.h"
#include "engine/data/ds/ds_priority.h"
#include "engine/data/ds/ds_queue.h"
#include "engine/data/ds/ds_slots.h"
#include "engine/data/ds/ds_stack.h"

namespace kv {

namespace {

DsHandleTable<CDS_Stack> g_stacks;
DsHandleTable<CDS_Queue> g_queues;
DsHandleTable<CDS_List> g_lists;
DsHandleTable<CDS_Map> g_maps;
DsHandleTable<CDS_Priority> g_priorities;
DsHandleTable<CDS_Grid> g_grids;

int32_t g_asyncLoadMap = -1;
int32_t g_networkEventMap = -1;

// Made on first use and never freed, so that worker threads may take it at
// any time, also during shutdown.
Mutex& DsMutex() {
  static Mutex* m = new Mutex("DsMutex");
  return *m;
}

// The handle a marked value names; -1 for kinds that carry no number.
int32_t MarkedHandle(const RValue* v) {
  switch (KindOf(v)) {
    case KIND_NUMBER:
    case KIND_BOOL:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_STRING:
      return ValueToInt32(v);
    default:
      return -1;
  }
}

}  // namespace

void Ds_ReportBadHandle() { ShowError(kDsBadHandleText, false); }

void DsMutex_Lock() { DsMutex().Lock(); }
void DsMutex_Unlock() { DsMutex().Unlock(); }

DsHandleTable<CDS_Stack>& DsStackTable() { return g_stacks; }
DsHandleTable<CDS_Queue>& DsQueueTable() { return g_queues; }
DsHandleTable<CDS_List>& DsListTable() { return g_lists; }
DsHandleTable<CDS_Map>& DsMapTable() { return g_maps; }
DsHandleTable<CDS_Priority>& DsPriorityTable() { return g_priorities; }
DsHandleTable<CDS_Grid>& DsGridTable() { return g_grids; }

CDS_Stack** DsStack_GetTable(int32_t* count) {
  *count = g_stacks.Count();
  return g_stacks.Entries();
}
CDS_Queue** DsQueue_GetTable(int32_t* count) {
  *count = g_queues.Count();
  return g_queues.Entries();
}
CDS_Priority** DsPriority_GetTable(int32_t* count) {
  *count = g_priorities.Count();
  return g_priorities.Entries();
}
CDS_Grid** DsGrid_GetTable(int32_t* count) {
  *count = g_grids.Count();
  return g_grids.Entries();
}

CDS_Stack* DsStack_Get(int32_t handle) { return g_stacks.Get(handle); }
CDS_Queue* DsQueue_Get(int32_t handle) { return g_queues.Get(handle); }
CDS_List* DsList_Get(int32_t handle) { return g_lists.Get(handle); }
CDS_Map* DsMap_Get(int32_t handle) { return g_maps.Get(handle); }
CDS_Priority* DsPriority_Get(int32_t handle) { return g_priorities.Get(handle); }
CDS_Grid* DsGrid_Get(int32_t handle) { return g_grids.Get(handle); }

int32_t DsStack_Create() {
  const int32_t h = g_stacks.Alloc();
  g_stacks.Set(h, new CDS_Stack());
  return h;
}

int32_t DsQueue_CreateHandle() {
  const int32_t h = g_queues.Alloc();
  g_queues.Set(h, new CDS_Queue());
  return h;
}

int32_t DsList_AllocIndex() { return g_lists.Alloc(); }

int32_t DsMap_AllocIndex() {
  DsMutexLock lock;
  return g_maps.Alloc();
}

int32_t DsPriority_CreateHandle() {
  const int32_t h = g_priorities.Alloc();
  g_priorities.Set(h, new CDS_Priority());
  return h;
}

int32_t DsGrid_Create(int32_t width, int32_t height) {
  const int32_t h = g_grids.Alloc();
  g_grids.Set(h, new CDS_Grid(width, height));
  return h;
}

CDS_List* DsList_Find(int32_t handle) {
  CDS_List* list = g_lists.Get(handle);
  if (list == nullptr) Ds_ReportBadHandle();
  return list;
}

bool Ds_DestroyList(int32_t handle) {
  DsMutexLock lock;
  CDS_List* list = g_lists.Detach(handle);
  if (list == nullptr) return false;
  delete list;  // clears first: marked children are destroyed
  return true;
}

bool Ds_DestroyMap(int32_t handle) {
  DsMutexLock lock;
  CDS_Map* map = g_maps.Detach(handle);
  if (map == nullptr) return false;
  map->Destroy();
  delete map;
  return true;
}

void Ds_DestroyMarkedChild(const RValue* value) {
  if (!DsIsMarked(value)) return;
  const int32_t i = MarkedHandle(value);
  DsMutexLock lock;
  if ((value->kind & kDsMapMark) != 0) {
    if (CDS_Map* map = g_maps.Get(i)) {
      if (!map->Clearing()) Ds_DestroyMap(i);
      return;
    }
  }
  if ((value->kind & kDsListMark) != 0) {
    if (CDS_List* list = g_lists.Get(i)) {
      if (!list->Clearing()) Ds_DestroyList(i);
    }
  }
}

bool Ds_Exists(int32_t handle, int32_t kind) {
  DsMutexLock lock;
  switch (kind) {
    case kDsTypeMap:
      return g_maps.Get(handle) != nullptr;
    case kDsTypeList:
      return g_lists.Get(handle) != nullptr;
    case kDsTypeStack:
      return g_stacks.Get(handle) != nullptr;
    case kDsTypeQueue:
      return g_queues.Get(handle) != nullptr;
    case kDsTypeGrid:
      return g_grids.Get(handle) != nullptr;
    case kDsTypePriority:
      return g_priorities.Get(handle) != nullptr;
    default:
      return false;
  }
}

int32_t& AsyncLoadMapHandle() { return g_asyncLoadMap; }
int32_t& NetworkEventMapHandle() { return g_networkEventMap; }

void Ds_FreeAll() {
  DsMutexLock lock;
  for (int32_t i = 0; i < g_maps.Count(); ++i) Ds_DestroyMap(i);
  for (int32_t i = 0; i < g_lists.Count(); ++i) Ds_DestroyList(i);
  for (int32_t i = 0; i < g_stacks.Count(); ++i) delete g_stacks.Detach(i);
  for (int32_t i = 0; i < g_queues.Count(); ++i) delete g_queues.Detach(i);
  for (int32_t i = 0; i < g_grids.Count(); ++i) {
    if (CDS_Grid* grid = g_grids.Detach(i)) {
      grid->Free();
      delete grid;
    }
  }
  for (int32_t i = 0; i < g_priorities.Count(); ++i) delete g_priorities.Detach(i);
  g_maps.Empty();
  g_lists.Empty();
  g_stacks.Empty();
  g_queues.Empty();
  g_grids.Empty();
  g_priorities.Empty();
  g_asyncLoadMap = -1;
  g_networkEventMap = -1;
}

}  // namespace kv
