// The store client's overlay, screenshot library and friends data: overlay
// dialogs, web, user and store pages, the overlay's state, screenshots the
// user asks for taken by the game and handed to the library, and persona
// names. Main thread only.
#pragma once
#include <cstdint>
#include <string>

#include "platform/store/store_results.h"

namespace kv {

// Dialog 0..5 (ov_friends .. ov_achievements): 1 when opened, else 0.
double Steam_ActivateOverlay(int32_t dialog);
double Steam_IsOverlayEnabled();
double Steam_IsOverlayActivated();
double Steam_ActivateOverlayBrowser(const char* url);
double Steam_ActivateOverlayUser(const char* dialog, uint64_t user);
double Steam_ActivateOverlayStore(int32_t appId);
std::string Steam_GetPersonaName();
// A request id; when the client knows the name at once, a
// "user_persona_name" store event follows.
double Steam_GetUserPersonaName(uint64_t user);
// 1 once per request of the user (the flag is cleared), else 0.
double Steam_IsScreenshotRequested();
// The screenshot handle, or -1 when the file is not found.
double Steam_SendScreenshot(const char* fileName, int32_t width, int32_t height);

// Start-up and shutdown steps, and the notifications they listen for.
void Steam_Screenshots_Init();
void Steam_Screenshots_Shutdown();
void Steam_Friends_Init();
void Steam_Friends_Shutdown();
void Steam_Overlay_Notify(const StoreNotice& notice);

}  // namespace kv
