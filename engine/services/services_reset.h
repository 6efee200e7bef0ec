// The services layer's state at process start (see
// engine/core/core_reset.h).
//
// Services_ResetState closes every socket and server and forgets the
// reliable-delivery peers; stops the HTTP workers and deletes every
// asynchronous request (request ids start at 0 again); forgets the dialog
// queue; shuts the store client down; and puts the store state (waiting
// call results, leaderboards and post ids included), the purchase service
// (status, deferred requests, answers, records, iap_data, back end), the
// network settings, limits, clock and log sink, the dialog and high-score
// display settings, the program parameters (the process's own arguments),
// the HTTP limits and every hook of the layer (event dispatcher, dialog
// presenter, zip extractor, URL resources, high-score drawing, network
// events, debugger hooks, the purchase event runner) back to their start
// values.
//
// Deliberately kept: the request list lock and the system dialog
// presenter (fixed for the process), and the network layer's note of the
// event map it made (checked against the map table before each use).
#pragma once

namespace kv {

void Services_ResetState();
// Services_ResetState, then Data_Reset.
void Services_Reset();

}  // namespace kv
