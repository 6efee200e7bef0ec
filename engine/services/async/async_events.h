// The processing pass of the asynchronous request list, run once per step by
// the main loop during the asynchronous-event stage, and the dispatcher hook
// through which the world model raises the events on its instances.
//
// A pass: ended HTTP workers are reaped (their requests become complete),
// then under HttpMutex and DsMutex the list is walked from the head. An
// active request's poll routine runs; a request reading an HTTP body raises a
// progress event (62) with "id", "status" 1, "url", "contentLength" and
// "sizeDownloaded"; a complete request is unlinked, its process routine
// builds the result map, the event is dispatched when its number is 60 or
// more, the map is destroyed, the clean-up routine runs and the request is
// deleted. During a dispatch `async_load` (AsyncLoadMapHandle) is the map.
// Dialogs whose turn came during the pass open after it, outside the locks.
//
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>

namespace kv {

// Raises asynchronous event `eventNumber` (a sub-number of the "other" event
// kind) with `mapHandle` as async_load (-1 when the request gave no map).
using AsyncEventDispatcher = std::function<void(int eventNumber, int32_t mapHandle)>;

// Installs the dispatcher (an empty one drops events). Returns the previous.
AsyncEventDispatcher SetAsyncEventDispatcher(AsyncEventDispatcher dispatcher);

// The pass. Returns the number of events dispatched.
int AsyncRequests_Process();

// True while a pass runs (handlers are being called).
bool AsyncRequests_InPass();

// End of the game (and tests): stops the HTTP workers (running transfers
// are aborted and joined), forgets the dialog queue and deletes every
// request with its clean-up routine and no event.
void AsyncRequests_Shutdown();

}  // namespace kv
