#include "engine/runner/startup/store_wiring.h"

#include "engine/objects/type_conversions.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/runner/stubs/platform_stubs.h"
#include "engine/services/async/async_request.h"
#include "engine/services/purchase/iap_builtins.h"
#include "engine/services/purchase/iap_requests.h"
#include "engine/services/store/store_builtins.h"
#include "engine/services/store/store_startup.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/frame_passes.h"
#include "engine/world/object_events.h"

namespace kv {

namespace {

void SteamFamily() {
  InitSteamFunctions(static_cast<uint32_t>(Loader_Header().storeAppId), GetProgramDirectory().c_str());
}

void (*g_writeProfile)() = nullptr;
void ShutdownThenProfile() {
  Steam_Shutdown();
  if (g_writeProfile != nullptr) g_writeProfile();
}

// Every live instance of every object that has the IAP event, objects in the
// list's order, each instance as self and other; instances made during the
// dispatch are left out.
void RunPurchaseEvent() {
  Pass_ForListedInstances(EVENT_OTHER, kAsyncIap,
                          [](CInstance* i) { PerformInstanceEvent(i, i, EVENT_OTHER, kAsyncIap); });
}

}  // namespace

void Runner_InstallStore() {
  InstallScriptNumberConversion();
  BuiltinFamilies_Add("Steam", SteamFamily);
  BuiltinFamilies_Add("Push", InitPushFunctions);
  BuiltinFamilies_Add("Win8", InitWin8Functions);
  Loop_Services().storeCallbacks = Steam_Update;
  StartupServices& s = Startup_Services();
  if (s.writeProfile != ShutdownThenProfile) {
    g_writeProfile = s.writeProfile;
    s.writeProfile = ShutdownThenProfile;
  }
}

void Runner_InstallPurchases() {
  BuiltinFamilies_Add("IAP", InitIAPFunctions);
  IAP_SetEventRunner(RunPurchaseEvent);
}

void Runner_PurchaseEvents() {
  IAP_ProcessEvents();
  PlatformServices_Update();
}

}  // namespace kv
