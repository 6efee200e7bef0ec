#include "engine/services/store/store_startup.h"

#include <cstdio>
#include <string>

#include "engine/base/atomic_write.h"
#include "engine/services/store/store_calls.h"
#include "engine/services/store/store_cloud.h"
#include "engine/services/store/store_leaderboards.h"
#include "engine/services/store/store_overlay.h"
#include "engine/services/store/store_stats.h"
#include "engine/services/store/store_workshop.h"

namespace kv {

namespace {

struct StoreState {
  StoreClient* client = nullptr;
  tagIConsole* console = nullptr;
  bool initialised = false;
  bool initFailed = false;
  bool libraryLoaded = false;
  const char* errorText = nullptr;
};

StoreState& S() {
  static StoreState s;
  return s;
}

void WarningHook(int, const char* text) {
  if (text != nullptr) Store_Console().Output("%s", text);  // verbatim, never a format
}

bool LoadSteamLib() {
  StoreLoadResult r = Store_Client().Load();
  if (!r.loaded) {
    Store_Console().Output("ERROR: Failed to load steam_api.dll error %d\n", r.systemError);
    S().errorText = "Error loading steam_api.dll";
    return false;
  }
  S().libraryLoaded = true;
  for (const std::string& name : r.missingEntries)
    Store_Console().Output("ERROR: Failed to find function %s error %d\n", name.c_str(), 127);
  if (!r.missingEntries.empty()) {
    S().errorText = "Failed to find steam api functions";
    return false;
  }
  return true;
}

// Runs one start-up step, announced on the console.
void Step(const char* line, void (*step)()) {
  Store_Console().Output("%s", line);
  step();
}

// Hands one notification to the feature that listens for its number.
void Notify(const StoreNotice& n) {
  switch (n.kind) {
    case StoreNotification::StatsReceived:
    case StoreNotification::StatsStored:
    case StoreNotification::AchievementStored:
      Steam_UserStats_Notify(n);
      break;
    case StoreNotification::GameOverlayActivated:
    case StoreNotification::ScreenshotRequested:
      Steam_Overlay_Notify(n);
      break;
    case StoreNotification::PublishedFileSubscribed:
    case StoreNotification::PublishedFileUnsubscribed:
    case StoreNotification::ItemInstalled:
      Steam_UGC_Notify(n);
      break;
    default:
      break;
  }
}

// The features' shutdown steps, in order.
void ShutdownSteps() {
  Steam_UserStats_Shutdown();
  Steam_RemoteStorage_Shutdown();
  Steam_Screenshots_Shutdown();
  Steam_Friends_Shutdown();
  Steam_UGC_Shutdown();
  Store_ForgetResults();
}

bool SteamInitSteps() {
  tagIConsole& con = Store_Console();
  StoreClient& client = Store_Client();
  con.Output("Steam - SteamAPI_InitSafe\n");
  if (!client.InitSafe()) {
    con.Output("SteamAPI_InitSafe() failed\n");
    S().errorText = "Steam must be running to play this game (SteamAPI_InitSafe() failed)";
    return false;
  }
  if (!client.LookUpInterfaces()) {
    S().errorText = "Failed to get steam interfaces";
    return false;
  }
  con.Output("Steam - SteamClient()->SetWarningMessageHook()\n");
  client.SetWarningHook(&WarningHook);
  Step("Steam - Steam_UserStats_Init()\n", Steam_UserStats_Init);
  Step("Steam - Steam_RemoteStorage_Init()\n", Steam_RemoteStorage_Init);
  Step("Steam - Steam_Screenshots_Init()\n", Steam_Screenshots_Init);
  Step("Steam - Steam_Friends_Init()\n", Steam_Friends_Init);
  Step("Steam - Steam_UGC_Init()\n", Steam_UGC_Init);
  S().initialised = true;
  con.Output("g_bSteamInitialised being set to true");
  return true;
}

void FreeLibrary() {
  if (S().libraryLoaded) Store_Client().Unload();
  S().libraryLoaded = false;
}

}  // namespace

void Store_SetClient(StoreClient* client) { S().client = client; }
StoreClient& Store_Client() { return S().client != nullptr ? *S().client : AbsentStoreClient(); }
void Store_SetConsole(tagIConsole* console) { S().console = console; }
tagIConsole& Store_Console() { return S().console != nullptr ? *S().console : DebugConsole(); }

bool Steam_Initialised() { return S().initialised; }
bool Steam_InitFailed() { return S().initFailed; }
const char* Steam_ErrorText() { return S().errorText; }

void Steam_Init(uint32_t appId, const std::string& programDirectory) {
  tagIConsole& con = Store_Console();
  if (S().initialised || S().initFailed) {
    con.Output("Steam already initialised\n");
    return;
  }
  if (appId == 0) return;

  char path[1024];
  std::snprintf(path, sizeof path, "%s/steam_appid.txt", programDirectory.c_str());
  con.Output("steamfile:%s\n", path);
  // Replaced whole: a crash never leaves the store a half-written id.
  const std::string id = std::to_string(static_cast<int>(appId));
  if (!AtomicWriteFile(path, id.data(), id.size())) con.Output("Failed to open %s\n", path);

  con.Output("Steam_Init\n");
  bool loaded = LoadSteamLib();
  if (loaded) {
    bool started = SteamInitSteps();
    con.Output("Steam_Init\n");
    if (started) {
      con.Output("LoadSteamLib and _steamInit both ok\n");
      return;
    }
  } else {
    con.Output("Failed LoadSteamLib() call: %s\n", S().errorText != nullptr ? S().errorText : "");
  }
  S().initFailed = true;
  if (S().errorText != nullptr) {
    con.Output("SteamInit failed: %s\n", S().errorText);
  } else {
    con.Output("SteamInit failed with no msg\n");
  }
  FreeLibrary();
}

void Steam_Update() {
  if (!S().initialised) return;
  for (const StoreNotice& n : Store_Client().RunCallbacks()) {
    if (n.call != 0) {
      Store_DeliverResult(n);  // a result nobody waits for is dropped
    } else {
      Notify(n);
    }
  }
  Steam_UserStats_StorePending();
}

void Steam_Shutdown() {
  if (!S().initialised) return;
  Store_Console().Output("Steam_Shutdown\n");
  ShutdownSteps();
  Store_Client().Shutdown();
  S().initialised = false;
  FreeLibrary();
}

void Steam_ResetState() {
  if (S().initialised) ShutdownSteps();
  Store_ForgetResults();
  Steam_Leaderboards_ResetState();
  S().initialised = false;
  S().initFailed = false;
  S().libraryLoaded = false;
  S().errorText = nullptr;
}

}  // namespace kv
