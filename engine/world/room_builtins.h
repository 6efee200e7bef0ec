// The room-change built-ins (registered by Function_Game_Register). Rooms
// are read as 32-bit integers; room_previous and room_next give reals.
#pragma once

#include "engine/core/builtin_function.h"

namespace kv {

KV_BUILTIN(F_RoomGoto);
KV_BUILTIN(F_RoomGotoPrevious);
KV_BUILTIN(F_RoomGotoNext);
KV_BUILTIN(F_RoomRestart);
// The room before / after the room in the room order; -1 unless the room
// exists and is not the first / last.
KV_BUILTIN(F_RoomPrevious);
KV_BUILTIN(F_RoomNext);

}  // namespace kv
