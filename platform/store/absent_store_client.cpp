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

  StoreCall FindLeaderboard(const char*) override { return 0; }
  StoreCall FindOrCreateLeaderboard(const char*, int, int) override { return 0; }
  std::string GetLeaderboardName(uint64_t) override { return {}; }
  StoreCall UploadLeaderboardScore(uint64_t, int, int32_t, const int32_t*, int) override { return 0; }
  StoreCall DownloadLeaderboardEntries(uint64_t, int, int, int) override { return 0; }
  bool GetDownloadedLeaderboardEntry(uint64_t, int, LeaderboardEntry*, int32_t*, int) override { return false; }

  std::string GetPersonaName() override { return {}; }
  std::string GetFriendPersonaName(uint64_t) override { return {}; }
  bool RequestUserInformation(uint64_t, bool) override { return false; }
  void ActivateGameOverlay(const char*) override {}
  void ActivateGameOverlayToWebPage(const char*) override {}
  void ActivateGameOverlayToUser(const char*, uint64_t) override {}
  void ActivateGameOverlayToStore(uint32_t, int) override {}
  bool IsOverlayEnabled() override { return false; }
  void HookScreenshots(bool) override {}
  uint32_t AddScreenshotToLibrary(const char*, const char*, int, int) override { return 0; }

  bool IsCloudEnabledForApp() override { return false; }
  bool IsCloudEnabledForAccount() override { return false; }
  bool FilePersisted(const char*) override { return false; }
  bool GetQuota(int32_t*, int32_t*) override { return false; }
  bool FileForget(const char*) override { return false; }
  bool FileWrite(const char*, const void*, int32_t) override { return false; }
  bool SetSyncPlatforms(const char*, uint32_t) override { return false; }
  bool FileExists(const char*) override { return false; }
  int32_t GetFileSize(const char*) override { return 0; }
  int32_t FileRead(const char*, void*, int32_t) override { return 0; }
  bool FileDelete(const char*) override { return false; }
  StoreCall FileShare(const char*) override { return 0; }
  StoreCall PublishWorkshopFile(const char*, const char*, uint32_t, const char*, const char*, int,
                                const std::vector<std::string>&, int) override {
    return 0;
  }
  StoreCall UGCDownloadToLocation(uint64_t, const char*, uint32_t) override { return 0; }

  StoreCall CreateItem(uint32_t, int) override { return 0; }
  uint64_t StartItemUpdate(uint32_t, uint64_t) override { return 0; }
  bool SetItemTitle(uint64_t, const char*) override { return false; }
  bool SetItemDescription(uint64_t, const char*) override { return false; }
  bool SetItemVisibility(uint64_t, int) override { return false; }
  bool SetItemTags(uint64_t, const std::vector<std::string>&) override { return false; }
  bool SetItemContent(uint64_t, const char*) override { return false; }
  bool SetItemPreview(uint64_t, const char*) override { return false; }
  StoreCall SubmitItemUpdate(uint64_t, const char*) override { return 0; }
  int GetItemUpdateProgress(uint64_t, uint64_t*, uint64_t*) override { return 0; }
  StoreCall SubscribeItem(uint64_t) override { return 0; }
  StoreCall UnsubscribeItem(uint64_t) override { return 0; }
  uint32_t GetNumSubscribedItems() override { return 0; }
  uint32_t GetSubscribedItems(uint64_t*, uint32_t) override { return 0; }
  uint32_t GetItemState(uint64_t) override { return 0; }
  bool GetItemInstallInfo(uint64_t, uint64_t*, char*, uint32_t, uint32_t*) override { return false; }
  bool GetItemDownloadInfo(uint64_t, uint64_t*, uint64_t*) override { return false; }

  uint64_t CreateQueryUserUGCRequest(uint32_t, int, int, int, uint32_t, uint32_t, uint32_t) override { return 0; }
  uint64_t CreateQueryAllUGCRequest(int, int, uint32_t, uint32_t, uint32_t) override { return 0; }
  bool SetCloudFileNameFilter(uint64_t, const char*) override { return false; }
  bool SetMatchAnyTag(uint64_t, bool) override { return false; }
  bool SetSearchText(uint64_t, const char*) override { return false; }
  bool SetRankedByTrendDays(uint64_t, uint32_t) override { return false; }
  bool AddRequiredTag(uint64_t, const char*) override { return false; }
  bool AddExcludedTag(uint64_t, const char*) override { return false; }
  bool SetReturnLongDescription(uint64_t, bool) override { return false; }
  bool SetReturnTotalOnly(uint64_t, bool) override { return false; }
  bool SetAllowCachedResponse(uint64_t, uint32_t) override { return false; }
  StoreCall SendQueryUGCRequest(uint64_t) override { return 0; }
  bool GetQueryUGCResult(uint64_t, uint32_t, UgcItemDetails*) override { return false; }
  bool ReleaseQueryUGCRequest(uint64_t) override { return false; }
  StoreCall RequestUGCDetails(uint64_t, uint32_t) override { return 0; }
};

}  // namespace

StoreClient& AbsentStoreClient() {
  static AbsentClient client;
  return client;
}

}  // namespace kv
