#include "engine/services/async/http_request.h"

#include <array>
#include <cstring>
#include <utility>

#include "engine/core/console.h"
#include "engine/core/threads.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_map.h"

namespace kv {

namespace {

struct WorkerSlot {
  std::unique_ptr<Thread> thread;
  HttpRequest* request = nullptr;
};

// At process exit, running transfers are stopped before their threads are
// joined, so no exit waits for a slow server.
struct WorkerTable {
  std::array<WorkerSlot, kHttpMaxWorkers> slots;
  int running = 0;
  ~WorkerTable() {
    for (int i = 0; i < running; ++i) slots[i].request->transfer.abort.store(true, std::memory_order_release);
  }
};

WorkerTable g_workers;
auto& g_slots = g_workers.slots;
int& g_running = g_workers.running;
bool g_httpUsed = false;

int WorkerEntry(Thread* thread) {
  auto* request = static_cast<HttpRequest*>(thread->UserData());
  return net::Http_Perform(request->transfer) ? 0 : -1;
}

// The state a request shows once its request has gone out.
int32_t SentState(const HttpRequest& r) {
  if (r.transfer.kind != net::HttpSendKind::Full) return kRequestSent;
  if (r.transfer.method == "POST") return kRequestSentPost;
  if (r.transfer.method == "GET" || r.transfer.method.empty()) return kRequestSent;
  return kRequestCreated;
}

void FailAtStart(HttpRequest* request, const std::string& text) {
  request->errorText = text;
  request->status.store(-1, std::memory_order_release);
  request->state.store(kRequestComplete, std::memory_order_release);
}

// Gives the request a worker. False when every worker is busy.
bool StartWorker(HttpRequest* request) {
  if (g_running >= kHttpMaxWorkers) return false;
  request->state.store(kRequestCreated, std::memory_order_release);
  auto thread = std::make_unique<Thread>();
  if (!thread->Start(&WorkerEntry, request, Thread::kPriorityNormal)) {
    const std::string text = std::string("Create Http Thread: ") + std::strerror(static_cast<int>(thread->LastError()));
    RuntimeConsole().Output("%s\n", text.c_str());
    FailAtStart(request, text);
    return true;
  }
  g_slots[g_running].thread = std::move(thread);
  g_slots[g_running].request = request;
  ++g_running;
  return true;
}

// Moves the ended transfer's results into the request and completes it.
void Finish(HttpRequest* request) {
  net::HttpTransfer& t = request->transfer;
  const int32_t status = t.status.load(std::memory_order_acquire);
  request->status.store(status > 0 ? status : -1, std::memory_order_release);
  request->buffer = std::move(t.response);
  request->received.store(static_cast<int64_t>(request->buffer.size()), std::memory_order_release);
  request->contentLength.store(t.contentLength.load(std::memory_order_acquire), std::memory_order_release);
  request->errorText = t.error;
  {
    DsMutexLock lock;
    if (CDS_Map* headers = DsMapTable().Get(request->headersMap)) {
      for (const auto& [key, value] : t.headers) {
        RValue k;
        RValue v;
        MakeString(&k, key.c_str());
        MakeString(&v, value.c_str());
        headers->Add(&k, &v);
        ClearValue(&k);
        ClearValue(&v);
      }
    }
  }
  if (!request->errorText.empty() && g_httpUsed) DebugConsole().Output("HttpError:%s\n", request->errorText.c_str());
  request->state.store(kRequestComplete, std::memory_order_release);
}

// The oldest request waiting for a worker: requests are linked at the head,
// so the last waiting one in the list has waited longest.
HttpRequest* OldestWaiting() {
  HttpRequest* found = nullptr;
  for (AsyncRequest* r = AsyncRequestList_Head(); r != nullptr; r = r->next) {
    const int32_t s = r->state.load(std::memory_order_acquire);
    if (r->active && (s == kRequestWaitFormPost || s == kRequestWaitGet || s == kRequestWaitFull)) {
      found = static_cast<HttpRequest*>(r);
    }
  }
  return found;
}

void StartWaiting() {
  HttpMutexLock lock;
  while (g_running < kHttpMaxWorkers) {
    HttpRequest* next = OldestWaiting();
    if (next == nullptr) return;
    StartWorker(next);
  }
}

// Makes the request and starts or queues it.
int32_t Launch(const char* url, net::HttpSendKind kind, const std::string& method, const char* headerText,
               const void* body, size_t bodyLength, AsyncRequest::ProcessRoutine process,
               AsyncRequest::CleanupRoutine cleanup, void* userData) {
  if (!net::Http_GlobalInit()) {
    RuntimeConsole().Output("HttpInit: the HTTP transport could not be set up\n");
    return -1;
  }
  auto* request = new HttpRequest(url, kind, process, cleanup, userData);
  net::HttpTransfer& t = request->transfer;
  t.method = method;
  if (headerText != nullptr) t.headerText = headerText;
  if (body != nullptr && bodyLength > 0) {
    const auto* bytes = static_cast<const uint8_t*>(body);
    t.body.assign(bytes, bytes + bodyLength);
  }
  const int32_t id = request->id;
  HttpMutexLock lock;
  if (!StartWorker(request)) request->state.store(request->WaitingState(), std::memory_order_release);
  return id;
}

}  // namespace

HttpRequest::HttpRequest(const char* url, net::HttpSendKind kind, ProcessRoutine processRoutine,
                         CleanupRoutine cleanupRoutine, void* user)
    : AsyncRequest(url, 0, processRoutine, cleanupRoutine, user, false) {
  status.store(-1, std::memory_order_release);
  transfer.url = url != nullptr ? url : "";
  transfer.kind = kind;
  transfer.limits = HttpRequest_Limits();
  transfer.onPhase = [this](net::HttpPhase phase) {
    state.store(phase == net::HttpPhase::Reading ? kRequestReading : SentState(*this), std::memory_order_release);
  };
}

HttpRequest::~HttpRequest() = default;

int64_t HttpRequest::Received() const {
  if (state.load(std::memory_order_acquire) == kRequestComplete) return AsyncRequest::Received();
  return transfer.received.load(std::memory_order_acquire);
}

int64_t HttpRequest::ContentLength() const {
  if (state.load(std::memory_order_acquire) == kRequestComplete) return AsyncRequest::ContentLength();
  return transfer.contentLength.load(std::memory_order_acquire);
}

int32_t HttpRequest::WaitingState() const {
  switch (transfer.kind) {
    case net::HttpSendKind::Get:
      return kRequestWaitGet;
    case net::HttpSendKind::FormPost:
      return kRequestWaitFormPost;
    case net::HttpSendKind::Full:
      break;
  }
  return kRequestWaitFull;
}

int32_t HttpRequest_Start(const char* url, AsyncRequest::ProcessRoutine process,
                          AsyncRequest::CleanupRoutine cleanup, void* userData) {
  return Launch(url, net::HttpSendKind::Get, std::string(), nullptr, nullptr, 0, process, cleanup, userData);
}

int32_t HttpRequest_StartPost(const char* url, const char* formText, AsyncRequest::ProcessRoutine process,
                              AsyncRequest::CleanupRoutine cleanup, void* userData) {
  const size_t length = formText != nullptr ? std::strlen(formText) : 0;
  return Launch(url, net::HttpSendKind::FormPost, std::string(), nullptr, formText, length, process, cleanup,
                userData);
}

int32_t HttpRequest_StartFull(const char* url, const char* method, const char* headerText, const void* body,
                              int64_t bodyLength, AsyncRequest::ProcessRoutine process,
                              AsyncRequest::CleanupRoutine cleanup, void* userData) {
  size_t length = 0;
  if (body != nullptr) {
    length = bodyLength < 0 ? std::strlen(static_cast<const char*>(body)) : static_cast<size_t>(bodyLength);
  }
  return Launch(url, net::HttpSendKind::Full, method != nullptr ? method : "GET", headerText, body, length,
                process, cleanup, userData);
}

void HttpThread_Reap() {
  for (int i = 0; i < g_running;) {
    WorkerSlot& slot = g_slots[i];
    if (slot.thread->IsRunning()) {
      ++i;
      continue;
    }
    slot.thread->WaitForExit();
    Finish(slot.request);
    slot.thread.reset();
    slot.request = nullptr;
    --g_running;
    if (i != g_running) std::swap(g_slots[i], g_slots[g_running]);
  }
  StartWaiting();
}

int HttpThread_RunningCount() { return g_running; }

bool& HttpUsedFlag() { return g_httpUsed; }

net::HttpLimits& HttpRequest_Limits() {
  static net::HttpLimits limits;
  return limits;
}

void HttpThread_StopAll() {
  for (int i = 0; i < g_running; ++i) g_slots[i].request->transfer.abort.store(true, std::memory_order_release);
  for (int i = 0; i < g_running; ++i) {
    g_slots[i].thread->WaitForExit();
    Finish(g_slots[i].request);
    g_slots[i].thread.reset();
    g_slots[i].request = nullptr;
  }
  g_running = 0;
}

}  // namespace kv
