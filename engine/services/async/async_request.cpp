#include "engine/services/async/async_request.h"

#include "engine/core/threads.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_map.h"
#include "engine/data/buffer/buffer_table.h"

namespace kv {

namespace {

Mutex& HttpMutexObject() {
  static Mutex mutex("HttpMutex");
  return mutex;
}

AsyncRequest* g_head = nullptr;
std::atomic<int32_t> g_nextId{0};

// The user data of a posted map.
struct AsyncEventRecord {
  int32_t map;
  int event;
  int32_t buffer;
};

// Hands the map to the pass, which destroys it after the event.
int PostedMapProcess(AsyncRequest* request, void* userData, int32_t* mapOut) {
  auto* record = static_cast<AsyncEventRecord*>(userData);
  if (record == nullptr) return 0;
  *mapOut = record->map;
  record->map = -1;
  return record->event;
}

void PostedMapCleanup(AsyncRequest* request) {
  auto* record = static_cast<AsyncEventRecord*>(request->userData);
  if (record == nullptr) return;
  // A request deleted without being processed still owns its map.
  if (record->map >= 0) Ds_DestroyMap(record->map);
  if (record->buffer >= 0 && Buffer_Get(record->buffer) != nullptr) Buffer_Delete(record->buffer);
  delete record;
  request->userData = nullptr;
}

AsyncRequest* PostRecord(int32_t map, int32_t buffer, int event) {
  auto* record = new AsyncEventRecord{map, event, buffer};
  auto* request = new AsyncRequest(nullptr, 0, &PostedMapProcess, &PostedMapCleanup, record, true);
  request->state.store(kRequestComplete, std::memory_order_release);
  return request;
}

}  // namespace

void HttpMutex_Lock() { HttpMutexObject().Lock(); }
void HttpMutex_Unlock() { HttpMutexObject().Unlock(); }

AsyncRequest::AsyncRequest(const char* requestName, int32_t bufferSize, ProcessRoutine processRoutine,
                           CleanupRoutine cleanupRoutine, void* user, bool append)
    : process(processRoutine), cleanup(cleanupRoutine), userData(user), id(g_nextId.fetch_add(1)) {
  if (requestName != nullptr) name = requestName;
  if (bufferSize > 0) buffer.assign(static_cast<size_t>(bufferSize), 0xFF);

  HttpMutexLock httpLock;
  DsMutexLock dsLock;
  if (append && g_head != nullptr) {
    AsyncRequest* last = g_head;
    while (last->next != nullptr) last = last->next;
    last->next = this;
  } else {
    next = g_head;
    g_head = this;
  }
  auto* headers = new CDS_Map();
  headersMapSerial_ = headers->Serial();
  headersMap = DsMap_AllocIndex();
  DsMapTable().Set(headersMap, headers);
}

AsyncRequest::~AsyncRequest() {
  HttpMutexLock httpLock;
  if (headersMap >= 0) AsyncMap_DestroyIfSame(headersMap, headersMapSerial_);
}

AsyncRequest* AsyncRequestList_Head() { return g_head; }

void AsyncRequestList_Unlink(AsyncRequest* request) {
  AsyncRequest** link = &g_head;
  while (*link != nullptr && *link != request) link = &(*link)->next;
  if (*link == nullptr) return;
  *link = request->next;
  request->next = nullptr;
}

AsyncRequest* AsyncRequestList_Find(int32_t id) {
  for (AsyncRequest* r = g_head; r != nullptr; r = r->next) {
    if (r->id == id) return r;
  }
  return nullptr;
}

int AsyncRequestList_Count() {
  int n = 0;
  for (AsyncRequest* r = g_head; r != nullptr; r = r->next) ++n;
  return n;
}

int32_t AsyncRequest_PeekNextId() { return g_nextId.load(); }
int32_t AsyncRequest_TakeId() { return g_nextId.fetch_add(1); }
void AsyncRequest_ResetIds() { g_nextId.store(0); }

int32_t AsyncRequest_StateOf(int32_t id) {
  HttpMutexLock lock;
  const AsyncRequest* r = AsyncRequestList_Find(id);
  return r != nullptr ? r->state.load(std::memory_order_acquire) : -1;
}

AsyncRequest* AsyncEvent_PostMap(int32_t mapHandle, int eventNumber) {
  return PostRecord(mapHandle, -1, eventNumber);
}

AsyncRequest* AsyncEvent_PostMapWithBuffer(int32_t mapHandle, int32_t bufferHandle, int eventNumber) {
  return PostRecord(mapHandle, bufferHandle, eventNumber);
}

void AsyncMap_DestroyIfSame(int32_t handle, uint64_t serial) {
  DsMutexLock lock;
  const CDS_Map* map = DsMapTable().Get(handle);
  if (serial != 0 && map != nullptr && map->Serial() == serial) Ds_DestroyMap(handle);
}

}  // namespace kv
