// Achievement and score posts waiting to be sent to an achievement service,
// kept in the file "<user>achievementcache.dat" of the save area.
//
// File: no header; records in list order until the end of the file, each
// {kind: i32 LE; name: bytes ended by one 0 byte; value: i32 LE}. A record
// cut short at the end of the file ends the reading. At most 2,049 entries
// are kept.
//
// This platform has no achievement service, so nothing is ever sent: the
// cache is read at start-up and written back at shutdown.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/threads.h"

namespace kv {

class AchievementCache {
 public:
  static constexpr size_t kMaxEntries = 2049;
  // Kinds of entry.
  static constexpr int32_t kAchievementPost = 1;
  static constexpr int32_t kScorePost = 2;
  static constexpr int32_t kScorePostAlt = 3;

  struct CachedPost {
    int32_t kind;
    std::string name;
    int32_t value;
  };

  // The user name of the achievement service on this platform.
  static constexpr const char* kUserName = "player";
  // "playerachievementcache.dat"
  static std::string FileName();

  // Reads the file from the save area when the list is empty; the records
  // that fit are kept and the file is written back once with them.
  void Load();
  // Appends an entry and writes the file; false (nothing changes) when the
  // list already holds the maximum.
  bool Add(int32_t kind, const char* name, int32_t value);
  // Writes every entry as the whole file; an empty list writes nothing and
  // leaves an existing file alone. Clears the dirty flag. False when a
  // needed write failed.
  bool Save();

  // Appends the records of a file image (as Load does, without writing).
  void AppendRecords(const uint8_t* data, size_t size);
  std::vector<uint8_t> Serialize() const;

  std::vector<CachedPost> Entries() const;
  size_t size() const;
  bool dirty() const;
  void Clear();  // empties the list (runner restart, tests)

 private:
  bool AddLocked(int32_t kind, const char* name, int32_t value);

  mutable Mutex lock_{"comsachievementcache"};
  std::vector<CachedPost> entries_;
  bool dirty_ = false;
};

// The runner's one cache.
AchievementCache& AchievementCache_Get();
void AchievementCache_Load();
void AchievementCache_Add(int32_t kind, const char* name, int32_t value);
void AchievementCache_Save();

}  // namespace kv
