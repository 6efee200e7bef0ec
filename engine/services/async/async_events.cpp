#include "engine/services/async/async_events.h"

#include <string>
#include <utility>

#include "engine/core/threads.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_map.h"
#include "engine/services/async/async_request.h"
#include "engine/services/async/dialog_queue.h"
#include "engine/services/async/http_request.h"

namespace kv {

namespace {

AsyncEventDispatcher& Dispatcher() {
  static AsyncEventDispatcher dispatcher;
  return dispatcher;
}

bool g_inPass = false;
uint32_t g_passStamp = 0;

// Marks the pass as running for a scope (also when a handler unwinds).
struct PassScope {
  PassScope() { g_inPass = true; }
  ~PassScope() { g_inPass = false; }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;
};

// Raises the event with async_load set to the map for its duration.
void Dispatch(int eventNumber, int32_t map) {
  int32_t& asyncLoad = AsyncLoadMapHandle();
  const int32_t saved = asyncLoad;
  asyncLoad = map;
  if (Dispatcher()) Dispatcher()(eventNumber, map);
  asyncLoad = saved;
}

// Dispatches and then destroys the map, unless the handler destroyed it
// already (and maybe a new map took its slot).
void DispatchAndDestroy(int eventNumber, int32_t map) {
  const CDS_Map* object = map >= 0 ? DsMapTable().Get(map) : nullptr;
  const uint64_t serial = object != nullptr ? object->Serial() : 0;
  Dispatch(eventNumber, map);
  if (map >= 0) AsyncMap_DestroyIfSame(map, serial);
}

void RaiseProgress(AsyncRequest* r) {
  const char* url = r->Name();
  const int32_t map = DsMap_CreateFromPairs({
      {"id", static_cast<double>(r->id), nullptr},
      {"status", 1.0, nullptr},
      {"url", 0.0, url != nullptr ? url : ""},
      {"contentLength", static_cast<double>(r->ContentLength()), nullptr},
      {"sizeDownloaded", static_cast<double>(r->Received()), nullptr},
  });
  DispatchAndDestroy(kAsyncHttp, map);
}

// Processes and deletes one complete request (already unlinked).
bool Complete(AsyncRequest* r) {
  int32_t map = -1;
  int eventNumber = 0;
  if (r->process != nullptr) eventNumber = r->process(r, r->userData, &map);
  const bool raised = eventNumber >= kFirstAsyncEvent;
  if (raised) {
    DispatchAndDestroy(eventNumber, map);
  } else if (map >= 0) {
    Ds_DestroyMap(map);
  }
  if (r->cleanup != nullptr) r->cleanup(r);
  delete r;
  return raised;
}

}  // namespace

AsyncEventDispatcher SetAsyncEventDispatcher(AsyncEventDispatcher dispatcher) {
  return std::exchange(Dispatcher(), std::move(dispatcher));
}

bool AsyncRequests_InPass() { return g_inPass; }

int AsyncRequests_Process() {
  // Handlers run on the main thread only; a handler cannot run the pass again.
  if (g_inPass || !Thread_IsMainThread()) return 0;
  HttpThread_Reap();
  int events = 0;
  {
    HttpMutexLock httpLock;
    DsMutexLock dsLock;
    PassScope pass;
    const uint32_t stamp = ++g_passStamp;
    AsyncRequest* r = AsyncRequestList_Head();
    while (r != nullptr) {
      if (!r->active) {
        r = r->next;
        continue;
      }
      if (r->poll != nullptr && r->pollStamp != stamp) {
        r->pollStamp = stamp;
        r->poll(r);
      }
      const int32_t state = r->state.load(std::memory_order_acquire);
      if (state == kRequestComplete) {
        AsyncRequestList_Unlink(r);
        if (Complete(r)) ++events;
        r = AsyncRequestList_Head();
        continue;
      }
      if (state == kRequestReading && r->process != nullptr && r->progressStamp != stamp) {
        r->progressStamp = stamp;
        RaiseProgress(r);
        ++events;
      }
      r = r->next;
    }
  }
  DialogQueue_OpenPending();
  return events;
}

void AsyncRequests_Shutdown() {
  HttpThread_StopAll();
  DialogQueue_Forget();
  HttpMutexLock httpLock;
  while (AsyncRequest* r = AsyncRequestList_Head()) {
    AsyncRequestList_Unlink(r);
    if (r->cleanup != nullptr) r->cleanup(r);
    delete r;
  }
}

}  // namespace kv
