// Connects the world model's game-control built-ins to the runner: the
// sleep, the game-speed timer, the window and clipboard, the time-line
// stage and the queued game load of the frame loop, and the two built-in
// families (Function_Game, Function_Misc). Runner_InstallServices calls it.
#pragma once

namespace kv {

void Runner_InstallControl();

}  // namespace kv
