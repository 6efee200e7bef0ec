// room_goto, room_goto_previous, room_goto_next, room_restart,
// room_previous, room_next.
#include "engine/world/room_builtins.h"

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/world/game_builtins.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"

namespace kv {

KV_BUILTIN(F_RoomGoto) { Room_Goto(ArgToInt32(args, 0)); }
KV_BUILTIN(F_RoomGotoPrevious) { Room_GotoPrevious(); }
KV_BUILTIN(F_RoomGotoNext) { Room_GotoNextCurrent(); }
KV_BUILTIN(F_RoomRestart) { Room_Restart(); }

KV_BUILTIN(F_RoomPrevious) {
  const int room = ArgToInt32(args, 0);
  Result_Real(result, Room_Exists(room) ? Room_Previous(room) : -1);
}

KV_BUILTIN(F_RoomNext) {
  const int room = ArgToInt32(args, 0);
  Result_Real(result, Room_Exists(room) ? Room_Next(room) : -1);
}

void Room_GotoNextCurrent() { Room_GotoNext(); }

}  // namespace kv
