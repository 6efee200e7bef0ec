#include "engine/runner/runner_reset.h"

#include "engine/runner/actions/action_builtins.h"
#include "engine/runner/actions/action_routines.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/extension_packages.h"
#include "engine/runner/archive/game_options.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/archive/runner_ini.h"
#include "engine/runner/builtins/display_settings.h"
#include "engine/runner/builtins/pause_event.h"
#include "engine/runner/builtins/runner_builtins.h"
#include "engine/runner/builtins/window_builtins.h"
#include "engine/runner/commands/game_save.h"
#include "engine/runner/commands/game_values.h"
#include "engine/runner/debugger/debug_link.h"
#include "engine/runner/loop/frame_timer.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/loop/timing.h"
#include "engine/runner/native/native_library.h"
#include "engine/runner/overlay/debug_overlay.h"
#include "engine/runner/profiler/profiler.h"
#include "engine/runner/startup/compiled_game.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/script_object_wiring.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/runner/startup/usage_report.h"
#include "engine/runner/startup/vm_wiring.h"
#include "platform/dialog/dialog_form.h"
#include "platform/window/main_window.h"
#include "platform/window/window_services.h"

namespace kv {

void Runner_ResetState() {
  // The debugger's server and client go before anything they could read.
  Debugger_Shutdown();
  // The game's data goes first, while every hook its records call is set.
  Runner_FreeGameData();
  Loader() = LoaderState{};
  Loop_Reset();  // also the plain live rooms and the pending room code
  GameSave_ClearPendingLoad();
  DLL_Reset();
  Extension_FreeAll();
  Extension_SetLibraryHooks(ExtensionLibraryHooks{});
  BuiltinFamilies_Clear();
  CompiledGame_Uninstall();
  Profiler_Shutdown();
  Runner_StopScriptObjects();
  Runner_ForgetInterpreterArchive();
  RunnerBuiltins_ResetState();

  FrameTimer() = FrameTimerState{};
  Timing_Reset();
  Options() = GameOptions{};
  Languages() = LanguageTables{};
  RunnerIniState() = RunnerIniSettings{};
  Game_Values() = GameValues{};
  DisplaySettings_Reset();
  Display_TimingMethod() = 0;
  PauseEvent_Reset();
  DebugOverlay_Reset();
  FpsStats_Reset();
  UsageReport_Reset();
  Action_VideoFullScreen() = false;
  Action_ParticleState() = ActionParticleState{};
  NativeLibrary_Settings() = NativeLibrarySettings{};
  NativeLibrary_SetLoader(nullptr);
  RunnerProcess_ResetRun();

  Startup_Services() = StartupServices{};
  Loop_Services() = LoopServices{};
  GameSave_Services() = GameSaveServices{};
  RunnerBuiltins_DisplayHooks() = RunnerDisplayHooks{};
  DebugOverlay_Hooks() = DebugOverlayHooks{};
  Profiler_Services() = ProfilerServices{};
  Loop_SetMessagePump(nullptr);
  Loop_SetExitHandler(nullptr);
  // What the wiring gave the platform's window.
  window::Window_LinkDevice(window::WindowDeviceLink{});
  window::Window_SetRunStateReader(nullptr);
  window::Window_BindChangeCountdown(nullptr);
  dialogs::Forms_SetFontSource(nullptr);
}

}  // namespace kv
