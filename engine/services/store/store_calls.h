// Pending call results of the store client: a handler waits for the result
// of one asynchronous call (its call handle) and runs once when the client
// delivers it from the per-frame pump. A call handle of 0 means the call was
// not made: nothing is registered and no result ever comes. Main thread only.
#pragma once
#include <cstddef>
#include <functional>

#include "platform/store/store_results.h"

namespace kv {

using StoreResultHandler = std::function<void(const StoreNotice& result)>;

// Waits for the result of `call` of the given kind (a handler already waiting
// for that call is replaced).
void Store_ExpectResult(StoreCall call, StoreNotification kind, StoreResultHandler handler);
// The result of `call` is no longer wanted.
void Store_CancelResult(StoreCall call);
// Runs the handler waiting for the notice's call and kind, which stops
// waiting first (so it may wait again for a new call). False when none waits.
bool Store_DeliverResult(const StoreNotice& result);
// Forgets every waiting handler (shutdown, tests).
void Store_ForgetResults();
size_t Store_WaitingResults();

}  // namespace kv
