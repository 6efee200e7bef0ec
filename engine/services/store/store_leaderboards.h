// Store leaderboards. The store knows a leaderboard by a handle that only an
// asynchronous find gives, so a table keeps names and handles, and uploads
// and downloads that name a leaderboard whose handle is not yet known wait in
// a queue until the find answers. Results reach scripts as the store event
// (69): "leaderboard_upload" maps, and "leaderboard_download" maps built by
// the asynchronous request pass. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kv {

// 1, or 0 when the user is not logged on.
double Steam_CreateLeaderboard(const char* name, int sortMethod, int displayType);
// The post id, or -1 when the user is not logged on. bufferIndex -1: no
// detail data; otherwise up to 256 bytes of the buffer (to its position).
double Steam_UploadScore(const char* name, int32_t score, int bufferIndex, bool forceUpdate);
// The request id, or -1 when the user is not logged on. Kind 0 global,
// 1 around the user, 2 friends.
double Steam_DownloadScores(const char* name, int kind, int rangeStart, int rangeEnd);

// Called by the user-statistics start-up and shutdown: an empty table, and
// the table and queue freed (queued downloads stay pending).
void Steam_Leaderboards_Init();
void Steam_Leaderboards_Shutdown();
// Back to the state at load, post ids from 1 again (tests).
void Steam_Leaderboards_ResetState();

size_t Steam_Leaderboards_TableSize();
size_t Steam_Leaderboards_QueuedRequests();

}  // namespace kv
