// The runner's own family of built-in functions ("Tarnwick"): platform
// information, GUI coordinates, web addresses, hashing, virtual keys, the
// application surface, the game hand-over, the achievement and cloud names
// and the platform stubs, registered in one fixed order. Also the platform
// constants, the pause event and the per-step and shutdown work of the
// family. Main thread only.
//
//   RunnerBuiltins_Install();   // once, with the runner's other services
//   ...                         // the family registers when the archive's
//                               // header is read (InitFunctionFamilies)
#pragma once
#include <cstdint>

#include "engine/runner/startup/command_line.h"

namespace kv {

// Registers the family's built-ins in their fixed order (the family routine
// that InitFunctionFamilies runs).
void RunnerBuiltins_Register();

// Adds the family to the built-in families and connects the family's
// per-step work, the pause event, the debug overlay's frame bracket and
// timing bars, and the native-library layer of the extension packages.
void RunnerBuiltins_Install();

// Once the archive's header and the save folder are known (after the
// runner's constants): the platform constants, the platform built-in
// variables, the overlay switches and "-ext" from the command line, fresh
// frame statistics, and the achievement cache.
void RunnerBuiltins_GameLoaded(bool majorVersion2, const CommandLineSettings& settings);

// Installs the getters of os_version, browser_width, browser_height and
// fps_real where they are still placeholders.
void RunnerVariables_Register();

// Once per step (DoAStep): the pause event.
void RunnerBuiltins_Step();
// The runner's shutdown: the achievement cache is written and the frame
// statistics reported.
void RunnerBuiltins_Shutdown();
// No game loaded, without the shutdown's writing and reporting (engine
// reset).
void RunnerBuiltins_ResetState();

// The platform constants (os_*, device_*, browser_*, achievement_*, asset_*,
// ds_type_*, fb_login_*, and kbv_* for major version 2 or more; os_psp only
// below 2). Returns the number registered.
int RunnerConstants_Register(bool majorVersion2);

// The queue of script callbacks from platform threads: this runner makes
// none, so the per-step run returns at once.
void ScriptCallbacks_Run();

// A new map of the display adapters ("video_adapter_<i>_name" and its four
// siblings per adapter); returns its handle.
int32_t Platform_AdapterInfoMap();

}  // namespace kv
