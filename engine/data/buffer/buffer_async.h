// Asynchronous buffer saving and loading. buffer_save_async and
// buffer_load_async gather files into a request (at once, or between
// buffer_async_group_begin and buffer_async_group_end under a group name,
// which is the folder of the files); the request's work runs on the main
// thread at the next BufferAsync_Update, which hands back one "Save-Load"
// event (72) per request with a new ds_map {"id", "status", "error"}.
//
// Saves copy the bytes at call time; loads fill the buffer when the request
// runs (a buffer deleted in between is not touched, and counts as a failed
// file). Without a group, files live in the folder "default" of the save
// area (the quicksave goes this way).
//
// Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

constexpr int32_t kAsyncEventSaveLoad = 72;

// One file of a request.
struct BufferAsyncEntry {
  std::string name;
  int32_t bufferIndex = -1;   // loads: the buffer to fill
  uint64_t bufferSerial = 0;  // loads: which buffer that index held
  std::vector<uint8_t> data;  // saves: the bytes taken at call time
  int32_t size = -1;          // loads: bytes to take (-1: the whole file)
  int32_t offset = 0;         // saves: source offset; loads: destination offset
};

// One request: a group of saves or of loads.
struct BufferAsyncRequest {
  int32_t id = -1;
  bool isSave = true;
  bool isGroup = false;
  std::string group;
  std::vector<BufferAsyncEntry> entries;  // in the order they were added
  int32_t status = 1;                     // 0 once any file failed
  int32_t error = 0;                      // always 0
};

// A finished request as the asynchronous event dispatch raises it: event
// number 72 with `map` as async_load (the dispatcher destroys the map after
// the event).
struct BufferAsyncEvent {
  int32_t eventNumber = kAsyncEventSaveLoad;
  int32_t map = -1;
  int32_t id = -1;
  int32_t status = 0;
  int32_t error = 0;
};

// Makes a request of the entries and queues it; returns its id, or -1 when
// a load group mixes files of the read area with files of the save area
// ("Do not mix buffer loads from bundle and savedata in one group.").
int32_t AsyncSaveLoad_Start(bool isSave, std::vector<BufferAsyncEntry> entries, const std::string& group,
                            bool isGroup);

// The work of one request: writes or reads every file; a failed file clears
// the status.
void AsyncSaveLoad_Process(BufferAsyncRequest& request);

// Runs every queued request in the order they were made and returns their
// events, each with a new map {"id", "status", "error"}. The main loop calls
// this once per frame and raises the events.
std::vector<BufferAsyncEvent> BufferAsync_Update();

// Requests waiting for BufferAsync_Update.
size_t BufferAsync_PendingRequests();

// Where request ids come from: the process-wide request counter, which the
// asynchronous request list owns once it exists. Until it installs its
// source, ids come from a counter here that starts at 0. Null restores it.
using AsyncRequestIdSource = int32_t (*)();
void BufferAsync_SetRequestIdSource(AsyncRequestIdSource source);

// Drops queued requests, pending entries, the open group and the options
// (game restart, tests). The local id counter starts again at 0.
void BufferAsync_Reset();
// BufferAsync_Reset and no request id source (engine reset).
void BufferAsync_ResetState();

// The group options as last stored (nothing else in the engine reads them).
struct BufferAsyncOptions {
  std::string subtitle;
  std::string slotTitle;
  bool showDialog = false;
  int64_t savePadIndex = 0;
  int64_t saveSlotSize = 0;
  int64_t outOfSpaceMessage = 0;
  int64_t accountIndex = -1;  // back to -1 at every group end
};
const BufferAsyncOptions& BufferAsync_Options();

}  // namespace kv
