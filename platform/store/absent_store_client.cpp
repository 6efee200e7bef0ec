// The store client when no client library exists on the machine.
#include "platform/store/store_client.h"

namespace kv {

const char* const kStoreEntryPoints[10] = {
    "SteamAPI_InitSafe",       "SteamClient",           "SteamAPI_RunCallbacks",     "SteamAPI_Shutdown",
    "SteamAPI_GetHSteamUser",  "SteamAPI_GetHSteamPipe", "SteamAPI_RegisterCallback", "SteamAPI_UnregisterCallback",
    "SteamAPI_RegisterCallResult", "SteamAPI_UnregisterCallResult",
};

namespace {

constexpr int kModuleNotFound = 126;

class AbsentClient final : public StoreClient {
 public:
  StoreLoadResult Load() override {
    StoreLoadResult r;
    r.systemError = kModuleNotFound;
    return r;
  }
  void Unload() override {}
  bool InitSafe() override { return false; }
  bool LookUpInterfaces() override { return false; }
  void SetWarningHook(void (*)(int, const char*)) override {}
  std::vector<StoreNotice> RunCallbacks() override { return {}; }
  void Shutdown() override {}
  uint32_t AppId() override { return 0; }
  bool LoggedOn() override { return false; }
  uint64_t UserId() override { return 0; }
  std::string CurrentGameLanguage() override { return {}; }
  std::string AvailableGameLanguages() override { return {}; }
  bool RequestCurrentStats() override { return false; }
  bool SetAchievement(const char*) override { return false; }
  bool ClearAchievement(const char*) override { return false; }
  bool GetAchievement(const char*, bool*) override { return false; }
  bool SetStatInt(const char*, int32_t) override { return false; }
  bool SetStatFloat(const char*, float) override { return false; }
  bool UpdateAvgRateStat(const char*, float, double) override { return false; }
  bool GetStatInt(const char*, int32_t*) override { return false; }
  bool GetStatFloat(const char*, float*) override { return false; }
  bool ResetAllStats(bool) override { return false; }
  bool StoreStats() override { return false; }
};

}  // namespace

StoreClient& AbsentStoreClient() {
  static AbsentClient client;
  return client;
}

}  // namespace kv
