// Writing saved games.
#include <string>

#include "engine/core/console.h"
#include "engine/core/globals.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/base/file_io.h"
#include "engine/base/input/virtual_buttons.h"
#include "engine/runner/commands/game_save.h"
#include "engine/runner/commands/game_save_detail.h"
#include "engine/runner/commands/game_values.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/world/game_builtins.h"
#include "engine/world/room_save.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

void PutNumber(IBuffer* b, int type, double v) {
  RValue r;
  MakeReal(&r, v);
  b->Write(type, &r);
}
void PutS32(IBuffer* b, int32_t v) { PutNumber(b, BUFFER_S32, v); }
void PutFlag(IBuffer* b, bool v) { PutS32(b, v ? 1 : 0); }
void PutString(IBuffer* b, const std::string& text) {
  RValue r;
  MakeString(&r, text.c_str());
  b->Write(BUFFER_STRING, &r);
  FreeValue(&r);
}

void WriteHeader(IBuffer* b) {
  const GameValues& v = Game_Values();
  PutS32(b, kGameSaveMarker);
  PutS32(b, static_cast<int32_t>(Loader().header.gameId));
  PutS32(b, World_CurrentRoomIndex());
  PutS32(b, World_NewRoomCode());
  PutS32(b, v.transitionKind);
  PutS32(b, v.score);
  PutFlag(b, v.showScore);
  PutFlag(b, v.captionsChanged);
  PutString(b, v.scoreCaption);
  PutS32(b, v.lives);
  PutFlag(b, v.showLives);
  PutString(b, v.livesCaption);
  PutNumber(b, BUFFER_F64, v.health);
  PutFlag(b, v.showHealth);
  PutString(b, v.healthCaption);
  PutS32(b, v.cursorSprite);
  PutS32(b, static_cast<int32_t>(Loop().stepCount));
  PutFlag(b, Loop().drawEnabled);
}

// The image in a new byte-aligned growing buffer; its cursor is the size.
std::unique_ptr<Buffer_Standard> BuildImage() {
  auto image = std::make_unique<Buffer_Standard>(kGameSaveInitialBytes, BUFFER_GROW, 1);
  GameSave_Write(image.get());
  return image;
}

}  // namespace

GameSaveServices& GameSave_Services() {
  static GameSaveServices services;
  return services;
}

void GameSave_DebuggerTag(const char* text) {
  const GeneralHeader& h = Loader().header;
  auto tag = World_ControlServices().addDebuggerTag;
  if (h.LayerEra() && h.noDebug == 0 && tag != nullptr) tag(2, text);  // a game-flow tag
}

void GameSave_Write(IBuffer* buffer) {
  if (buffer == nullptr) return;
  WriteHeader(buffer);
  Variable_SaveGlobals(buffer);
  if (auto cameras = GameSave_Services().writeCameras) {
    cameras(buffer);
  } else {
    PutS32(buffer, 0);
  }
  RoomTable_Save(buffer);
  IO_SaveVirtualButtons(buffer);
}

bool GameSave_Save(const char* name) {
  if (name == nullptr) {
    DebugConsole().Output("WARNING: Game save failed, null filename passed\n");
    return false;
  }
  const std::unique_ptr<Buffer_Standard> image = BuildImage();
  if (!LoadSave_WriteFile(name, image->Data(), static_cast<size_t>(image->Tell()))) {
    DebugConsole().Output("WARNING: Game save failed, %s could not be written\n", name);
    return false;
  }
  return true;
}

bool GameSave_SaveBuffer(int index) {
  Buffer* target = Buffer_Get(index);
  if (target == nullptr) return false;
  const std::unique_ptr<Buffer_Standard> image = BuildImage();
  const int32_t size = image->Tell();
  // Only a growing buffer nobody holds grows; a wrapping one must hold the
  // image without wrapping onto it.
  const bool grows = target->Type() == BUFFER_GROW && !target->InUse();
  const int64_t room = target->Type() == BUFFER_WRAP ? target->GetSize() : target->BytesLeft();
  if (!grows && room < size) {
    DebugConsole().Output("WARNING: Game save failed, buffer %d is too small\n", index);
    return false;
  }
  if (target->WriteBlock(image->Data(), 1, size) != size) {
    DebugConsole().Output("WARNING: Game save failed, buffer %d is too small\n", index);
    return false;
  }
  GameSave_DebuggerTag("Save game");
  return true;
}

}  // namespace kv
