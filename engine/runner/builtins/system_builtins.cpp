// System information built-ins: timer, configuration, machine and adapter
// map, language and region, focus, pause event and network.
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "engine/core/args.h"
#include "engine/core/builtin_result.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/graphics/gr_device.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/base/os/locale_info.h"
#include "engine/base/os/system_info.h"
#include "engine/runner/builtins/pause_event.h"
#include "engine/runner/builtins/runner_builtin_routines.h"
#include "engine/runner/builtins/runner_builtins.h"
#include "engine/runner/loop/timing.h"
#include "platform/window/main_window.h"

namespace kv {

int32_t Platform_AdapterInfoMap() {
  DsMutexLock lock;
  const int32_t map = DsMap_Create();
  const std::vector<GR_AdapterRecord>& adapters = GR_State().adapters;
  char key[64];
  for (size_t i = 0; i < adapters.size(); ++i) {
    const GR_AdapterRecord& a = adapters[i];
    const int n = static_cast<int>(i);
    std::snprintf(key, sizeof key, "video_adapter_%d_name", n);
    DsMap_AddString(map, key, a.description.c_str());
    std::snprintf(key, sizeof key, "video_adapter_%d_device_name", n);
    DsMap_AddString(map, key, a.deviceName.c_str());
    // The driver's version and the device's identifier are not reported by
    // the display layer here: zero and the nil identifier.
    std::snprintf(key, sizeof key, "video_adapter_%d_driver_version_high", n);
    DsMap_AddReal(map, key, 0.0);
    std::snprintf(key, sizeof key, "video_adapter_%d_driver_version_low", n);
    DsMap_AddReal(map, key, 0.0);
    std::snprintf(key, sizeof key, "video_adapter_%d_device_identifier", n);
    DsMap_AddString(map, key, "{00000000-0000-0000-0000-000000000000}");
  }
  return map;
}

KV_BUILTIN(F_GetTimer) { Result_Real(result, static_cast<double>(Timing_Microseconds())); }

KV_BUILTIN(F_OsGetConfig) { Result_String(result, Loader().header.configName.c_str()); }

KV_BUILTIN(F_OsGetInfo) {
  const int32_t map = Platform_AdapterInfoMap();
  std::string id = GetMachineGuid();
  if (id.size() > 2047) id.resize(2047);
  DsMap_AddString(map, "udid", id.c_str());
  Result_Real(result, map);
}

KV_BUILTIN(F_OsGetLanguage) { Result_String(result, Platform_LanguageCode().c_str()); }
KV_BUILTIN(F_OsGetRegion) { Result_String(result, Platform_RegionCode().c_str()); }

// The game's code is compiled into the runner.
KV_BUILTIN(F_CodeIsCompiled) { Result_Real(result, 1.0); }

KV_BUILTIN(F_OsIsPaused) { Result_Flag(result, PauseEvent_Paused()); }

KV_BUILTIN(F_WindowHasFocus) {
  SDL_Window* window = window::MainWindowHandle();
  Result_Flag(result, window != nullptr && SDL_GetKeyboardFocus() == window);
}

KV_BUILTIN(F_OsIsNetworkConnected) { Result_Flag(result, Platform_IsNetworkConnected()); }

}  // namespace kv
