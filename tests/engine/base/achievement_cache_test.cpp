#include "engine/base/achievement_cache.h"

#include <gtest/gtest.h>

#include "tests/engine/base/save_area_fixture.h"

namespace kv::testing {
namespace {

class AchievementCacheTest : public SaveAreaTest {
 protected:
  static void PutRecord(std::string& out, int32_t kind, const std::string& name, int32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<uint32_t>(kind) >> (8 * i)) & 0xFF);
    out += name;
    out += '\0';
    for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
  }
};

TEST_F(AchievementCacheTest, ThreeThousandRecordsKeep2049AndWriteThemBack) {
  std::string file;
  for (int i = 0; i < 3000; ++i) PutRecord(file, 1 + i % 3, "ach_" + std::to_string(i), i - 5);
  WriteText(P("save/playerachievementcache.dat"), file);

  AchievementCache cache;
  cache.Load();
  ASSERT_EQ(cache.size(), 2049u);
  std::vector<AchievementCache::CachedPost> entries = cache.Entries();
  EXPECT_EQ(entries.front().name, "ach_0");
  EXPECT_EQ(entries.front().value, -5);
  EXPECT_EQ(entries.back().name, "ach_2048");
  EXPECT_EQ(entries.back().kind, 1 + 2048 % 3);
  EXPECT_FALSE(cache.Add(1, "one too many", 0));

  ASSERT_TRUE(cache.Save());
  AchievementCache reread;
  reread.Load();
  EXPECT_EQ(reread.size(), 2049u);
  std::string expected;
  for (int i = 0; i < 2049; ++i) PutRecord(expected, 1 + i % 3, "ach_" + std::to_string(i), i - 5);
  EXPECT_EQ(ReadText(P("save/playerachievementcache.dat")), expected);
}

TEST_F(AchievementCacheTest, RecordCutShortEndsTheWalk) {
  std::string file;
  PutRecord(file, 2, "score", 1234);
  PutRecord(file, 1, "cut", 9);
  file.resize(file.size() - 2);
  WriteText(P("save/playerachievementcache.dat"), file);
  AchievementCache cache;
  cache.Load();
  ASSERT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.Entries()[0].value, 1234);
}

TEST_F(AchievementCacheTest, EmptyCacheNeverWrites) {
  AchievementCache cache;
  cache.Load();  // no file: stays empty
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_TRUE(cache.Save());
  EXPECT_FALSE(Exists(P("save/playerachievementcache.dat")));
  WriteText(P("save/playerachievementcache.dat"), "ab");  // not even one record
  cache.Load();
  EXPECT_TRUE(cache.Save());
  EXPECT_EQ(ReadText(P("save/playerachievementcache.dat")), "ab");
}

TEST_F(AchievementCacheTest, AddWritesTheFile) {
  AchievementCache cache;
  EXPECT_TRUE(cache.Add(AchievementCache::kAchievementPost, "first", 100));
  EXPECT_FALSE(cache.dirty());
  std::string expected;
  PutRecord(expected, 1, "first", 100);
  EXPECT_EQ(ReadText(P("save/playerachievementcache.dat")), expected);
}

}  // namespace
}  // namespace kv::testing
