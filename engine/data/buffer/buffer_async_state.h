// The module state of the asynchronous save and load built-ins (internal to
// engine/data/buffer).
#pragma once
#include <string>
#include <vector>

#include "engine/data/buffer/buffer_async.h"

namespace kv::buffer_async {

struct ModuleState {
  bool groupOpen = false;
  std::string groupName;
  std::vector<BufferAsyncEntry> pendingSaves;  // in the order they were added
  std::vector<BufferAsyncEntry> pendingLoads;
  BufferAsyncOptions options;
  std::vector<BufferAsyncRequest> queue;  // made, waiting for BufferAsync_Update
  int32_t nextId = 0;
  AsyncRequestIdSource idSource = nullptr;
};

ModuleState& State();

}  // namespace kv::buffer_async
