// The room-change built-ins (registered by Function_Game_Register). Rooms
// are read as 32-bit integers; room_previous and room_next give reals.
#pragma once

#include "engine/core/builtin_function.h"

namespace kv {

void F_RoomGoto(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_RoomGotoPrevious(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_RoomGotoNext(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_RoomRestart(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// The room before / after the room in the room order; -1 unless the room
// exists and is not the first / last.
void F_RoomPrevious(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_RoomNext(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

}  // namespace kv
