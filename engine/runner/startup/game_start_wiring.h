// The runner side of the game's start and end: the per-step render-state
// reset, the extensions' start functions and the start options at every
// game start, what ending all rooms puts back (game end and restart), the
// error form's input clearing and error site.
#pragma once

namespace kv {

void Runner_InstallGameStart();

// What the end of all rooms does after the rooms are gone: when the
// extensions' end functions succeed, the cursor, every sound, the text
// drawing state, the render-state cache, the collision tree and a
// collector pass are put back.
void Runner_EndAllRooms();

}  // namespace kv
