// Saved games: the whole state into a buffer or file, and the queued load.
#include <cstring>
#include <memory>

#include "engine/core/console.h"
#include "engine/core/globals.h"
#include "engine/core/value.h"
#include "engine/core/variable_names.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/world/game_builtins.h"
#include "engine/world/room_record.h"
#include "engine/world/room_save.h"
#include "engine/world/room_save_stream.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

constexpr int32_t kSaveBufferBytes = 128 * 1024;

std::unique_ptr<Buffer>& PendingLoad() {
  static std::unique_ptr<Buffer> pending;
  return pending;
}

void TagWhenDebugging(const char* text) {
  const ControlServices& c = World_ControlServices();
  if (World_Modes().layerEra && c.debugByteZero && c.debugByteZero() && c.addDebuggerTag) c.addDebuggerTag(1, text);
}

bool LoadFailed() {
  DebugConsole().Output("WARNING: Game load failed, the data is not a saved game\n");
  return false;
}

// Reads over the globals section without storing anything: true when it is
// whole. `countDiffers` is set when its global count is not the game's.
bool SkimGlobals(IBuffer* buffer, bool* countDiffers) {
  SaveReader r(buffer);
  const int32_t count = r.Int();
  if (!r.ok()) return false;
  if (count != Variable_GlobalNameCount()) {
    *countDiffers = true;
    return false;
  }
  RValue scratch;
  MakeUndefined(&scratch);
  bool ok = true;
  for (int32_t i = 0; i < count && ok; ++i) {
    ok = ReadValueFromBuffer(&scratch, buffer);
    FreeValue(&scratch);
    MakeUndefined(&scratch);
  }
  if (!ok) return false;
  const int32_t flags = r.Count(4);
  for (int32_t i = 0; i < flags && r.ok(); ++i) r.Int();
  return r.ok();
}

// The alignment a new buffer must be asked for to get `alignment` (512 is
// asked for as 511: the request keeps only its low nine bits).
int32_t AlignmentRequest(int32_t alignment) { return alignment >= 512 ? 511 : alignment; }

bool Queue(std::unique_ptr<Buffer> buffer) {
  if (PendingLoad()) {
    DebugConsole().Output("WARNING: Load game being ignored due to load game already queued\n");
    return false;
  }
  PendingLoad() = std::move(buffer);
  return true;
}

}  // namespace

void Game_WriteState(IBuffer* buffer) {
  if (!buffer) return;
  SaveWriter w(buffer);
  w.Int(kSavedGameVersion);
  w.Int(World_CurrentRoomIndex());
  const bool globals = Variable_GlobalObject() != nullptr;
  w.Bool(globals);
  if (globals) Variable_SaveGlobals(buffer);
  if (auto sections = World_ControlServices().saveSections) sections(buffer);
  RoomTable_Save(buffer);
}

bool Game_ReadState(Buffer* buffer) {
  if (!buffer) return false;
  SaveReader r(buffer);
  const int32_t version = r.Int();
  const int32_t current = r.Int();
  const bool globals = r.Bool();
  if (!r.ok() || version != kSavedGameVersion) return LoadFailed();
  const int32_t globalsAt = buffer->Tell();
  if (globals) {
    if (!Variable_GlobalObject()) return LoadFailed();
    bool countDiffers = false;
    if (!SkimGlobals(buffer, &countDiffers)) {
      if (!countDiffers) return LoadFailed();
      buffer->Seek(BUFFER_SEEK_START, globalsAt);
      Variable_LoadGlobals(buffer);  // raises "Save game format has changed"
      return false;
    }
  }
  if (auto sections = World_ControlServices().loadSections) {
    if (!sections(buffer)) return LoadFailed();
  }
  LoadedRoomTable table;
  if (!RoomTable_Read(buffer, &table)) return LoadFailed();
  if (current < 0 || static_cast<size_t>(current) >= table.rooms.size() || !table.rooms[static_cast<size_t>(current)]) {
    return LoadFailed();
  }
  if (globals) {
    const int32_t end = buffer->Tell();
    buffer->Seek(BUFFER_SEEK_START, globalsAt);
    Variable_LoadGlobals(buffer);
    buffer->Seek(BUFFER_SEEK_START, end);
  }
  RoomTable_Install(std::move(table), current);
  return true;
}

bool Game_Save(const char* name) {
  if (!name) return false;
  Buffer_Standard buffer(kSaveBufferBytes, BUFFER_GROW, 1);
  Game_WriteState(&buffer);
  return buffer.Save(name, 0, buffer.Tell());
}

bool Game_SaveToBuffer(int index) {
  Buffer* buffer = Buffer_Get(index);
  if (!buffer) return false;
  Game_WriteState(buffer);
  TagWhenDebugging("Save game");
  return true;
}

bool Game_Load(const char* name) {
  if (!name) {
    DebugConsole().Output("WARNING: Game load failed, null filename passed\n");
    return false;
  }
  std::unique_ptr<Buffer> buffer(Buffer_Standard::IBuffer_Empty());
  if (!buffer->Load(name, 0, -1, 0)) {
    DebugConsole().Output("WARNING: Game load failed, %s not found\n", name);
    return false;
  }
  buffer->Seek(BUFFER_SEEK_START, 0);
  return Queue(std::move(buffer));
}

bool Game_LoadFromBuffer(int index) {
  Buffer* source = Buffer_Get(index);
  if (!source) {
    DebugConsole().Output("WARNING: No buffer available for %d\n", index);
    return false;
  }
  if (PendingLoad()) return Queue(nullptr);
  // A copy: the game may change or delete its buffer before the load runs.
  auto copy = std::make_unique<Buffer_Standard>(source->GetSize(), BUFFER_FIXED, AlignmentRequest(source->Alignment()));
  if (source->GetSize() > 0) std::memcpy(copy->Data(), source->Data(), static_cast<size_t>(source->GetSize()));
  copy->Seek(BUFFER_SEEK_START, source->Tell());
  return Queue(std::move(copy));
}

bool Game_LoadPending() { return PendingLoad() != nullptr; }

void Game_ApplyPendingLoad() {
  std::unique_ptr<Buffer> buffer = std::move(PendingLoad());
  if (buffer) Game_ReadState(buffer.get());
}

void Game_ClearPendingLoad() { PendingLoad().reset(); }

}  // namespace kv
