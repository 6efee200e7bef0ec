// The routines of the runner's own built-ins (registered in their fixed
// order by RunnerBuiltins_Register). Each has the built-in shape; the names
// that begin with Tarnwick_ share the routine of their plain name.
#pragma once
#include "engine/core/builtin_function.h"

namespace kv {

// virtual keys (virtual_key_builtins.cpp)
KV_BUILTIN(F_VirtualKeyAdd);
KV_BUILTIN(F_VirtualKeyDelete);
KV_BUILTIN(F_VirtualKeyShow);
KV_BUILTIN(F_VirtualKeyHide);

// web addresses (url_builtins.cpp)
KV_BUILTIN(F_UrlOpen);
KV_BUILTIN(F_UrlOpenExt);
KV_BUILTIN(F_UrlOpenFull);
KV_BUILTIN(F_UrlGetDomain);

// system information (system_builtins.cpp)
KV_BUILTIN(F_GetTimer);
KV_BUILTIN(F_OsGetConfig);
KV_BUILTIN(F_OsGetInfo);
KV_BUILTIN(F_OsGetLanguage);
KV_BUILTIN(F_OsGetRegion);
KV_BUILTIN(F_CodeIsCompiled);
KV_BUILTIN(F_OsIsPaused);
KV_BUILTIN(F_WindowHasFocus);
KV_BUILTIN(F_OsIsNetworkConnected);

// display, GUI and device mouse (display_settings.cpp)
KV_BUILTIN(F_DisplayGetDpiX);
KV_BUILTIN(F_DisplayGetDpiY);
KV_BUILTIN(F_DisplaySetGuiSize);
KV_BUILTIN(F_DisplayGetGuiWidth);
KV_BUILTIN(F_DisplayGetGuiHeight);
KV_BUILTIN(F_DisplaySetGuiMaximise);
KV_BUILTIN(F_DeviceMouseCheckButton);
KV_BUILTIN(F_DeviceMouseCheckButtonPressed);
KV_BUILTIN(F_DeviceMouseCheckButtonReleased);
KV_BUILTIN(F_DeviceMouseX);
KV_BUILTIN(F_DeviceMouseY);
KV_BUILTIN(F_DeviceMouseRawX);
KV_BUILTIN(F_DeviceMouseRawY);
KV_BUILTIN(F_DeviceMouseXToGui);
KV_BUILTIN(F_DeviceMouseYToGui);

// encoding and hashing (hash_builtins.cpp)
KV_BUILTIN(F_Base64Encode);
KV_BUILTIN(F_Base64Decode);
KV_BUILTIN(F_Md5StringUnicode);
KV_BUILTIN(F_Md5StringUtf8);
KV_BUILTIN(F_Md5File);
KV_BUILTIN(F_Sha1StringUnicode);
KV_BUILTIN(F_Sha1StringUtf8);
KV_BUILTIN(F_Sha1File);

// application surface and runner (display_settings.cpp, player_builtins.cpp)
KV_BUILTIN(F_QvsReleaseMode);
KV_BUILTIN(F_ApplicationSurfaceDrawEnable);
KV_BUILTIN(F_ApplicationGetPosition);
KV_BUILTIN(F_ApplicationSurfaceEnable);
KV_BUILTIN(F_ApplicationSurfaceIsEnabled);
KV_BUILTIN(F_TwgPlayerRun);
KV_BUILTIN(F_TwgPlayerRestarted);
KV_BUILTIN(F_TwgPlayerLaunchArgs);

}  // namespace kv
