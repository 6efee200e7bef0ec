// The queued load: file and buffer loads wait for the start of the next step.
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/console.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/base/file_io.h"
#include "engine/runner/commands/game_save.h"
#include "engine/runner/commands/game_save_detail.h"

namespace kv {
namespace {

std::unique_ptr<Buffer>& Pending() {
  static std::unique_ptr<Buffer> pending;
  return pending;
}
// Whether the queued image was read from a file.
bool& PendingFromFile() {
  static bool fromFile = false;
  return fromFile;
}

// Only a queued file load holds off another load; a queued buffer load is
// replaced by the newer request.
bool Queue(std::unique_ptr<Buffer> image, bool fromFile) {
  if (Pending() && PendingFromFile()) {
    DebugConsole().Output("WARNING: Load game being ignored due to load game already queued\n");
    return false;
  }
  Pending() = std::move(image);
  PendingFromFile() = fromFile;
  GameSave_DebuggerTag("Load game");
  return true;
}

}  // namespace

std::unique_ptr<Buffer> GameSave_ImageBuffer(const uint8_t* bytes, size_t size) {
  auto image = std::make_unique<Buffer_Standard>(static_cast<int32_t>(size), BUFFER_FIXED, 1);
  if (size > 0) std::memcpy(image->Data(), bytes, size);
  return image;
}

bool GameSave_Load(const char* name) {
  if (name == nullptr) {
    DebugConsole().Output("WARNING: Game load failed, null filename passed\n");
    return false;
  }
  std::optional<FileBytes> bytes = LoadSave_ReadSaveFile(name);
  if (!bytes) bytes = LoadSave_ReadBundleFile(name);
  if (!bytes) {
    DebugConsole().Output("WARNING: Game load failed, %s not found\n", name);
    return false;
  }
  if (static_cast<int64_t>(bytes->size()) > kBufferMaxSize) {
    DebugConsole().Output("WARNING: Game load failed, %s is too large\n", name);
    return false;
  }
  return Queue(GameSave_ImageBuffer(bytes->data(), bytes->size()), true);
}

bool GameSave_LoadBuffer(int index) {
  Buffer* source = Buffer_Get(index);
  if (source == nullptr) {
    DebugConsole().Output("WARNING: No buffer available for %d\n", index);
    return false;
  }
  if (Pending() && PendingFromFile()) return Queue(nullptr, false);
  const int32_t from = source->Tell();
  std::vector<uint8_t> bytes;
  if (from >= 0 && from < source->GetSize()) bytes = source->CopyRange(from, source->GetSize() - from);
  return Queue(GameSave_ImageBuffer(bytes.data(), bytes.size()), false);
}

bool GameSave_LoadPending() { return Pending() != nullptr; }

bool GameSave_ApplyPendingLoad() {
  const std::unique_ptr<Buffer> image = std::move(Pending());
  return image != nullptr && GameSave_Apply(image.get());
}

void GameSave_ClearPendingLoad() {
  Pending().reset();
  PendingFromFile() = false;
}

}  // namespace kv
