#include "engine/runner/startup/store_wiring.h"

#include "engine/objects/type_conversions.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/startup/runner_process.h"
#include "engine/runner/startup/startup_services.h"
#include "engine/runner/stubs/platform_stubs.h"
#include "engine/services/store/store_builtins.h"
#include "engine/services/store/store_startup.h"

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

}  // namespace kv
