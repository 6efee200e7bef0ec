// The store client library as the engine sees it. The engine never binds to a
// vendor SDK: it talks to this interface, whose operations carry the names of
// the client's own interfaces (user, friends, utils, user statistics, remote
// storage, screenshots, workshop). Asynchronous operations return a call
// handle (StoreCall, 0 when the call was not made); their results, like the
// client's notifications, come back from RunCallbacks as StoreNotices.
//
// The product uses the "library absent" client (every load fails the way a
// missing library does); tests use FakeStoreClient, which keeps a small store
// of its own, answers as the store would and records the calls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/store_results.h"

namespace kv {

// Outcome of loading the library.
struct StoreLoadResult {
  bool loaded = false;                    // the library itself was found
  int systemError = 0;                    // the system's code when it was not
  std::vector<std::string> missingEntries;  // entry points that did not resolve
  bool ok() const { return loaded && missingEntries.empty(); }
};

// The ten entry points the engine resolves, in resolution order.
extern const char* const kStoreEntryPoints[10];

class StoreClient {
 public:
  virtual ~StoreClient() = default;

  // Library and client life.
  virtual StoreLoadResult Load() = 0;
  virtual void Unload() = 0;
  virtual bool InitSafe() = 0;               // client reachable
  virtual bool LookUpInterfaces() = 0;       // all client interfaces given
  virtual void SetWarningHook(void (*hook)(int severity, const char* text)) = 0;
  virtual std::vector<StoreNotice> RunCallbacks() = 0;  // pending notifications, in order
  virtual void Shutdown() = 0;

  // Utils, user and apps.
  virtual uint32_t AppId() = 0;
  virtual bool LoggedOn() = 0;
  virtual uint64_t UserId() = 0;
  virtual std::string CurrentGameLanguage() = 0;
  virtual std::string AvailableGameLanguages() = 0;

  // User statistics and achievements.
  virtual bool RequestCurrentStats() = 0;
  virtual bool SetAchievement(const char* name) = 0;
  virtual bool ClearAchievement(const char* name) = 0;
  virtual bool GetAchievement(const char* name, bool* unlocked) = 0;
  virtual bool SetStatInt(const char* name, int32_t value) = 0;
  virtual bool SetStatFloat(const char* name, float value) = 0;
  virtual bool UpdateAvgRateStat(const char* name, float count, double period) = 0;
  virtual bool GetStatInt(const char* name, int32_t* value) = 0;
  virtual bool GetStatFloat(const char* name, float* value) = 0;
  virtual bool ResetAllStats(bool achievementsToo) = 0;
  virtual bool StoreStats() = 0;

  // Leaderboards (user statistics). Methods: 1 keep best, 2 force update.
  // Download kinds: 0 global, 1 around the user, 2 friends.
  virtual StoreCall FindLeaderboard(const char* name) = 0;
  virtual StoreCall FindOrCreateLeaderboard(const char* name, int sortMethod, int displayType) = 0;
  virtual std::string GetLeaderboardName(uint64_t leaderboard) = 0;
  virtual StoreCall UploadLeaderboardScore(uint64_t leaderboard, int method, int32_t score, const int32_t* details,
                                           int detailCount) = 0;
  virtual StoreCall DownloadLeaderboardEntries(uint64_t leaderboard, int kind, int rangeStart, int rangeEnd) = 0;
  // Entry `index` of a download; up to maxDetails detail values go to `details`.
  virtual bool GetDownloadedLeaderboardEntry(uint64_t entries, int index, LeaderboardEntry* entry, int32_t* details,
                                             int maxDetails) = 0;

  // Friends, overlay (friends and utils) and screenshots.
  virtual std::string GetPersonaName() = 0;
  virtual std::string GetFriendPersonaName(uint64_t user) = 0;
  // True when the client must fetch the user's data first.
  virtual bool RequestUserInformation(uint64_t user, bool namesOnly) = 0;
  virtual void ActivateGameOverlay(const char* dialog) = 0;
  virtual void ActivateGameOverlayToWebPage(const char* url) = 0;
  virtual void ActivateGameOverlayToUser(const char* dialog, uint64_t user) = 0;
  virtual void ActivateGameOverlayToStore(uint32_t appId, int flag) = 0;
  virtual bool IsOverlayEnabled() = 0;
  virtual void HookScreenshots(bool hook) = 0;
  // The screenshot's handle.
  virtual uint32_t AddScreenshotToLibrary(const char* path, const char* thumbnail, int width, int height) = 0;

  // Remote storage (cloud files).
  virtual bool IsCloudEnabledForApp() = 0;
  virtual bool IsCloudEnabledForAccount() = 0;
  virtual bool FilePersisted(const char* name) = 0;
  virtual bool GetQuota(int32_t* total, int32_t* available) = 0;
  virtual bool FileForget(const char* name) = 0;
  virtual bool FileWrite(const char* name, const void* data, int32_t size) = 0;
  virtual bool SetSyncPlatforms(const char* name, uint32_t platforms) = 0;
  virtual bool FileExists(const char* name) = 0;
  virtual int32_t GetFileSize(const char* name) = 0;
  // The bytes read (at most `size`).
  virtual int32_t FileRead(const char* name, void* data, int32_t size) = 0;
  virtual bool FileDelete(const char* name) = 0;
  virtual StoreCall FileShare(const char* name) = 0;
  virtual StoreCall PublishWorkshopFile(const char* file, const char* preview, uint32_t appId, const char* title,
                                        const char* description, int visibility,
                                        const std::vector<std::string>& tags, int fileType) = 0;
  virtual StoreCall UGCDownloadToLocation(uint64_t content, const char* location, uint32_t priority) = 0;

  // Workshop items.
  virtual StoreCall CreateItem(uint32_t consumerAppId, int fileType) = 0;
  virtual uint64_t StartItemUpdate(uint32_t consumerAppId, uint64_t item) = 0;
  virtual bool SetItemTitle(uint64_t update, const char* title) = 0;
  virtual bool SetItemDescription(uint64_t update, const char* description) = 0;
  virtual bool SetItemVisibility(uint64_t update, int visibility) = 0;
  virtual bool SetItemTags(uint64_t update, const std::vector<std::string>& tags) = 0;
  virtual bool SetItemContent(uint64_t update, const char* folder) = 0;
  virtual bool SetItemPreview(uint64_t update, const char* file) = 0;
  virtual StoreCall SubmitItemUpdate(uint64_t update, const char* note) = 0;
  // The update's status (0..5); the byte counts when the client knows them.
  virtual int GetItemUpdateProgress(uint64_t update, uint64_t* processed, uint64_t* total) = 0;
  virtual StoreCall SubscribeItem(uint64_t item) = 0;
  virtual StoreCall UnsubscribeItem(uint64_t item) = 0;
  virtual uint32_t GetNumSubscribedItems() = 0;
  // Up to `max` ids; the number written.
  virtual uint32_t GetSubscribedItems(uint64_t* items, uint32_t max) = 0;
  // Bits: 2 legacy item (the install path names a file), 4 installed, 8 needs
  // update, 16 downloading, 32 download pending.
  virtual uint32_t GetItemState(uint64_t item) = 0;
  // The folder is written with its terminator into `folder` (cut to fit).
  virtual bool GetItemInstallInfo(uint64_t item, uint64_t* sizeOnDisk, char* folder, uint32_t folderSize,
                                  uint32_t* timeStamp) = 0;
  virtual bool GetItemDownloadInfo(uint64_t item, uint64_t* downloaded, uint64_t* total) = 0;

  // Workshop queries and item details.
  virtual uint64_t CreateQueryUserUGCRequest(uint32_t account, int listType, int matchingType, int sortOrder,
                                             uint32_t creatorAppId, uint32_t consumerAppId, uint32_t page) = 0;
  virtual uint64_t CreateQueryAllUGCRequest(int queryType, int matchingType, uint32_t creatorAppId,
                                            uint32_t consumerAppId, uint32_t page) = 0;
  virtual bool SetCloudFileNameFilter(uint64_t query, const char* name) = 0;
  virtual bool SetMatchAnyTag(uint64_t query, bool any) = 0;
  virtual bool SetSearchText(uint64_t query, const char* text) = 0;
  virtual bool SetRankedByTrendDays(uint64_t query, uint32_t days) = 0;
  virtual bool AddRequiredTag(uint64_t query, const char* tag) = 0;
  virtual bool AddExcludedTag(uint64_t query, const char* tag) = 0;
  virtual bool SetReturnLongDescription(uint64_t query, bool yes) = 0;
  virtual bool SetReturnTotalOnly(uint64_t query, bool yes) = 0;
  virtual bool SetAllowCachedResponse(uint64_t query, uint32_t maxAgeSeconds) = 0;
  virtual StoreCall SendQueryUGCRequest(uint64_t query) = 0;
  virtual bool GetQueryUGCResult(uint64_t query, uint32_t index, UgcItemDetails* details) = 0;
  virtual bool ReleaseQueryUGCRequest(uint64_t query) = 0;
  virtual StoreCall RequestUGCDetails(uint64_t item, uint32_t maxAgeSeconds) = 0;
};

// The client of this platform: the library is absent. Load reports the
// system's "module not found" code (126) and every other operation answers
// false / 0 / empty.
StoreClient& AbsentStoreClient();

}  // namespace kv
