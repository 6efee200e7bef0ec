// A store client for tests. It keeps a small store of its own (statistics,
// leaderboards, cloud files, workshop items, persona names) and answers as
// the store would: every asynchronous operation returns a new call handle
// and queues its result in `pending`, which the next RunCallbacks delivers
// (and empties). Tests may edit `pending` before that (an I/O failure, a
// lost result) or push notifications of their own. Every call is appended
// to `calls` as one line ("SetAchievement ACH_1").
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/store/store_client.h"

namespace kv {

class FakeStoreClient final : public StoreClient {
 public:
  // --- scripted answers ------------------------------------------------------
  StoreLoadResult loadResult{true, 0, {}};
  bool initSafe = true;
  bool interfaces = true;
  uint32_t appId = 480;
  bool loggedOn = true;
  uint64_t userId = 76561197960287930ull;
  std::string language = "english";
  std::string languages = "english,german";
  bool acceptChanges = true;     // SetAchievement / SetStat / ... answer
  bool acceptStore = true;       // StoreStats answer
  std::map<std::string, bool> achievements;
  std::map<std::string, int32_t> intStats;
  std::map<std::string, float> floatStats;
  std::vector<StoreNotice> pending;  // delivered (and emptied) by RunCallbacks
  bool zeroCalls = false;            // asynchronous operations are not made (handle 0)

  // Friends, overlay, screenshots.
  std::string personaName = "Player One";
  std::map<uint64_t, std::string> personaNames;  // known users
  std::set<uint64_t> unfetchedUsers;             // RequestUserInformation answers true
  std::set<uint64_t> friends;
  bool overlayEnabled = true;
  uint32_t nextScreenshot = 1;

  // Leaderboards. Sort method 1 ascending (lower is better), 2 descending.
  struct Score {
    int32_t score = 0;
    std::vector<int32_t> details;
  };
  struct Board {
    uint64_t handle = 0;
    std::string name;
    int sortMethod = 2;
    int displayType = 1;
    std::map<uint64_t, Score> scores;  // by user
  };
  std::vector<Board> boards;
  Board* FindBoard(const std::string& name);
  Board* BoardOf(uint64_t handle);
  Board& AddBoard(const std::string& name, int sortMethod = 2);

  // Cloud files.
  std::map<std::string, std::string> cloudFiles;
  std::set<std::string> forgotten;  // FileForget'ed, not yet written again
  int32_t quotaTotal = 1 << 20;
  bool cloudForApp = true;
  bool cloudForAccount = true;
  int32_t shareResult = 1;    // result of a share of an existing file
  int32_t publishResult = 1;  // result of PublishWorkshopFile
  std::map<std::string, std::string> downloads;  // UGCDownloadToLocation: location -> file name

  // Workshop items.
  struct Item {
    UgcItemDetails details;
    uint32_t state = 0;  // GetItemState bits
    std::string folder;  // install folder (a file for legacy items)
    uint64_t sizeOnDisk = 0;
    uint64_t downloaded = 0, downloadTotal = 0;
    bool subscribed = false;
  };
  std::map<uint64_t, Item> items;
  Item& AddItem(const std::string& title, const std::string& tags = "");
  bool legalAgreementRequired = false;
  struct Update {
    uint64_t item = 0;
    std::map<std::string, std::string> changes;  // "title", "description", "tags", "content", "preview"
    int visibility = -1;
    int status = 0;
    uint64_t processed = 0, total = 0;
  };
  std::map<uint64_t, Update> updates;
  struct Query {
    bool user = false;
    uint32_t account = 0;
    int listType = 0, queryType = 0, matchingType = 0, sortOrder = 0;
    uint32_t creatorAppId = 0, consumerAppId = 0, page = 1;
    std::string search, cloudFileName;
    std::vector<std::string> requiredTags, excludedTags;
    bool matchAnyTag = false, totalOnly = false;
    bool sent = false, released = false;
    std::vector<uint64_t> results;  // the page, set when sent
  };
  std::map<uint64_t, Query> queries;
  uint32_t queryPageSize = 50;
  std::set<uint32_t> unansweredIndexes;  // GetQueryUGCResult answers false for these

  std::vector<std::string> calls;
  void (*warningHook)(int, const char*) = nullptr;

  // The line count of calls that start with `prefix`.
  int CountCalls(const std::string& prefix) const;

  // --- StoreClient -----------------------------------------------------------
  StoreLoadResult Load() override;
  void Unload() override;
  bool InitSafe() override;
  bool LookUpInterfaces() override;
  void SetWarningHook(void (*hook)(int, const char*)) override;
  std::vector<StoreNotice> RunCallbacks() override;
  void Shutdown() override;
  uint32_t AppId() override { return appId; }
  bool LoggedOn() override { return loggedOn; }
  uint64_t UserId() override { return userId; }
  std::string CurrentGameLanguage() override { return language; }
  std::string AvailableGameLanguages() override { return languages; }
  bool RequestCurrentStats() override;
  bool SetAchievement(const char* name) override;
  bool ClearAchievement(const char* name) override;
  bool GetAchievement(const char* name, bool* unlocked) override;
  bool SetStatInt(const char* name, int32_t value) override;
  bool SetStatFloat(const char* name, float value) override;
  bool UpdateAvgRateStat(const char* name, float count, double period) override;
  bool GetStatInt(const char* name, int32_t* value) override;
  bool GetStatFloat(const char* name, float* value) override;
  bool ResetAllStats(bool achievementsToo) override;
  bool StoreStats() override;

  StoreCall FindLeaderboard(const char* name) override;
  StoreCall FindOrCreateLeaderboard(const char* name, int sortMethod, int displayType) override;
  std::string GetLeaderboardName(uint64_t leaderboard) override;
  StoreCall UploadLeaderboardScore(uint64_t leaderboard, int method, int32_t score, const int32_t* details,
                                   int detailCount) override;
  StoreCall DownloadLeaderboardEntries(uint64_t leaderboard, int kind, int rangeStart, int rangeEnd) override;
  bool GetDownloadedLeaderboardEntry(uint64_t entries, int index, LeaderboardEntry* entry, int32_t* details,
                                     int maxDetails) override;

  std::string GetPersonaName() override;
  std::string GetFriendPersonaName(uint64_t user) override;
  bool RequestUserInformation(uint64_t user, bool namesOnly) override;
  void ActivateGameOverlay(const char* dialog) override;
  void ActivateGameOverlayToWebPage(const char* url) override;
  void ActivateGameOverlayToUser(const char* dialog, uint64_t user) override;
  void ActivateGameOverlayToStore(uint32_t app, int flag) override;
  bool IsOverlayEnabled() override;
  void HookScreenshots(bool hook) override;
  uint32_t AddScreenshotToLibrary(const char* path, const char* thumbnail, int width, int height) override;

  bool IsCloudEnabledForApp() override;
  bool IsCloudEnabledForAccount() override;
  bool FilePersisted(const char* name) override;
  bool GetQuota(int32_t* total, int32_t* available) override;
  bool FileForget(const char* name) override;
  bool FileWrite(const char* name, const void* data, int32_t size) override;
  bool SetSyncPlatforms(const char* name, uint32_t platforms) override;
  bool FileExists(const char* name) override;
  int32_t GetFileSize(const char* name) override;
  int32_t FileRead(const char* name, void* data, int32_t size) override;
  bool FileDelete(const char* name) override;
  StoreCall FileShare(const char* name) override;
  StoreCall PublishWorkshopFile(const char* file, const char* preview, uint32_t app, const char* title,
                                const char* description, int visibility, const std::vector<std::string>& tags,
                                int fileType) override;
  StoreCall UGCDownloadToLocation(uint64_t content, const char* location, uint32_t priority) override;

  StoreCall CreateItem(uint32_t consumerAppId, int fileType) override;
  uint64_t StartItemUpdate(uint32_t consumerAppId, uint64_t item) override;
  bool SetItemTitle(uint64_t update, const char* title) override;
  bool SetItemDescription(uint64_t update, const char* description) override;
  bool SetItemVisibility(uint64_t update, int visibility) override;
  bool SetItemTags(uint64_t update, const std::vector<std::string>& tags) override;
  bool SetItemContent(uint64_t update, const char* folder) override;
  bool SetItemPreview(uint64_t update, const char* file) override;
  StoreCall SubmitItemUpdate(uint64_t update, const char* note) override;
  int GetItemUpdateProgress(uint64_t update, uint64_t* processed, uint64_t* total) override;
  StoreCall SubscribeItem(uint64_t item) override;
  StoreCall UnsubscribeItem(uint64_t item) override;
  uint32_t GetNumSubscribedItems() override;
  uint32_t GetSubscribedItems(uint64_t* ids, uint32_t max) override;
  uint32_t GetItemState(uint64_t item) override;
  bool GetItemInstallInfo(uint64_t item, uint64_t* sizeOnDisk, char* folder, uint32_t folderSize,
                          uint32_t* timeStamp) override;
  bool GetItemDownloadInfo(uint64_t item, uint64_t* downloaded, uint64_t* total) override;

  uint64_t CreateQueryUserUGCRequest(uint32_t account, int listType, int matchingType, int sortOrder,
                                     uint32_t creatorAppId, uint32_t consumerAppId, uint32_t page) override;
  uint64_t CreateQueryAllUGCRequest(int queryType, int matchingType, uint32_t creatorAppId, uint32_t consumerAppId,
                                    uint32_t page) override;
  bool SetCloudFileNameFilter(uint64_t query, const char* name) override;
  bool SetMatchAnyTag(uint64_t query, bool any) override;
  bool SetSearchText(uint64_t query, const char* text) override;
  bool SetRankedByTrendDays(uint64_t query, uint32_t days) override;
  bool AddRequiredTag(uint64_t query, const char* tag) override;
  bool AddExcludedTag(uint64_t query, const char* tag) override;
  bool SetReturnLongDescription(uint64_t query, bool yes) override;
  bool SetReturnTotalOnly(uint64_t query, bool yes) override;
  bool SetAllowCachedResponse(uint64_t query, uint32_t maxAgeSeconds) override;
  StoreCall SendQueryUGCRequest(uint64_t query) override;
  bool GetQueryUGCResult(uint64_t query, uint32_t index, UgcItemDetails* details) override;
  bool ReleaseQueryUGCRequest(uint64_t query) override;
  StoreCall RequestUGCDetails(uint64_t item, uint32_t maxAgeSeconds) override;

 private:
  void Note(const std::string& line) { calls.push_back(line); }
  // Queues the result of a new call and returns its handle (0 with zeroCalls).
  StoreCall Answer(StoreNotice notice);
  Query* OpenQuery(uint64_t query);  // null when unknown, sent or released
  Update* UpdateOf(uint64_t update);

  uint64_t nextCall_ = 1;
  uint64_t nextHandle_ = 1;  // leaderboards, update handles, queries, downloads
  struct Download {
    std::vector<LeaderboardEntry> entries;
    std::vector<std::vector<int32_t>> details;
  };
  std::map<uint64_t, Download> downloadsByHandle_;
};

}  // namespace kv
