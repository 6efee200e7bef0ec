// The runner layer's state at process start (see engine/core/core_reset.h).
//
// Runner_ResetState frees the loaded game's data (objects, rooms, scripts,
// time lines, paths, sprites, backgrounds, fonts, extensions, archive sound
// and graphics records, code) and the loader state; forgets the built-in
// families, the compiled game's installation and overrides, loaded native
// libraries, the pending game load, the plain live rooms; puts the loop
// state, frame timer, timing clock, game options, languages, options.ini,
// game values, display and GUI settings, pause state, debug overlay and
// profiler back to their start values and clears every hook and service
// table of the layer (start-up, loop, game save, display, debug overlay,
// profiler, message pump, exit handler, and the device link, run-state
// reader and change countdown it gave the platform's window).
//
// Deliberately kept:
// - the compiled game's registered tables and functions: the program
//   registers them before the engine starts (tests that register their
//   own tables clear them with CompiledGame_Clear);
// - the process record's carry-over group (RunnerProcess(): the next
//   command line, restart request, pending game change, carried state,
//   exit code, first-run mark), which takes one run into the next;
// - the previous hooks the start-up wiring chains to and the profiler
//   markers' wrapped entries: unreachable once the hook tables are empty
//   and overwritten by the next Runner_InstallServices;
// - the per-frame scratch of the wiring (instance preparation, profiler
//   drawing sections, debug drawing's saved state), the archive reader's
//   per-thread budget and chunk name (set and restored around each read),
//   the platform stub table and the audio overlay painter (constant), the
//   script callback lock.
//
// The runner depends on every layer, so its tests reset with Engine_Reset
// (engine/runner/startup/engine_reset.h).
#pragma once

namespace kv {

void Runner_ResetState();

}  // namespace kv
