// The family's registration in its fixed order, its installation into the
// runner, and its per-step and shutdown work.
#include "engine/runner/builtins/runner_builtins.h"

#include "engine/core/builtin_variables.h"
#include "engine/core/console.h"
#include "engine/core/threads.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/base/achievement_builtins.h"
#include "engine/base/achievement_cache.h"
#include "engine/base/input/window_input.h"
#include "engine/base/os/system_info.h"
#include "engine/runner/builtins/display_settings.h"
#include "engine/runner/builtins/pause_event.h"
#include "engine/runner/builtins/runner_builtin_routines.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/native/native_library.h"
#include "engine/runner/overlay/debug_overlay.h"
#include "engine/runner/stubs/platform_stubs.h"

namespace kv {
namespace {

// Guards the queue of script callbacks that platform threads would fill.
Mutex& ScriptCallbackLock() {
  static Mutex lock("comsqvscallbacks");
  return lock;
}

// Set from the game's loading to its shutdown.
bool g_gameLoaded = false;

// The read-only platform variables.
bool GetOsVersion(CInstance*, int, RValue* out) {
  MakeReal(out, Platform_OSVersion());
  return true;
}
bool GetBrowserWidth(CInstance*, int, RValue* out) {
  MakeReal(out, Display_BackBufferWidth());
  return true;
}
bool GetBrowserHeight(CInstance*, int, RValue* out) {
  MakeReal(out, Display_BackBufferHeight());
  return true;
}
bool GetFpsReal(CInstance*, int, RValue* out) {
  MakeReal(out, FpsStats_Get().realFrameRate);
  return true;
}

}  // namespace

void RunnerBuiltins_Register() {
  ScriptCallbackLock();

  // 1. Virtual keys.
  const BuiltinRow kVirtualKeys[] = {
      {"Tarnwick_AddVirtualKey", F_VirtualKeyAdd, 5, 0},
      {"Tarnwick_DeleteVirtualKey", F_VirtualKeyDelete, 1, 0},
      {"Tarnwick_ShowVirtualKey", F_VirtualKeyShow, 1, 0},
      {"Tarnwick_HideVirtualKey", F_VirtualKeyHide, 1, 0},
      {"virtual_key_add", F_VirtualKeyAdd, 5, 0},
      {"virtual_key_delete", F_VirtualKeyDelete, 1, 0},
      {"virtual_key_show", F_VirtualKeyShow, 1, 0},
      {"virtual_key_hide", F_VirtualKeyHide, 1, 0},
  };
  RegisterBuiltinRows(kVirtualKeys);
  // 2. Achievements.
  const BuiltinRow kAchievementLogins[] = {
      PlatformStub_Row("Tarnwick_LoginAchievements"),
      PlatformStub_Row("Tarnwick_LogoutAchievements"),
  };
  RegisterBuiltinRows(kAchievementLogins);
  RegisterBuiltinRows(AchievementBuiltins_Rows());
  const BuiltinRow kAchievementStubs[] = {
      PlatformStub_Row("achievement_login"),
      PlatformStub_Row("achievement_logout"),
      PlatformStub_Row("achievement_reset"),
      PlatformStub_Row("achievement_show_achievements"),
      PlatformStub_Row("achievement_show"),
      PlatformStub_Row("achievement_show_leaderboards"),
      PlatformStub_Row("achievement_load_friends"),
      PlatformStub_Row("achievement_load_leaderboard"),
      PlatformStub_Row("achievement_get_pic"),
      PlatformStub_Row("achievement_get_info"),
      PlatformStub_Row("achievement_load_progress"),
      PlatformStub_Row("achievement_send_challenge"),
      PlatformStub_Row("achievement_get_challenges"),
      PlatformStub_Row("achievement_show_challenge_notifications"),
  };
  RegisterBuiltinRows(kAchievementStubs);
  // 3. Cloud and web addresses.
  RegisterBuiltinRows(CloudBuiltins_Rows());
  const BuiltinRow kWebAddresses[] = {
      {"Tarnwick_OpenURL", F_UrlOpen, 1, 0},
      {"Tarnwick_OpenURL_ext", F_UrlOpenExt, 2, 0},
      {"Tarnwick_OpenURL_full", F_UrlOpenFull, 3, 0},
      {"url_open", F_UrlOpen, 1, 0},
      {"url_open_ext", F_UrlOpenExt, 2, 0},
      {"url_open_full", F_UrlOpenFull, 3, 0},
      {"url_get_domain", F_UrlGetDomain, 1, 0},
  };
  RegisterBuiltinRows(kWebAddresses);
  // 4. Advertising, clickables and rating.
  PlatformStubs_RegisterFamily(StubFamily::Ads);
  // 5. System information.
  const BuiltinRow kSystemInformation[] = {
      {"Tarnwick_GetTimer", F_GetTimer, 0, 0},
      PlatformStub_Row("Tarnwick_GetPlatform"),
      PlatformStub_Row("Tarnwick_GetDevice"),
      PlatformStub_Row("Tarnwick_GetCPUDetails"),
      {"Tarnwick_GetConfig", F_OsGetConfig, 0, 0},
      {"get_timer", F_GetTimer, 0, 0},
      {"os_get_config", F_OsGetConfig, 0, 0},
      {"os_get_info", F_OsGetInfo, 0, 0},
      {"os_get_language", F_OsGetLanguage, 0, 0},
      {"os_get_region", F_OsGetRegion, 0, 0},
      PlatformStub_Row("os_request_permission"),
      PlatformStub_Row("os_check_permission"),
      {"code_is_compiled", F_CodeIsCompiled, 0, 0},
  };
  RegisterBuiltinRows(kSystemInformation);
  // 6. Display and GUI.
  const BuiltinRow kDisplayAndGui[] = {
      {"display_get_dpi_x", F_DisplayGetDpiX, 0, 0},
      {"display_get_dpi_y", F_DisplayGetDpiY, 0, 0},
      {"display_set_gui_size", F_DisplaySetGuiSize, 2, 0},
      {"display_get_gui_width", F_DisplayGetGuiWidth, 0, 0},
      {"display_get_gui_height", F_DisplayGetGuiHeight, 0, 0},
      {"display_set_gui_maximise", F_DisplaySetGuiMaximise, 2, 0},
      {"display_set_gui_maximize", F_DisplaySetGuiMaximise, 2, 0},
  };
  RegisterBuiltinRows(kDisplayAndGui);
  // 7. The retired online-game service.
  PlatformStubs_RegisterFamily(StubFamily::OnlineGame);
  // 8. Device mouse and sensors.
  const BuiltinRow kDeviceMouseAndSensors[] = {
      {"Tarnwick_MouseCheckButton", F_DeviceMouseCheckButton, 2, 0},
      {"Tarnwick_MouseCheckButtonPressed", F_DeviceMouseCheckButtonPressed, 2, 0},
      {"Tarnwick_MouseCheckButtonReleased", F_DeviceMouseCheckButtonReleased, 2, 0},
      {"Tarnwick_MouseX", F_DeviceMouseX, 1, 0},
      {"Tarnwick_MouseY", F_DeviceMouseY, 1, 0},
      {"Tarnwick_MouseXRaw", F_DeviceMouseRawX, 1, 0},
      {"Tarnwick_MouseYRaw", F_DeviceMouseRawY, 1, 0},
      PlatformStub_Row("Tarnwick_GetTiltX"),
      PlatformStub_Row("Tarnwick_GetTiltY"),
      PlatformStub_Row("Tarnwick_GetTiltZ"),
      PlatformStub_Row("Tarnwick_IsKeypadOpen"),
      {"device_mouse_check_button", F_DeviceMouseCheckButton, 2, 0},
      {"device_mouse_check_button_pressed", F_DeviceMouseCheckButtonPressed, 2, 0},
      {"device_mouse_check_button_released", F_DeviceMouseCheckButtonReleased, 2, 0},
      {"device_mouse_x", F_DeviceMouseX, 1, 0},
      {"device_mouse_y", F_DeviceMouseY, 1, 0},
      {"device_mouse_raw_x", F_DeviceMouseRawX, 1, 0},
      {"device_mouse_raw_y", F_DeviceMouseRawY, 1, 0},
      {"device_mouse_x_to_gui", F_DeviceMouseXToGui, 1, 0},
      {"device_mouse_y_to_gui", F_DeviceMouseYToGui, 1, 0},
      PlatformStub_Row("device_get_tilt_x"),
      PlatformStub_Row("device_get_tilt_y"),
      PlatformStub_Row("device_get_tilt_z"),
      PlatformStub_Row("device_is_keypad_open"),
  };
  RegisterBuiltinRows(kDeviceMouseAndSensors);
  // 9. The social network.
  PlatformStubs_RegisterFamily(StubFamily::Social);
  // 10. Pause, focus, encoding, hashing, network, power and analytics.
  const BuiltinRow kPauseEncodingNetwork[] = {
      {"Tarnwick_OSPauseEvent", F_OsIsPaused, 0, 0},
      {"os_is_paused", F_OsIsPaused, 0, 0},
      {"window_has_focus", F_WindowHasFocus, 0, 0},
      {"base64_encode", F_Base64Encode, 1, 0},
      {"base64_decode", F_Base64Decode, 1, 0},
      {"md5_string_unicode", F_Md5StringUnicode, 1, 0},
      {"md5_string_utf8", F_Md5StringUtf8, 1, 0},
      {"md5_file", F_Md5File, 1, 0},
      {"sha1_string_unicode", F_Sha1StringUnicode, 1, 0},
      {"sha1_string_utf8", F_Sha1StringUtf8, 1, 0},
      {"sha1_file", F_Sha1File, 1, 0},
      {"os_is_network_connected", F_OsIsNetworkConnected, 0, 0},
      PlatformStub_Row("os_powersave_enable"),
      PlatformStub_Row("os_lock_orientation"),
      PlatformStub_Row("analytics_event"),
      PlatformStub_Row("analytics_event_ext"),
  };
  RegisterBuiltinRows(kPauseEncodingNetwork);
  // 11. Phone tiles.
  PlatformStubs_RegisterFamily(StubFamily::Tiles);
  // 12. Application surface, runner and extension stubs.
  const BuiltinRow kApplicationAndRunner[] = {
      {"qvs_release_mode", F_QvsReleaseMode, 1, 1},
      {"application_surface_draw_enable", F_ApplicationSurfaceDrawEnable, 1, 1},
      {"application_get_position", F_ApplicationGetPosition, 0, 0},
      {"application_surface_enable", F_ApplicationSurfaceEnable, 1, 1},
      {"application_surface_is_enabled", F_ApplicationSurfaceIsEnabled, 0, 1},
      {"twg_player_run", F_TwgPlayerRun, 4, 0},
      {"twg_player_restarted", F_TwgPlayerRestarted, 0, 0},
      {"twg_player_launch_args", F_TwgPlayerLaunchArgs, 0, 0},
      PlatformStub_Row("extension_stubfunc_real"),
      PlatformStub_Row("extension_stubfunc_string"),
  };
  RegisterBuiltinRows(kApplicationAndRunner);
  // 13. Console families.
  PlatformStubs_RegisterFamily(StubFamily::Console);
}

void RunnerBuiltins_Install() {
  BuiltinFamilies_Add("Tarnwick", RunnerBuiltins_Register);
  Loop_Services().runnerBuiltinsStep = RunnerBuiltins_Step;
  IO_WindowHooks().pause = PauseEvent_Register;
  DebugOverlay_Install();
  NativeLibrary_InstallExtensionHooks();
}

void RunnerBuiltins_GameLoaded(bool majorVersion2, const CommandLineSettings& settings) {
  RunnerConstants_Register(majorVersion2);
  RunnerVariables_Register();
  DebugOverlay_Flags() = settings.debugFlags & 0xFF;
  NativeLibrary_Settings().callsDisabled = settings.noExternalCalls;
  FpsStats_Reset();
  AchievementCache_Load();
  g_gameLoaded = true;
}

void RunnerVariables_Register() {
  const struct {
    const char* name;
    BuiltinGetter get;
  } getters[] = {{"os_version", GetOsVersion},
                 {"browser_width", GetBrowserWidth},
                 {"browser_height", GetBrowserHeight},
                 {"fps_real", GetFpsReal}};
  for (const auto& g : getters) {
    const int id = BuiltinVariable_Find(g.name);
    if (id >= 0 && BuiltinVariable_IsPlaceholder(id)) BuiltinVariable_SetAccessors(id, g.get, nullptr);
  }
}

void RunnerBuiltins_Step() { PauseEvent_Step(); }

void RunnerBuiltins_Shutdown() {
  if (!g_gameLoaded) return;
  g_gameLoaded = false;
  AchievementCache_Save();
  // The next game (a hand-over) has its own save folder and cache.
  AchievementCache_Get().Clear();
  FpsStats_Report();
}

void RunnerBuiltins_ResetState() { g_gameLoaded = false; }

void ScriptCallbacks_Run() {
  // No platform thread fills a callback queue on this platform: the queue
  // handle stays -1 and there is nothing to run.
  MutexLock lock(ScriptCallbackLock());
}

}  // namespace kv
