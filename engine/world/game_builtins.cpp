// The game-control built-ins and their registration.
#include "engine/world/game_builtins.h"

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/world/room_builtins.h"
#include "engine/world/world_state.h"

namespace kv {

// Shape tests (game_builtins_shapes.cpp).
void F_PointInRectangle(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_PointInCircle(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_PointInTriangle(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_RectangleInRectangle(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_RectangleInCircle(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_RectangleInTriangle(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

namespace {

constexpr int kRoomCodeEndGame = -100;
constexpr int kRoomCodeRestart = -200;

void F_GameEnd(RValue&, CInstance*, CInstance*, int, RValue*) { Game_End(); }
void F_GameRestart(RValue&, CInstance*, CInstance*, int, RValue*) { Game_Restart(); }
void F_GameSave(RValue&, CInstance*, CInstance*, int, RValue* args) {
  if (auto save = World_ControlServices().gameSave) save(ArgToString(args, 0));
}
void F_GameLoad(RValue&, CInstance*, CInstance*, int, RValue* args) {
  if (auto load = World_ControlServices().gameLoad) load(ArgToString(args, 0));
}
void F_GameSaveBuffer(RValue&, CInstance*, CInstance*, int, RValue* args) {
  if (auto save = World_ControlServices().gameSaveBuffer) save(ArgToInt32(args, 0));
}
void F_GameLoadBuffer(RValue&, CInstance*, CInstance*, int, RValue* args) {
  if (auto load = World_ControlServices().gameLoadBuffer) load(ArgToInt32(args, 0));
}

// Transitions between rooms do not exist in this runner.
void F_TransitionDefine(RValue& result, CInstance*, CInstance*, int, RValue*) { MakeReal(&result, -1); }
void F_TransitionExists(RValue& result, CInstance*, CInstance*, int, RValue*) { MakeReal(&result, -1); }

void F_Sleep(RValue&, CInstance*, CInstance*, int, RValue* args) {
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
    c.addDebuggerTag(1, "Game restarted");
  }
}

void Function_Game_Register() {
  RegisterBuiltin("room_goto", F_RoomGoto, 1, 0);
  RegisterBuiltin("room_goto_previous", F_RoomGotoPrevious, 0, 0);
  RegisterBuiltin("room_goto_next", F_RoomGotoNext, 0, 0);
  RegisterBuiltin("room_restart", F_RoomRestart, 0, 0);
  RegisterBuiltin("room_previous", F_RoomPrevious, 1, 0);
  RegisterBuiltin("room_next", F_RoomNext, 1, 0);
  RegisterBuiltin("game_end", F_GameEnd, 0, 0);
  RegisterBuiltin("game_restart", F_GameRestart, 0, 0);
  RegisterBuiltin("game_save", F_GameSave, 1, 0);
  RegisterBuiltin("game_load", F_GameLoad, 1, 0);
  RegisterBuiltin("game_save_buffer", F_GameSaveBuffer, 1, 0);
  RegisterBuiltin("game_load_buffer", F_GameLoadBuffer, 1, 0);
  RegisterBuiltin("transition_define", F_TransitionDefine, 2, 0);
  RegisterBuiltin("transition_exists", F_TransitionExists, 1, 0);
  RegisterBuiltin("sleep", F_Sleep, 1, 0);
  RegisterBuiltin("point_in_rectangle", F_PointInRectangle, 6, 0);
  RegisterBuiltin("point_in_circle", F_PointInCircle, 5, 0);
  RegisterBuiltin("point_in_triangle", F_PointInTriangle, 8, 0);
  RegisterBuiltin("rectangle_in_rectangle", F_RectangleInRectangle, 8, 0);
  RegisterBuiltin("rectangle_in_circle", F_RectangleInCircle, 7, 0);
  RegisterBuiltin("rectangle_in_triangle", F_RectangleInTriangle, 10, 0);
}

}  // namespace kv
