#include "engine/services/store/store_startup.h"

#include <cstdio>

#include "engine/services/store/store_stats.h"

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

// Start-up steps of the features this platform has no service for: each is
// announced and does nothing.
void AnnouncedStep(const char* line) { Store_Console().Output("%s", line); }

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
  con.Output("Steam - Steam_UserStats_Init()\n");
  Steam_UserStats_Init();
  AnnouncedStep("Steam - Steam_RemoteStorage_Init()\n");
  AnnouncedStep("Steam - Steam_Screenshots_Init()\n");
  AnnouncedStep("Steam - Steam_Friends_Init()\n");
  AnnouncedStep("Steam - Steam_UGC_Init()\n");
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
  if (FILE* f = std::fopen(path, "wb")) {
    std::fprintf(f, "%d", static_cast<int>(appId));
    std::fclose(f);
  } else {
    con.Output("Failed to open %s\n", path);
  }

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
  for (const StoreNotice& n : Store_Client().RunCallbacks()) Steam_UserStats_Notify(n);
  Steam_UserStats_StorePending();
}

void Steam_Shutdown() {
  if (!S().initialised) return;
  Store_Console().Output("Steam_Shutdown\n");
  Steam_UserStats_Shutdown();
  Store_Client().Shutdown();
  S().initialised = false;
  FreeLibrary();
}

void Steam_ResetState() {
  if (S().initialised) Steam_UserStats_Shutdown();
  S().initialised = false;
  S().initFailed = false;
  S().libraryLoaded = false;
  S().errorText = nullptr;
}

}  // namespace kv
