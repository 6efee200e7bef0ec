// The game-control built-ins and their registration.
#include "engine/world/game_builtins.h"

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/world/room_builtins.h"
#include "engine/world/world_state.h"

namespace kv {

// Shape tests (game_builtins_shapes.cpp).
KV_BUILTIN(F_PointInRectangle);
KV_BUILTIN(F_PointInCircle);
KV_BUILTIN(F_PointInTriangle);
KV_BUILTIN(F_RectangleInRectangle);
KV_BUILTIN(F_RectangleInCircle);
KV_BUILTIN(F_RectangleInTriangle);

namespace {

constexpr int kRoomCodeEndGame = -100;
constexpr int kRoomCodeRestart = -200;

KV_BUILTIN(F_GameEnd) { Game_End(); }
KV_BUILTIN(F_GameRestart) { Game_Restart(); }
KV_BUILTIN(F_GameSave) {
  if (auto save = World_ControlServices().gameSave) save(ArgToString(args, 0));
}
KV_BUILTIN(F_GameLoad) {
  if (auto load = World_ControlServices().gameLoad) load(ArgToString(args, 0));
}
KV_BUILTIN(F_GameSaveBuffer) {
  if (auto save = World_ControlServices().gameSaveBuffer) save(ArgToInt32(args, 0));
}
KV_BUILTIN(F_GameLoadBuffer) {
  if (auto load = World_ControlServices().gameLoadBuffer) load(ArgToInt32(args, 0));
}

// Transitions between rooms do not exist in this runner.
KV_BUILTIN(F_TransitionDefine) { Result_Real(result, -1); }
KV_BUILTIN(F_TransitionExists) { Result_Real(result, -1); }

KV_BUILTIN(F_Sleep) {
  const int64_t milliseconds = ArgToInt32(args, 0);
  if (auto sleep = World_ControlServices().sleepMicroseconds) sleep(milliseconds * 1000);
}

}  // namespace

ControlServices& World_ControlServices() {
  static ControlServices services;
  return services;
}

void Game_End() { World_NewRoomCode() = kRoomCodeEndGame; }

void Game_Restart() {
  World_NewRoomCode() = kRoomCodeRestart;
  const ControlServices& c = World_ControlServices();
  if (World_Modes().layerEra && c.debugByteZero && c.debugByteZero() && c.addDebuggerTag) {
    c.addDebuggerTag(2, "Game restarted");
  }
}

void Function_Game_Register() {
  static constexpr BuiltinRow kGameBuiltins[] = {
      {"room_goto", F_RoomGoto, 1, 0},
      {"room_goto_previous", F_RoomGotoPrevious, 0, 0},
      {"room_goto_next", F_RoomGotoNext, 0, 0},
      {"room_restart", F_RoomRestart, 0, 0},
      {"room_previous", F_RoomPrevious, 1, 0},
      {"room_next", F_RoomNext, 1, 0},
      {"game_end", F_GameEnd, 0, 0},
      {"game_restart", F_GameRestart, 0, 0},
      {"game_save", F_GameSave, 1, 0},
      {"game_load", F_GameLoad, 1, 0},
      {"game_save_buffer", F_GameSaveBuffer, 1, 0},
      {"game_load_buffer", F_GameLoadBuffer, 1, 0},
      {"transition_define", F_TransitionDefine, 2, 0},
      {"transition_exists", F_TransitionExists, 1, 0},
      {"sleep", F_Sleep, 1, 0},
      {"point_in_rectangle", F_PointInRectangle, 6, 0},
      {"point_in_circle", F_PointInCircle, 5, 0},
      {"point_in_triangle", F_PointInTriangle, 8, 0},
      {"rectangle_in_rectangle", F_RectangleInRectangle, 8, 0},
      {"rectangle_in_circle", F_RectangleInCircle, 7, 0},
      {"rectangle_in_triangle", F_RectangleInTriangle, 10, 0},
  };
  RegisterBuiltinRows(kGameBuiltins);
}

}  // namespace kv
