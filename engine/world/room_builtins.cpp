// room_goto, room_goto_previous, room_goto_next, room_restart,
// room_previous, room_next.
#include "engine/world/room_builtins.h"

#include "engine/core/args.h"
#include "engine/world/game_builtins.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"

namespace kv {

void F_RoomGoto(RValue&, CInstance*, CInstance*, int, RValue* args) { Room_Goto(ArgToInt32(args, 0)); }
void F_RoomGotoPrevious(RValue&, CInstance*, CInstance*, int, RValue*) { Room_GotoPrevious(); }
void F_RoomGotoNext(RValue&, CInstance*, CInstance*, int, RValue*) { Room_GotoNextCurrent(); }
void F_RoomRestart(RValue&, CInstance*, CInstance*, int, RValue*) { Room_Restart(); }

void F_RoomPrevious(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  const int room = ArgToInt32(args, 0);
  MakeReal(&result, Room_Exists(room) ? Room_Previous(room) : -1);
}

void F_RoomNext(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  const int room = ArgToInt32(args, 0);
  MakeReal(&result, Room_Exists(room) ? Room_Next(room) : -1);
}

void Room_GotoNextCurrent() { Room_GotoNext(); }

}  // namespace kv
