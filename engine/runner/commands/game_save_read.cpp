// Reading saved games: every block is checked before anything running is
// replaced.
#include <string>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/globals.h"
#include "engine/core/variable_names.h"
#include "engine/data/buffer/buffer.h"
#include "engine/base/input/virtual_buttons.h"
#include "engine/runner/commands/game_save.h"
#include "engine/runner/commands/game_values.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/world/room_record.h"
#include "engine/world/room_save.h"
#include "engine/world/room_save_stream.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

// Bytes of one saved virtual button: two s16 and ten s32.
constexpr int64_t kSavedButtonBytes = 44;

struct SavedHeader {
  int32_t room = -1;
  int32_t pendingRoomCode = -1;
  int32_t stepCount = 0;
  bool drawEnabled = true;
  GameValues values;
};

double ReadF64(SaveReader& r) {
  RValue v;
  MakeUndefined(&v);
  double d = 0;
  if (r.ok()) {
    if (r.buffer()->Read(BUFFER_F64, &v) != 0) {
      r.Fail();
    } else {
      d = ValueToReal(&v);
    }
  }
  FreeValue(&v);
  return d;
}

bool ReadHeader(Buffer* buffer, SavedHeader* h) {
  SaveReader r(buffer);
  if (r.Int() != kGameSaveMarker || !r.ok()) return false;
  r.Int();  // game id: the running archive's own stays
  h->room = r.Int();
  h->pendingRoomCode = r.Int();
  GameValues& v = h->values;
  v.transitionKind = r.Int();
  v.score = r.Int();
  v.showScore = r.Bool();
  v.captionsChanged = r.Bool();
  v.scoreCaption = r.String();
  v.lives = r.Int();
  v.showLives = r.Bool();
  v.livesCaption = r.String();
  v.health = ReadF64(r);
  v.showHealth = r.Bool();
  v.healthCaption = r.String();
  v.cursorSprite = r.Int();
  h->stepCount = r.Int();
  h->drawEnabled = r.Bool();
  return r.ok();
}

// A pending room code the frame loop can act on.
bool PendingCodeValid(int32_t code) {
  return code == kRoomCodeNone || code == kRoomCodeEndGame || code == kRoomCodeRestart || code == kRoomCodeEndNow ||
         Room_Exists(code);
}

enum class GlobalsCheck { kGood, kBad, kCountDiffers };

// Reads over the globals block without storing anything.
GlobalsCheck CheckGlobals(Buffer* buffer) {
  SaveReader r(buffer);
  const int32_t count = r.Int();
  if (!r.ok()) return GlobalsCheck::kBad;
  if (count != Variable_GlobalNameCount()) return GlobalsCheck::kCountDiffers;
  if (count > 0 && Variable_GlobalObject() == nullptr) return GlobalsCheck::kBad;
  RValue scratch;
  MakeUndefined(&scratch);
  for (int32_t i = 0; i < count; ++i) {
    const bool ok = ReadValueFromBuffer(&scratch, buffer);
    FreeValue(&scratch);
    MakeUndefined(&scratch);
    if (!ok) return GlobalsCheck::kBad;
  }
  const int32_t flags = r.Count(4);
  for (int32_t i = 0; i < flags && r.ok(); ++i) r.Int();
  return r.ok() ? GlobalsCheck::kGood : GlobalsCheck::kBad;
}

bool ReadCameras(Buffer* buffer, bool apply) {
  if (auto cameras = GameSave_Services().readCameras) return cameras(buffer, apply);
  SaveReader r(buffer);
  return r.Int() == 0 && r.ok();  // without a camera manager only an empty block fits
}

// The virtual-button block's marker, count and length; `bytes` is the
// block's size.
bool CheckButtons(Buffer* buffer, int32_t* bytes) {
  SaveReader r(buffer);
  const int32_t marker = r.Int();
  const int32_t count = r.Int();
  if (!r.ok() || marker != kVirtualButtonsMarker || count < 0 || count > kIoVirtualButtons) return false;
  *bytes = 8 + count * static_cast<int32_t>(kSavedButtonBytes);
  return buffer->BytesLeft() >= count * kSavedButtonBytes;
}

bool Refuse() {
  DebugConsole().Output("WARNING: Game load failed, the data is not a saved game\n");
  return false;
}

}  // namespace

bool GameSave_Apply(Buffer* buffer) {
  if (buffer == nullptr) return false;

  // Check everything; the rooms are built aside.
  SavedHeader header;
  if (!ReadHeader(buffer, &header) || !PendingCodeValid(header.pendingRoomCode)) return Refuse();
  const int32_t globalsAt = buffer->Tell();
  switch (CheckGlobals(buffer)) {
    case GlobalsCheck::kGood:
      break;
    case GlobalsCheck::kCountDiffers:
      RaiseRuntimeError("Save game format has changed");
      return false;
    case GlobalsCheck::kBad:
      return Refuse();
  }
  const int32_t camerasAt = buffer->Tell();
  if (!ReadCameras(buffer, false)) return Refuse();
  LoadedRoomTable rooms;
  if (!RoomTable_Read(buffer, &rooms)) return Refuse();
  const size_t current = static_cast<size_t>(header.room);
  if (header.room < 0 || current >= rooms.rooms.size() || !rooms.rooms[current]) return Refuse();
  const int32_t buttonsAt = buffer->Tell();
  int32_t buttonBytes = 0;
  if (!CheckButtons(buffer, &buttonBytes)) return Refuse();

  // Replace.
  Game_Values() = header.values;
  Loop().stepCount = header.stepCount;
  Loop().drawEnabled = header.drawEnabled;
  if (Variable_GlobalObject() != nullptr) {
    buffer->Seek(BUFFER_SEEK_START, globalsAt);
    Variable_LoadGlobals(buffer);
  }
  buffer->Seek(BUFFER_SEEK_START, camerasAt);
  ReadCameras(buffer, true);
  RoomTable_Install(std::move(rooms), header.room);
  buffer->Seek(BUFFER_SEEK_START, buttonsAt);
  if (IO_VirtualButtonTable() != nullptr) IO_LoadVirtualButtons(buffer);
  buffer->Seek(BUFFER_SEEK_START, buttonsAt + buttonBytes);
  World_NewRoomCode() = header.pendingRoomCode;
  return true;
}

}  // namespace kv
