// The asynchronous request list: every piece of work that finishes outside a
// script's flow (an HTTP transfer, a dialog, a map posted by another
// subsystem) is a request in one process-wide list. Whoever owns the work
// completes the request (state 7); once per step the processing pass
// (async_events.h) takes complete requests out, lets each build its result
// map, hands (event number, map) to the event dispatcher and then destroys
// the map and the request.
//
// Locks: "HttpMutex" guards the list; it is taken before "DsMutex" whenever
// both are held. Both are re-entrant.
#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

class CDS_Map;

// Sub-numbers of the "other" event kind that carry asynchronous results.
enum AsyncEventNumber : int {
  kAsyncImageLoaded = 60,
  kAsyncSoundLoaded = 61,
  kAsyncHttp = 62,
  kAsyncDialog = 63,
  kAsyncIap = 66,
  kAsyncCloud = 67,
  kAsyncNetworking = 68,
  kAsyncStore = 69,
  kAsyncSocial = 70,
  kAsyncPushNotification = 71,
  kAsyncSaveLoad = 72,
  kAsyncAudioRecording = 73,
  kAsyncAudioPlayback = 74,
  kAsyncSystem = 75,
};
// Process routines that return a number below this raise no event.
constexpr int kFirstAsyncEvent = 60;

// Request states.
enum AsyncRequestState : int32_t {
  kRequestCreated = 1,      // made, not yet sent (also an HTTP request just given a thread)
  kRequestReading = 3,      // HTTP: headers in, body being read (progress events)
  kRequestSent = 5,         // HTTP: GET, form POST or a custom "GET" sent
  kRequestSentPost = 6,     // HTTP: custom "POST" sent
  kRequestComplete = 7,     // the next pass processes and deletes it
  kRequestWaitFormPost = 8,  // HTTP form POST waiting for a free worker
  kRequestWaitGet = 9,       // HTTP GET waiting for a free worker
  kRequestWaitFull = 10,     // HTTP custom request waiting for a free worker
};

class AsyncRequest {
 public:
  // Builds the result map of a complete request: stores a map handle (or
  // leaves -1) in *mapOut and returns the event number to raise.
  using ProcessRoutine = int (*)(AsyncRequest* request, void* userData, int32_t* mapOut);
  // Runs after the event, before the request is deleted (frees user data).
  using CleanupRoutine = void (*)(AsyncRequest* request);
  // Runs at the start of every pass while the request is active.
  using PollRoutine = void (*)(AsyncRequest* request);

  // Makes the request (state 1, status 200, id from the process-wide
  // counter, a new empty headers map) and links it: behind the last request
  // when `append` is set, else at the head. A buffer size above 0 allocates
  // that many bytes of 0xFF. Takes HttpMutex, then DsMutex. Any thread.
  AsyncRequest(const char* name, int32_t bufferSize, ProcessRoutine process, CleanupRoutine cleanup,
               void* userData, bool append);
  // Frees the buffer and destroys the headers map (unless a script already
  // destroyed it). Does not unlink: whoever deletes a request unlinked it.
  virtual ~AsyncRequest();
  AsyncRequest(const AsyncRequest&) = delete;
  AsyncRequest& operator=(const AsyncRequest&) = delete;

  // Bytes of data received so far and the length the data states (-1: none).
  // Readable from the main thread while a worker fills the request.
  virtual int64_t Received() const { return received.load(std::memory_order_acquire); }
  virtual int64_t ContentLength() const { return contentLength.load(std::memory_order_acquire); }

  // The name (the URL of an HTTP request), or null.
  const char* Name() const { return name ? name->c_str() : nullptr; }

  AsyncRequest* next = nullptr;  // guarded by HttpMutex
  bool active = true;
  std::atomic<int32_t> state{kRequestCreated};
  ProcessRoutine process;
  CleanupRoutine cleanup;
  PollRoutine poll = nullptr;
  void* userData;
  std::optional<std::string> name;
  const int32_t id;
  std::atomic<int32_t> status{200};
  int32_t headersMap = -1;
  bool dialog = false;
  std::vector<uint8_t> buffer;  // its size is the allocated size
  std::atomic<int64_t> received{0};
  std::atomic<int64_t> contentLength{-1};

  // Pass stamps: a request is polled and reports progress once per pass even
  // when the walk restarts.
  uint32_t pollStamp = 0;
  uint32_t progressStamp = 0;

 private:
  uint64_t headersMapSerial_ = 0;
};

// --- HttpMutex ------------------------------------------------------------
void HttpMutex_Lock();
void HttpMutex_Unlock();
class HttpMutexLock {
 public:
  HttpMutexLock() { HttpMutex_Lock(); }
  ~HttpMutexLock() { HttpMutex_Unlock(); }
  HttpMutexLock(const HttpMutexLock&) = delete;
  HttpMutexLock& operator=(const HttpMutexLock&) = delete;
};

// --- The list (hold HttpMutex) ----------------------------------------------
AsyncRequest* AsyncRequestList_Head();
// Takes the request out of the list (nothing when it is not linked).
void AsyncRequestList_Unlink(AsyncRequest* request);
// The linked request with this id, or null.
AsyncRequest* AsyncRequestList_Find(int32_t id);
int AsyncRequestList_Count();

// The id the next request will take (the counter goes back to 0 only at an
// engine reset, AsyncRequests_ResetState).
int32_t AsyncRequest_PeekNextId();
// Takes the next id for a request kept elsewhere (the buffer saves and
// loads), so that ids stay unique across every kind of request. Any thread.
int32_t AsyncRequest_TakeId();
// Ids start again at 0 (engine reset, with no request left).
void AsyncRequest_ResetIds();
// The state of the linked request with this id, or -1 (takes HttpMutex).
int32_t AsyncRequest_StateOf(int32_t id);

// --- Posting ready maps -------------------------------------------------------
// Hands a finished map (and a buffer, -1 for none) over as an event: the
// request is appended behind every other, so posted maps keep their order,
// and is complete at once. The map and the buffer are destroyed after the
// event. Any thread. Returns the request, which from then on belongs to the
// list: only the main thread may look at it, and only before its next pass.
AsyncRequest* AsyncEvent_PostMap(int32_t mapHandle, int eventNumber);
AsyncRequest* AsyncEvent_PostMapWithBuffer(int32_t mapHandle, int32_t bufferHandle, int eventNumber);

// Destroys the map of a handle when it still holds the map of that serial
// (CDS_Map::Serial): a script may have destroyed it and a new map taken the
// slot, even at the same address. 0 names no map. Holds DsMutex.
void AsyncMap_DestroyIfSame(int32_t handle, uint64_t serial);

}  // namespace kv
