// The routines of the runner's own built-ins (registered in their fixed
// order by RunnerBuiltins_Register). Each has the built-in shape; the names
// that begin with Tarnwick_ share the routine of their plain name.
#pragma once
#include "engine/core/builtin_function.h"

#define KV_RUNNER_BUILTIN(name) \
  void name(RValue& result, [[maybe_unused]] CInstance* self, [[maybe_unused]] CInstance* other, \
            [[maybe_unused]] int argc, [[maybe_unused]] RValue* args)

namespace kv {

// virtual keys (virtual_key_builtins.cpp)
KV_RUNNER_BUILTIN(F_VirtualKeyAdd);
KV_RUNNER_BUILTIN(F_VirtualKeyDelete);
KV_RUNNER_BUILTIN(F_VirtualKeyShow);
KV_RUNNER_BUILTIN(F_VirtualKeyHide);

// web addresses (url_builtins.cpp)
KV_RUNNER_BUILTIN(F_UrlOpen);
KV_RUNNER_BUILTIN(F_UrlOpenExt);
KV_RUNNER_BUILTIN(F_UrlOpenFull);
KV_RUNNER_BUILTIN(F_UrlGetDomain);

// system information (system_builtins.cpp)
KV_RUNNER_BUILTIN(F_GetTimer);
KV_RUNNER_BUILTIN(F_OsGetConfig);
KV_RUNNER_BUILTIN(F_OsGetInfo);
KV_RUNNER_BUILTIN(F_OsGetLanguage);
KV_RUNNER_BUILTIN(F_OsGetRegion);
KV_RUNNER_BUILTIN(F_CodeIsCompiled);
KV_RUNNER_BUILTIN(F_OsIsPaused);
KV_RUNNER_BUILTIN(F_WindowHasFocus);
KV_RUNNER_BUILTIN(F_OsIsNetworkConnected);

// display, GUI and device mouse (display_settings.cpp)
KV_RUNNER_BUILTIN(F_DisplayGetDpiX);
KV_RUNNER_BUILTIN(F_DisplayGetDpiY);
KV_RUNNER_BUILTIN(F_DisplaySetGuiSize);
KV_RUNNER_BUILTIN(F_DisplayGetGuiWidth);
KV_RUNNER_BUILTIN(F_DisplayGetGuiHeight);
KV_RUNNER_BUILTIN(F_DisplaySetGuiMaximise);
KV_RUNNER_BUILTIN(F_DeviceMouseCheckButton);
KV_RUNNER_BUILTIN(F_DeviceMouseCheckButtonPressed);
KV_RUNNER_BUILTIN(F_DeviceMouseCheckButtonReleased);
KV_RUNNER_BUILTIN(F_DeviceMouseX);
KV_RUNNER_BUILTIN(F_DeviceMouseY);
KV_RUNNER_BUILTIN(F_DeviceMouseRawX);
KV_RUNNER_BUILTIN(F_DeviceMouseRawY);
KV_RUNNER_BUILTIN(F_DeviceMouseXToGui);
KV_RUNNER_BUILTIN(F_DeviceMouseYToGui);

// encoding and hashing (hash_builtins.cpp)
KV_RUNNER_BUILTIN(F_Base64Encode);
KV_RUNNER_BUILTIN(F_Base64Decode);
KV_RUNNER_BUILTIN(F_Md5StringUnicode);
KV_RUNNER_BUILTIN(F_Md5StringUtf8);
KV_RUNNER_BUILTIN(F_Md5File);
KV_RUNNER_BUILTIN(F_Sha1StringUnicode);
KV_RUNNER_BUILTIN(F_Sha1StringUtf8);
KV_RUNNER_BUILTIN(F_Sha1File);

// application surface and runner (display_settings.cpp, player_builtins.cpp)
KV_RUNNER_BUILTIN(F_QvsReleaseMode);
KV_RUNNER_BUILTIN(F_ApplicationSurfaceDrawEnable);
KV_RUNNER_BUILTIN(F_ApplicationGetPosition);
KV_RUNNER_BUILTIN(F_ApplicationSurfaceEnable);
KV_RUNNER_BUILTIN(F_ApplicationSurfaceIsEnabled);
KV_RUNNER_BUILTIN(F_TwgPlayerRun);
KV_RUNNER_BUILTIN(F_TwgPlayerRestarted);
KV_RUNNER_BUILTIN(F_TwgPlayerLaunchArgs);

}  // namespace kv
