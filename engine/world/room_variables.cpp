// The room variables: room, room_first, room_last and the current room's
// size, caption and persistence.
#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

bool Get_room(CInstance*, int, RValue* out) { return Var_PutNumber(out, World_CurrentRoomIndex()); }
bool Set_room(CInstance*, int, RValue* v) {
  Room_Goto(Var_Rounded(v));
  return true;
}
bool Get_room_first(CInstance*, int, RValue* out) { return Var_PutNumber(out, Room_First()); }
bool Get_room_last(CInstance*, int, RValue* out) { return Var_PutNumber(out, Room_Last()); }

// Undefined without a current room.
template <typename F>
bool WithRoom(RValue* out, F f) {
  CRoom* r = World_CurrentRoom();
  if (!r) return Var_PutUndefined(out);
  return f(*r);
}

bool Get_room_width(CInstance*, int, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return Var_PutNumber(out, r.width); });
}
bool Set_room_width(CInstance*, int, RValue* v) {
  if (CRoom* r = World_CurrentRoom()) Room_SetSideFromScript(r->width, Var_Rounded(v), "room_width");
  return World_CurrentRoom() != nullptr;
}
bool Get_room_height(CInstance*, int, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return Var_PutNumber(out, r.height); });
}
bool Set_room_height(CInstance*, int, RValue* v) {
  if (CRoom* r = World_CurrentRoom()) Room_SetSideFromScript(r->height, Var_Rounded(v), "room_height");
  return World_CurrentRoom() != nullptr;
}
bool Get_room_caption(CInstance*, int, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return Var_PutText(out, r.caption); });
}
bool Set_room_caption(CInstance*, int, RValue* v) {
  CRoom* r = World_CurrentRoom();
  if (!r) return false;
  r->caption = KindOf(v) == KIND_STRING && StringValueText(v) ? StringValueText(v) : "";
  return true;
}
bool Get_room_persistent(CInstance*, int, RValue* out) {
  return WithRoom(out, [&](CRoom& r) { return Var_PutNumber(out, r.persistent); });
}
bool Set_room_persistent(CInstance*, int, RValue* v) {
  CRoom* r = World_CurrentRoom();
  if (!r) return false;
  r->persistent = Var_Flag(v);
  return true;
}

const BuiltinVariableRow kRows[] = {
    {"room", Get_room, Set_room},
    {"room_first", Get_room_first, nullptr},
    {"room_last", Get_room_last, nullptr},
    {"room_width", Get_room_width, Set_room_width},
    {"room_height", Get_room_height, Set_room_height},
    {"room_caption", Get_room_caption, Set_room_caption},
    {"room_persistent", Get_room_persistent, Set_room_persistent},
};

}  // namespace

int RoomVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv
