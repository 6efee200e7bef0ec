// One reset of the whole engine: every layer back to the state the process
// had before Runner_InstallServices, highest layer first (runner, vm,
// services, objects, audio, resources, graphics, world, data, base, core),
// then the main window, after the device that drew into it, and the
// platform window's state and services. What each layer resets and
// deliberately keeps is described in its reset header
// (engine/<layer>/<layer>_reset.h).
//
// Each run of the runner starts with it (a game change restarts from the
// start state); tests of the runner and the game start and end with it.
// Real devices (graphics, sound output, window) are closed as the runner's
// shutdown closes them before their state is forgotten.
#pragma once

namespace kv {

void Engine_Reset();

}  // namespace kv
