// Asynchronous save and load requests: the queue, the work of a request and
// the events it produces.
#include "engine/data/buffer/buffer_async.h"

#include <optional>
#include <utility>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/data/buffer/buffer_async_state.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/base/file_io.h"
#include "engine/base/save_area.h"

namespace kv {

namespace buffer_async {

ModuleState& State() {
  static ModuleState* state = new ModuleState();
  return *state;
}

}  // namespace buffer_async

namespace {

using buffer_async::State;

int32_t NextRequestId() {
  buffer_async::ModuleState& s = State();
  if (s.idSource != nullptr) return s.idSource();
  return s.nextId++;
}

// A file by script name: the save area first, then the game's read area.
std::optional<FileBytes> ReadEitherArea(const std::string& name) {
  if (LoadSave_SaveFileExists(name.c_str())) return LoadSave_ReadSaveFile(name.c_str());
  return LoadSave_ReadBundleFile(name.c_str());
}

void ProcessSave(BufferAsyncRequest& r) {
  const std::string folder = LoadSave_MapSavePath(r.group.c_str());
  for (const BufferAsyncEntry& e : r.entries) {
    const std::string path = folder + "/" + e.name;
    if (folder.empty() || !LoadSave_WriteFile(path.c_str(), e.data.data(), e.data.size())) r.status = 0;
  }
}

void ProcessLoad(BufferAsyncRequest& r) {
  for (const BufferAsyncEntry& e : r.entries) {
    // The buffer may have been deleted (and its index reused) meanwhile.
    Buffer* b = Buffer_Get(e.bufferIndex);
    if (b == nullptr || b->Serial() != e.bufferSerial) {
      r.status = 0;
      continue;
    }
    std::optional<FileBytes> bytes = ReadEitherArea(r.group + "/" + e.name);
    if (!bytes) bytes = ReadEitherArea(e.name);
    if (!bytes || bytes->size() > static_cast<size_t>(kBufferMaxSize)) {
      r.status = 0;
      continue;
    }
    if (!bytes->empty()) {
      Buffer_CopyMemory(b, bytes->data(), static_cast<int32_t>(bytes->size()), 0, e.size, e.offset, true, false,
                        false);
    }
  }
}

}  // namespace

int32_t AsyncSaveLoad_Start(bool isSave, std::vector<BufferAsyncEntry> entries, const std::string& group,
                            bool isGroup) {
  if (!isSave) {
    int32_t inBundle = 0;
    for (const BufferAsyncEntry& e : entries) {
      DebugConsole().Output("LOAD: checking file %s\n", e.name.c_str());
      if (LoadSave_BundleFileExists(e.name.c_str())) ++inBundle;
    }
    const int32_t count = static_cast<int32_t>(entries.size());
    DebugConsole().Output("LOAD: numFiles %d, numBundleFiles %d\n", count, inBundle);
    if (inBundle > 0 && inBundle < count) {
      RaiseRuntimeError("Do not mix buffer loads from bundle and savedata in one group.");
      return -1;
    }
  }
  BufferAsyncRequest r;
  r.id = NextRequestId();
  r.isSave = isSave;
  r.isGroup = isGroup;
  r.group = group;
  r.entries = std::move(entries);
  State().queue.push_back(std::move(r));
  return State().queue.back().id;
}

void AsyncSaveLoad_Process(BufferAsyncRequest& request) {
  if (request.isSave) {
    ProcessSave(request);
  } else {
    ProcessLoad(request);
  }
}

std::vector<BufferAsyncEvent> BufferAsync_Update() {
  std::vector<BufferAsyncRequest> ready;
  ready.swap(State().queue);
  std::vector<BufferAsyncEvent> events;
  events.reserve(ready.size());
  for (BufferAsyncRequest& r : ready) {
    AsyncSaveLoad_Process(r);
    BufferAsyncEvent ev;
    ev.id = r.id;
    ev.status = r.status;
    ev.error = r.error;
    ev.map = DsMap_CreateFromPairs({{"id", static_cast<double>(r.id), nullptr},
                                    {"status", static_cast<double>(r.status), nullptr},
                                    {"error", static_cast<double>(r.error), nullptr}});
    events.push_back(ev);
  }
  return events;
}

size_t BufferAsync_PendingRequests() { return State().queue.size(); }

void BufferAsync_SetRequestIdSource(AsyncRequestIdSource source) { State().idSource = source; }

void BufferAsync_ResetState() {
  State() = buffer_async::ModuleState();
}

void BufferAsync_Reset() {
  buffer_async::ModuleState& s = State();
  const AsyncRequestIdSource source = s.idSource;
  s = buffer_async::ModuleState();
  s.idSource = source;
}

const BufferAsyncOptions& BufferAsync_Options() { return State().options; }

}  // namespace kv
