// What the store client delivers: the numbers of its notifications and call
// results, and the data each one carries. A notification (a call handle of
// 0) goes to whoever listens for its number; a call result goes to the one
// handler that waits for its call handle.
#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace kv {

// The handle of an asynchronous client call; 0: the call was not made and no
// result will ever come for it.
using StoreCall = uint64_t;

enum class StoreNotification : int {
  // User statistics (notifications).
  StatsReceived = 1101,
  StatsStored = 1102,
  AchievementStored = 1103,
  // Leaderboards (call results).
  LeaderboardFindResult = 1104,
  LeaderboardScoresDownloaded = 1105,
  LeaderboardScoreUploaded = 1106,
  // Overlay and screenshots (notifications).
  GameOverlayActivated = 331,
  ScreenshotRequested = 2302,
  // Remote storage (call results).
  FileShareResult = 1307,
  PublishFileResult = 1309,
  SubscribePublishedFileResult = 1313,
  UnsubscribePublishedFileResult = 1315,
  DownloadUGCResult = 1317,
  // Workshop items (notifications).
  PublishedFileSubscribed = 1321,
  PublishedFileUnsubscribed = 1322,
  ItemInstalled = 3405,
  // Workshop (call results).
  UGCQueryCompleted = 3401,
  UGCRequestDetailsResult = 3402,
  CreateItemResult = 3403,
  SubmitItemUpdateResult = 3404,
};

// One downloaded leaderboard entry.
struct LeaderboardEntry {
  uint64_t user = 0;
  int32_t globalRank = 0;
  int32_t score = 0;
  int32_t detailCount = 0;
  uint64_t ugc = 0;
};

// The details of one workshop item. Texts longer than the client's fields
// (title 128 bytes, description 7999, tags 1024, file name 259, address 255)
// are cut by the engine where it hands them on.
struct UgcItemDetails {
  uint64_t publishedFileId = 0;
  int32_t result = 0;
  int32_t fileType = 0;
  uint32_t creatorAppId = 0;
  uint32_t consumerAppId = 0;
  std::string title;
  std::string description;
  uint64_t owner = 0;
  uint32_t timeCreated = 0;
  uint32_t timeUpdated = 0;
  uint32_t timeAddedToUserList = 0;
  int32_t visibility = 0;
  bool banned = false;
  bool acceptedForUse = false;
  bool tagsTruncated = false;
  std::string tags;
  uint64_t file = 0;
  uint64_t previewFile = 0;
  std::string fileName;
  int32_t fileSize = 0;
  int32_t previewFileSize = 0;
  std::string url;
  uint32_t votesUp = 0;
  uint32_t votesDown = 0;
  float score = 0.0f;
  uint32_t numChildren = 0;
};

// --- data of the notices (the result code travels in StoreNotice::result) ----

struct LeaderboardFound {
  uint64_t leaderboard = 0;
  bool found = false;
};
struct ScoreUploaded {
  bool success = false;
  uint64_t leaderboard = 0;
  int32_t score = 0;
  bool changed = false;
  int32_t newRank = 0;
  int32_t previousRank = 0;
};
struct ScoresDownloaded {
  uint64_t leaderboard = 0;
  uint64_t entries = 0;  // handle for GetDownloadedLeaderboardEntry
  int32_t count = 0;
};
// Item results and notifications: subscribe / unsubscribe results, created
// items, submitted updates, published files, and the subscribed /
// unsubscribed / installed notifications.
struct PublishedFile {
  uint64_t publishedFileId = 0;
  uint32_t appId = 0;
  bool legalAgreementRequired = false;
};
struct UgcDownloaded {
  uint64_t file = 0;  // the content-file handle
  uint32_t appId = 0;
  int32_t size = 0;
  std::string fileName;  // the name the file was uploaded with
  uint64_t owner = 0;
};
struct UgcDetailsResult {
  UgcItemDetails details;  // its own result code is the request's
  bool cached = false;
};
struct UgcQueryCompleted {
  uint64_t query = 0;
  uint32_t numResults = 0;
  uint32_t totalMatching = 0;
  bool cached = false;
};
struct OverlayActivated {
  bool active = false;
};

using StorePayload = std::variant<std::monostate, LeaderboardFound, ScoreUploaded, ScoresDownloaded, PublishedFile,
                                  UgcDownloaded, UgcDetailsResult, UgcQueryCompleted, OverlayActivated>;

// One notification or call result, delivered from inside RunCallbacks.
struct StoreNotice {
  StoreNotification kind;
  uint64_t gameId = 0;     // statistics notices
  int32_t result = 0;      // 1 success; statistics: 8 some values failed validation
  StoreCall call = 0;      // the call this answers; 0 for a notification
  bool ioFailure = false;  // the client could not complete the call
  StorePayload payload{};
};

}  // namespace kv
