// The six handle tables of the data structures, the lock that guards maps,
// the destruction of marked children and the state of the asynchronous
// event maps. Scripts name structures by handle; each kind numbers its own.
//
// Threads: the map table and every map's contents are guarded by DsMutex
// (re-entrant), because the runner's request threads build event maps. The
// other tables belong to the main thread.
#pragma once
#include <cstdint>

#include "engine/core/value.h"
#include "engine/data/ds/ds_handle_table.h"

namespace kv {

class CDS_Stack;
class CDS_Queue;
class CDS_List;
class CDS_Map;
class CDS_Priority;
class CDS_Grid;

// Kind numbers of ds_exists (the ds_type_* constants).
enum DsKind : int32_t {
  kDsTypeMap = 1,
  kDsTypeList = 2,
  kDsTypeStack = 3,
  kDsTypeQueue = 4,
  kDsTypeGrid = 5,
  kDsTypePriority = 6,
};

// Marks in the kind word of a value held by a list or map: the value is the
// handle of a nested list (bit 30) or map (bit 31) that the holder owns and
// destroys when it is cleared or destroyed. Both bits count as a map.
constexpr uint32_t kDsListMark = 0x40000000u;
constexpr uint32_t kDsMapMark = 0x80000000u;
inline bool DsIsMarked(const RValue* v) { return v->kind > 0x3FFFFFFFu; }

// The report every ds built-in gives for a handle that names nothing.
constexpr const char* kDsBadHandleText = "Data structure with index does not exist.";
// Shows the bad-handle report as a non-fatal error (the game goes on).
void Ds_ReportBadHandle();

// --- DsMutex ---------------------------------------------------------------
void DsMutex_Lock();
void DsMutex_Unlock();
class DsMutexLock {
 public:
  DsMutexLock() { DsMutex_Lock(); }
  ~DsMutexLock() { DsMutex_Unlock(); }
  DsMutexLock(const DsMutexLock&) = delete;
  DsMutexLock& operator=(const DsMutexLock&) = delete;
};

// --- Tables -----------------------------------------------------------------
DsHandleTable<CDS_Stack>& DsStackTable();
DsHandleTable<CDS_Queue>& DsQueueTable();
DsHandleTable<CDS_List>& DsListTable();
DsHandleTable<CDS_Map>& DsMapTable();  // hold DsMutex
DsHandleTable<CDS_Priority>& DsPriorityTable();
DsHandleTable<CDS_Grid>& DsGridTable();

// The entries and count of a table, for walks over every structure.
CDS_Stack** DsStack_GetTable(int32_t* count);
CDS_Queue** DsQueue_GetTable(int32_t* count);
CDS_Priority** DsPriority_GetTable(int32_t* count);
CDS_Grid** DsGrid_GetTable(int32_t* count);

// Live structure of a handle, or null (no report).
CDS_Stack* DsStack_Get(int32_t handle);
CDS_Queue* DsQueue_Get(int32_t handle);
CDS_List* DsList_Get(int32_t handle);
CDS_Map* DsMap_Get(int32_t handle);  // hold DsMutex
CDS_Priority* DsPriority_Get(int32_t handle);
CDS_Grid* DsGrid_Get(int32_t handle);

// Handle allocation: the lowest free slot.
int32_t DsStack_Create();
int32_t DsQueue_CreateHandle();     // a new empty queue
int32_t DsList_AllocIndex();        // the caller stores the list
int32_t DsMap_AllocIndex();         // under DsMutex; the caller stores the map
int32_t DsPriority_CreateHandle();  // a new empty priority queue
int32_t DsGrid_Create(int32_t width, int32_t height);

// The list, or null after the bad-handle report.
CDS_List* DsList_Find(int32_t handle);

// Destroys a list or map and frees its handle (its marked children go too).
// False, silently, when the handle names nothing.
bool Ds_DestroyList(int32_t handle);
bool Ds_DestroyMap(int32_t handle);

// Destroys the structure that a marked value names (map mark first), when
// the handle names a live one that is not being cleared right now; a
// structure that holds itself therefore ends instead of recursing.
void Ds_DestroyMarkedChild(const RValue* value);

// True when `handle` names a live structure of `kind` (1..6), under DsMutex.
bool Ds_Exists(int32_t handle, int32_t kind);

// --- Asynchronous event maps -----------------------------------------------
// The map handle that the built-in variable async_load reads, and the map of
// the current networking event; -1 when none.
int32_t& AsyncLoadMapHandle();
int32_t& NetworkEventMapHandle();

// End-of-game clean-up: every map and list (through their destroy built-ins),
// then every stack, queue, grid and priority queue; the handle tables are
// emptied and both event map handles become -1. Holds DsMutex throughout.
void Ds_FreeAll();

}  // namespace kv
