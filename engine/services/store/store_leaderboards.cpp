#include "engine/services/store/store_leaderboards.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/base64.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/services/async/async_request.h"
#include "engine/services/store/store_calls.h"
#include "engine/services/store/store_startup.h"

namespace kv {

namespace {

constexpr size_t kNameChars = 128;
constexpr int kMaxEntries = 100;
constexpr int kMaxDetails = 64;
constexpr int kMaxDetailBytes = 256;
constexpr size_t kTableStep = 64;
constexpr int kKeepBest = 1;
constexpr int kForceUpdate = 2;

struct BoardEntry {
  uint64_t handle = 0;
  std::string name;
  bool found = false;
  bool createRequested = false;
};

// An upload or download waiting for its leaderboard's handle.
struct QueuedRequest {
  std::string name;
  bool isUpload = false;
  int kind = 0;
  int32_t score = 0;
  int rangeStart = 0;
  int rangeEnd = 0;
  int32_t requestId = -1;  // downloads: the id of the request that carries the result
  int postId = 0;          // uploads
  std::vector<int32_t> details;
};

// What a download leaves in its request for the event.
struct DownloadResult {
  uint64_t leaderboard = 0;
  std::string name;
  int count = 0;
  LeaderboardEntry entries[kMaxEntries]{};
  int32_t details[kMaxEntries][kMaxDetails]{};
};

std::vector<BoardEntry> g_table;
std::list<QueuedRequest> g_queue;  // newest first
int g_nextPostId = 1;

std::string Clip(const char* name) {
  std::string s = name != nullptr ? name : "";
  if (s.size() > kNameChars) s.resize(kNameChars);
  return s;
}

BoardEntry* FindEntry(const std::string& name) {
  for (BoardEntry& e : g_table)
    if (e.name == name) return &e;
  return nullptr;
}

void AppendEntry(const std::string& name, bool createRequested) {
  if (g_table.size() == g_table.capacity()) g_table.reserve(g_table.capacity() + kTableStep);
  g_table.push_back(BoardEntry{0, name, false, createRequested});
}

void RemoveEntry(const std::string& name) {
  for (size_t i = 0; i < g_table.size(); ++i) {
    if (g_table[i].name != name) continue;
    g_table[i] = std::move(g_table.back());  // the last entry takes its place
    g_table.pop_back();
    return;
  }
}

void SendQueued();
void DropQueued(const std::string& name);

// --- find --------------------------------------------------------------------

struct CLeaderboardFindHandler {
  std::string name;
  bool create = false;
  int sortMethod = 0;
  int displayType = 0;

  void Issue() const {
    StoreClient& client = Store_Client();
    const StoreCall call = create ? client.FindOrCreateLeaderboard(name.c_str(), sortMethod, displayType)
                                  : client.FindLeaderboard(name.c_str());
    const CLeaderboardFindHandler self = *this;
    Store_ExpectResult(call, StoreNotification::LeaderboardFindResult,
                       [self](const StoreNotice& n) { self.OnResult(n); });
  }

  void OnResult(const StoreNotice& n) const {
    tagIConsole& con = Store_Console();
    BoardEntry* entry = FindEntry(name);
    if (entry == nullptr) {
      con.Output("ERROR: failed to find entry for leaderboard: %s\n", name.c_str());
      return;
    }
    if (n.ioFailure) {
      con.Output("IO Error finding leaderboard \"%s\" - retrying\n", name.c_str());
      Issue();
      return;
    }
    const auto* block = std::get_if<LeaderboardFound>(&n.payload);
    if (block != nullptr && block->found) {
      con.Output("found leaderboard: %s\n", name.c_str());
      entry->handle = block->leaderboard;
      entry->found = true;
      SendQueued();
      return;
    }
    con.Output("Failed to find leaderboard \"%s\"\n", name.c_str());
    DropQueued(name);
    RemoveEntry(name);
  }
};

// The handle of a known leaderboard; false while it is not known yet (a find
// is started for a name not in the table).
bool KnownHandle(const std::string& name, uint64_t* handle) {
  if (BoardEntry* e = FindEntry(name)) {
    if (!e->found) return false;
    *handle = e->handle;
    return true;
  }
  AppendEntry(name, false);
  CLeaderboardFindHandler{name, false, 0, 0}.Issue();
  return false;
}

// --- upload ------------------------------------------------------------------

void PostUploadEvent(int postId, const StoreNotice& n) {
  tagIConsole& con = Store_Console();
  const ScoreUploaded block = std::holds_alternative<ScoreUploaded>(n.payload) ? std::get<ScoreUploaded>(n.payload)
                                                                               : ScoreUploaded{};
  const std::string name = Store_Client().GetLeaderboardName(block.leaderboard);
  bool success = false, updated = false;
  if (n.ioFailure) {
    con.Output("IO Error uploading score %d to \"%s\"\n", block.score, name.c_str());
  } else if (!block.success) {
    con.Output("Failed to upload score %d to \"%s\"\n", block.score, name.c_str());
  } else {
    success = true;
    updated = block.changed;
    con.Output(updated ? "uploaded score %d to lb %s - score was updated\n"
                       : "uploaded score %d to lb %s - score was not updated\n",
               block.score, name.c_str());
  }
  const int32_t map = DsMap_CreateFromPairs({{"event_type", 0, "leaderboard_upload"},
                                             {"lb_name", 0, name.c_str()},
                                             {"success", success ? 1.0 : 0.0, nullptr},
                                             {"updated", updated ? 1.0 : 0.0, nullptr},
                                             {"post_id", static_cast<double>(postId), nullptr},
                                             {"score", static_cast<double>(block.score), nullptr}});
  AsyncEvent_PostMap(map, kAsyncStore);
}

void SendUpload(uint64_t handle, int method, int32_t score, const std::vector<int32_t>& details, int postId) {
  const StoreCall call = Store_Client().UploadLeaderboardScore(handle, method, score, details.data(),
                                                               static_cast<int>(details.size()));
  Store_ExpectResult(call, StoreNotification::LeaderboardScoreUploaded,
                     [postId](const StoreNotice& n) { PostUploadEvent(postId, n); });
}

// The detail values of a buffer: its first bytes up to its position (at most
// 256) as little-endian 32-bit words, the last one padded with zero bytes.
std::vector<int32_t> DetailsOfBuffer(int bufferIndex) {
  Buffer* buffer = Buffer_Get(bufferIndex);
  if (buffer == nullptr) {
    Store_Console().Output("buffer index %d does not exist - no data will be uploaded\n", bufferIndex);
    return {};
  }
  int32_t n = buffer->Tell();
  if (n <= 0) return {};
  if (n > kMaxDetailBytes) {
    Store_Console().Output(
        "steam_upload_score_buffer: requested upload of %d bytes was truncated to max of 256 bytes\n", n);
    n = kMaxDetailBytes;
  }
  uint8_t block[kMaxDetailBytes] = {};
  const std::vector<uint8_t> bytes = buffer->CopyRange(0, n);
  std::memcpy(block, bytes.data(), std::min<size_t>(bytes.size(), static_cast<size_t>(n)));
  std::vector<int32_t> details(static_cast<size_t>((n + 3) / 4));
  for (size_t i = 0; i < details.size(); ++i) {
    const uint8_t* w = block + i * 4;
    details[i] = static_cast<int32_t>(static_cast<uint32_t>(w[0]) | static_cast<uint32_t>(w[1]) << 8 |
                                      static_cast<uint32_t>(w[2]) << 16 | static_cast<uint32_t>(w[3]) << 24);
  }
  return details;
}

// --- download ----------------------------------------------------------------

// The persona name as the entries text writes it: '"' and '\' escaped.
std::string EscapedName(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string EntriesText(const DownloadResult& d) {
  std::string text = "{\n\"entries\": [\n";
  for (int i = 0; i < d.count; ++i) {
    const LeaderboardEntry& e = d.entries[i];
    const std::string name = EscapedName(Store_Client().GetFriendPersonaName(e.user));
    text += "{ \"name\":\"" + name + "\" , \"score\":" + std::to_string(e.score) +
            " , \"rank\":" + std::to_string(e.globalRank);
    if (e.detailCount >= 1) {
      uint8_t bytes[kMaxDetails * 4];
      for (int k = 0; k < e.detailCount; ++k) {
        const uint32_t v = static_cast<uint32_t>(d.details[i][k]);
        for (int b = 0; b < 4; ++b) bytes[k * 4 + b] = static_cast<uint8_t>(v >> (8 * b));
      }
      text += ", \"data\":\"" + Base64_EncodeToString(bytes, static_cast<size_t>(e.detailCount) * 4) + "\"";
    }
    text += " }";
    text += i + 1 < d.count ? ",\n" : "\n";
  }
  return text + "]}";
}

int DownloadProcess(AsyncRequest* request, void* userData, int32_t* mapOut) {
  const auto* d = static_cast<const DownloadResult*>(userData);
  if (request->status.load() < 0 || d == nullptr) {
    *mapOut = DsMap_CreateFromPairs({{"event_type", 0, "leaderboard_download"},
                                     {"id", static_cast<double>(request->id), nullptr},
                                     {"status", -1, nullptr},
                                     {"lb_name", 0, nullptr},
                                     {"num_entries", 0, nullptr},
                                     {"entries", 0, nullptr}});
    return kAsyncStore;
  }
  const std::string entries = EntriesText(*d);
  *mapOut = DsMap_CreateFromPairs({{"event_type", 0, "leaderboard_download"},
                                   {"id", static_cast<double>(request->id), nullptr},
                                   {"status", 0, nullptr},
                                   {"lb_name", 0, d->name.c_str()},
                                   {"num_entries", static_cast<double>(d->count), nullptr},
                                   {"entries", 0, entries.c_str()}});
  return kAsyncStore;
}

void DownloadCleanup(AsyncRequest* request) {
  delete static_cast<DownloadResult*>(request->userData);
  request->userData = nullptr;
}

void Complete(AsyncRequest* request, int32_t status) {
  request->status.store(status);
  request->state.store(kRequestComplete, std::memory_order_release);
}

void OnDownloaded(int32_t requestId, const StoreNotice& n) {
  tagIConsole& con = Store_Console();
  HttpMutexLock lock;
  AsyncRequest* request = AsyncRequestList_Find(requestId);
  auto* d = request != nullptr ? static_cast<DownloadResult*>(request->userData) : nullptr;
  if (d == nullptr) {
    con.Output("ERROR: failed to identify context for leaderboard download result\n");
    return;
  }
  if (n.ioFailure) {
    con.Output("Download leaderboard scores: IO Failure\n");
    Complete(request, -1);
    return;
  }
  const ScoresDownloaded block = std::holds_alternative<ScoresDownloaded>(n.payload)
                                     ? std::get<ScoresDownloaded>(n.payload)
                                     : ScoresDownloaded{};
  StoreClient& client = Store_Client();
  d->leaderboard = block.leaderboard;
  d->name = Clip(client.GetLeaderboardName(block.leaderboard).c_str());
  d->count = std::clamp(block.count, 0, kMaxEntries);
  con.Output("got scores for lb:%s %d entries\n", d->name.c_str(), d->count);
  for (int i = 0; i < d->count; ++i) {
    client.GetDownloadedLeaderboardEntry(block.entries, i, &d->entries[i], d->details[i], kMaxDetails);
    d->entries[i].detailCount = std::clamp(d->entries[i].detailCount, 0, kMaxDetails);
  }
  Complete(request, 1);
}

void SendDownload(uint64_t handle, int kind, int rangeStart, int rangeEnd, int32_t requestId) {
  const StoreCall call = Store_Client().DownloadLeaderboardEntries(handle, kind, rangeStart, rangeEnd);
  Store_ExpectResult(call, StoreNotification::LeaderboardScoresDownloaded,
                     [requestId](const StoreNotice& n) { OnDownloaded(requestId, n); });
}

// --- the queue -----------------------------------------------------------------

void SendQueued() {
  StoreClient& client = Store_Client();
  for (auto it = g_queue.begin(); it != g_queue.end();) {
    const BoardEntry* entry = FindEntry(it->name);
    if (entry == nullptr || !entry->found) {
      ++it;
      continue;
    }
    const QueuedRequest r = std::move(*it);
    it = g_queue.erase(it);
    const std::string storeName = client.GetLeaderboardName(entry->handle);
    if (r.isUpload) {
      Store_Console().Output("Sending queued LB post: %s, %d \n", storeName.c_str(), r.score);
      SendUpload(entry->handle, kKeepBest, r.score, r.details, r.postId);
    } else {
      Store_Console().Output("Sending queued LB get: %s, %d, %d, %d, %d \n", storeName.c_str(), r.requestId, r.kind,
                             r.rangeStart, r.rangeEnd);
      SendDownload(entry->handle, r.kind, r.rangeStart, r.rangeEnd, r.requestId);
    }
  }
}

void DropQueued(const std::string& name) {
  for (auto it = g_queue.begin(); it != g_queue.end();) {
    if (it->name != name) {
      ++it;
      continue;
    }
    if (!it->isUpload) {
      HttpMutexLock lock;
      if (AsyncRequest* request = AsyncRequestList_Find(it->requestId)) Complete(request, -1);
    }
    it = g_queue.erase(it);
  }
}

}  // namespace

double Steam_CreateLeaderboard(const char* name, int sortMethod, int displayType) {
  if (!Store_Client().LoggedOn()) {
    Store_Console().Output("Create leaderboard failed: must be logged on\n");
    return 0.0;
  }
  const std::string key = Clip(name);
  BoardEntry* entry = FindEntry(key);
  if (entry == nullptr) {
    AppendEntry(key, false);
    entry = &g_table.back();
  } else if (entry->found || entry->createRequested) {
    return 1.0;
  }
  entry->createRequested = true;
  CLeaderboardFindHandler{key, true, sortMethod, displayType}.Issue();
  return 1.0;
}

double Steam_UploadScore(const char* name, int32_t score, int bufferIndex, bool forceUpdate) {
  if (!Store_Client().LoggedOn()) {
    Store_Console().Output("Upload score failed: must be logged on\n");
    return -1.0;
  }
  std::vector<int32_t> details;
  if (bufferIndex >= 0) details = DetailsOfBuffer(bufferIndex);
  const std::string key = Clip(name);
  const int postId = g_nextPostId++;
  uint64_t handle = 0;
  if (KnownHandle(key, &handle)) {
    SendUpload(handle, forceUpdate ? kForceUpdate : kKeepBest, score, details, postId);
  } else {
    QueuedRequest r;
    r.name = key;
    r.isUpload = true;
    r.score = score;
    r.postId = postId;
    r.details = std::move(details);
    g_queue.push_front(std::move(r));
  }
  return postId;
}

double Steam_DownloadScores(const char* name, int kind, int rangeStart, int rangeEnd) {
  if (!Store_Client().LoggedOn()) {
    Store_Console().Output("Download scores failed: must be logged on\n");
    return -1.0;
  }
  auto* request = new AsyncRequest(nullptr, 0, &DownloadProcess, &DownloadCleanup, new DownloadResult, false);
  const int32_t requestId = request->id;
  const std::string key = Clip(name);
  uint64_t handle = 0;
  if (KnownHandle(key, &handle)) {
    SendDownload(handle, kind, rangeStart, rangeEnd, requestId);
  } else {
    QueuedRequest r;
    r.name = key;
    r.kind = kind;
    r.rangeStart = rangeStart;
    r.rangeEnd = rangeEnd;
    r.requestId = requestId;
    g_queue.push_front(std::move(r));
  }
  return requestId;
}

void Steam_Leaderboards_Init() {
  g_table.clear();
  g_table.reserve(kTableStep);
}

void Steam_Leaderboards_Shutdown() {
  g_table.clear();
  g_table.shrink_to_fit();
  g_queue.clear();
}

void Steam_Leaderboards_ResetState() {
  Steam_Leaderboards_Shutdown();
  g_nextPostId = 1;
}

size_t Steam_Leaderboards_TableSize() { return g_table.size(); }
size_t Steam_Leaderboards_QueuedRequests() { return g_queue.size(); }

}  // namespace kv
