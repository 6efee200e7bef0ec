// The fake store's leaderboards: boards by name, one score per user, ranks by
// the board's sort method, and downloads kept by entries handle.
#include <algorithm>
#include <utility>

#include "platform/store/fake_store_client.h"

namespace kv {

namespace {
std::string Name(const char* n) { return n != nullptr ? n : ""; }

bool Better(int sortMethod, int32_t a, int32_t b) { return sortMethod == 1 ? a < b : a > b; }
}  // namespace

FakeStoreClient::Board* FakeStoreClient::FindBoard(const std::string& name) {
  for (Board& b : boards)
    if (b.name == name) return &b;
  return nullptr;
}

FakeStoreClient::Board* FakeStoreClient::BoardOf(uint64_t handle) {
  for (Board& b : boards)
    if (b.handle == handle) return &b;
  return nullptr;
}

FakeStoreClient::Board& FakeStoreClient::AddBoard(const std::string& name, int sortMethod) {
  Board b;
  b.handle = 0x1000 + nextHandle_++;
  b.name = name;
  b.sortMethod = sortMethod;
  boards.push_back(std::move(b));
  return boards.back();
}

StoreCall FakeStoreClient::FindLeaderboard(const char* name) {
  Note("FindLeaderboard " + Name(name));
  const Board* b = FindBoard(Name(name));
  StoreNotice n{StoreNotification::LeaderboardFindResult};
  n.payload = LeaderboardFound{b != nullptr ? b->handle : 0, b != nullptr};
  return Answer(std::move(n));
}

StoreCall FakeStoreClient::FindOrCreateLeaderboard(const char* name, int sortMethod, int displayType) {
  Note("FindOrCreateLeaderboard " + Name(name) + " " + std::to_string(sortMethod) + " " +
       std::to_string(displayType));
  Board* b = FindBoard(Name(name));
  if (b == nullptr) {
    b = &AddBoard(Name(name), sortMethod);
    b->displayType = displayType;
  }
  StoreNotice n{StoreNotification::LeaderboardFindResult};
  n.payload = LeaderboardFound{b->handle, true};
  return Answer(std::move(n));
}

std::string FakeStoreClient::GetLeaderboardName(uint64_t leaderboard) {
  const Board* b = BoardOf(leaderboard);
  return b != nullptr ? b->name : std::string();
}

StoreCall FakeStoreClient::UploadLeaderboardScore(uint64_t leaderboard, int method, int32_t score,
                                                  const int32_t* details, int detailCount) {
  Note("UploadLeaderboardScore " + std::to_string(leaderboard) + " " + std::to_string(method) + " " +
       std::to_string(score) + " " + std::to_string(detailCount));
  Board* b = BoardOf(leaderboard);
  ScoreUploaded up;
  up.leaderboard = leaderboard;
  up.score = score;
  if (b != nullptr) {
    up.success = true;
    auto it = b->scores.find(userId);
    const bool replace = it == b->scores.end() || method == 2 || Better(b->sortMethod, score, it->second.score);
    if (replace) {
      up.changed = it == b->scores.end() || it->second.score != score;
      Score& s = b->scores[userId];
      s.score = score;
      s.details.assign(details, details + std::max(0, detailCount));
    }
  }
  StoreNotice n{StoreNotification::LeaderboardScoreUploaded};
  n.result = up.success ? 1 : 0;
  n.payload = up;
  return Answer(std::move(n));
}

StoreCall FakeStoreClient::DownloadLeaderboardEntries(uint64_t leaderboard, int kind, int rangeStart, int rangeEnd) {
  Note("DownloadLeaderboardEntries " + std::to_string(leaderboard) + " " + std::to_string(kind) + " " +
       std::to_string(rangeStart) + " " + std::to_string(rangeEnd));
  const Board* b = BoardOf(leaderboard);
  Download d;
  if (b != nullptr) {
    std::vector<std::pair<uint64_t, const Score*>> ranked;
    for (const auto& [user, s] : b->scores) ranked.emplace_back(user, &s);
    const int sort = b->sortMethod;
    std::stable_sort(ranked.begin(), ranked.end(),
                     [sort](const auto& x, const auto& y) { return Better(sort, x.second->score, y.second->score); });
    int first = rangeStart, last = rangeEnd;
    if (kind == 1) {
      int mine = 0;
      for (size_t i = 0; i < ranked.size(); ++i)
        if (ranked[i].first == userId) mine = static_cast<int>(i) + 1;
      first = mine == 0 ? 1 : mine + rangeStart;
      last = mine == 0 ? 0 : mine + rangeEnd;
    }
    for (size_t i = 0; i < ranked.size(); ++i) {
      const int rank = static_cast<int>(i) + 1;
      const uint64_t user = ranked[i].first;
      const bool take = kind == 2 ? (user == userId || friends.count(user) != 0) : (rank >= first && rank <= last);
      if (!take) continue;
      LeaderboardEntry e;
      e.user = user;
      e.globalRank = rank;
      e.score = ranked[i].second->score;
      e.detailCount = static_cast<int32_t>(ranked[i].second->details.size());
      d.entries.push_back(e);
      d.details.push_back(ranked[i].second->details);
    }
  }
  ScoresDownloaded down;
  down.leaderboard = leaderboard;
  down.entries = 0x2000 + nextHandle_++;
  down.count = static_cast<int32_t>(d.entries.size());
  downloadsByHandle_[down.entries] = std::move(d);
  StoreNotice n{StoreNotification::LeaderboardScoresDownloaded};
  n.result = b != nullptr ? 1 : 0;
  n.payload = down;
  return Answer(std::move(n));
}

bool FakeStoreClient::GetDownloadedLeaderboardEntry(uint64_t entries, int index, LeaderboardEntry* entry,
                                                    int32_t* details, int maxDetails) {
  auto it = downloadsByHandle_.find(entries);
  if (it == downloadsByHandle_.end() || index < 0 || index >= static_cast<int>(it->second.entries.size()))
    return false;
  *entry = it->second.entries[static_cast<size_t>(index)];
  const std::vector<int32_t>& d = it->second.details[static_cast<size_t>(index)];
  for (int i = 0; i < maxDetails && i < static_cast<int>(d.size()); ++i) details[i] = d[static_cast<size_t>(i)];
  return true;
}

}  // namespace kv
