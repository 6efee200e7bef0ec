#include "engine/base/high_score.h"

#include <gtest/gtest.h>

#include "tests/engine/base/save_area_fixture.h"

namespace kv::testing {
namespace {

class HighScoreTest : public SaveAreaTest {
 protected:
  static std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
};

TEST_F(HighScoreTest, InsertionRanksEqualScoresBelow) {
  HighScoreTable table;
  for (int place = 1; place <= 10; ++place) table.Set(place, ("p" + std::to_string(place)).c_str(), 100);
  EXPECT_FALSE(table.Add("tie", 100));
  EXPECT_FALSE(table.changed());
  EXPECT_TRUE(table.Add("best", 101));
  EXPECT_TRUE(table.changed());
  EXPECT_EQ(*table.Name(1), "best");
  EXPECT_EQ(table.Value(1), 101);
  EXPECT_EQ(*table.Name(2), "p1");
  EXPECT_EQ(*table.Name(10), "p9") << "place 10 dropped out";
  EXPECT_EQ(table.Value(0), 0);
  EXPECT_FALSE(table.Name(11).has_value());
  table.Set(11, "ignored", 5);
  table.Clear();
  EXPECT_EQ(*table.Name(1), kHighScoreDefaultName);
  EXPECT_EQ(table.Value(1), 0);
}

TEST_F(HighScoreTest, FileLayoutPadsNamesWithF0) {
  HighScoreTable table;
  table.Set(1, "abcde", 7);
  table.Set(2, "abcd", -1);
  std::vector<uint8_t> image = table.Serialize();
  ASSERT_GE(image.size(), 40u);
  EXPECT_EQ(std::string(image.begin(), image.begin() + 4), "HISC");
  const uint32_t total = image[4] | (image[5] << 8) | (image[6] << 16) | (image[7] << 24);
  EXPECT_EQ(total, image.size());
  // Place 1: length 5, "abcde", three 0xF0, score 7.
  const std::vector<uint8_t> first = {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0xF0, 0xF0, 0xF0, 7, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(image.begin() + 8, image.begin() + 24), first);
  // Place 2: length 4, "abcd", no padding, score -1.
  const std::vector<uint8_t> second = {4, 0, 0, 0, 'a', 'b', 'c', 'd', 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::vector<uint8_t>(image.begin() + 24, image.begin() + 36), second);
}

TEST_F(HighScoreTest, SavedOnlyWhenChangedAndLoadedBack) {
  HighScoreTable table;
  table.Clear();
  EXPECT_TRUE(table.Save());
  EXPECT_FALSE(Exists(P("save/hiscore.dat"))) << "a clear alone is not written";

  table.Add("", 50);  // an empty name loads back as no name
  table.Add("Ada", 90);
  ASSERT_TRUE(table.Save());
  EXPECT_FALSE(table.changed());
  ASSERT_TRUE(Exists(P("save/hiscore.dat")));

  HighScoreTable loaded;
  loaded.Load();
  EXPECT_FALSE(loaded.changed());
  EXPECT_EQ(*loaded.Name(1), "Ada");
  EXPECT_EQ(loaded.Value(1), 90);
  EXPECT_FALSE(loaded.Name(2).has_value());
  EXPECT_EQ(loaded.Value(2), 50);
  EXPECT_EQ(*loaded.Name(3), kHighScoreDefaultName);
  // The unnamed entry keeps its score through a further save.
  loaded.Add("Bob", 1);
  ASSERT_TRUE(loaded.Save());
  HighScoreTable again;
  again.Load();
  EXPECT_FALSE(again.Name(2).has_value());
  EXPECT_EQ(again.Value(2), 50);
}

TEST_F(HighScoreTest, ForeignShortAndOversizedFilesLeaveDefaults) {
  HighScoreTable source;
  source.Set(1, "Zed", 5);
  std::vector<uint8_t> good = source.Serialize();

  std::vector<uint8_t> longer = good;
  longer[4] = static_cast<uint8_t>(good.size() + 1);  // stored length beyond the file
  std::vector<uint8_t> foreign = good;
  foreign[0] = 'X';
  std::vector<uint8_t> truncated(good.begin(), good.begin() + 6);
  for (const auto& image : {longer, foreign, truncated}) {
    HighScoreTable table;
    EXPECT_FALSE(table.Deserialize(image.data(), image.size()));
    EXPECT_EQ(*table.Name(1), kHighScoreDefaultName);
  }

  // A name length above 256 ends the reading at that place.
  HighScoreTable two;
  two.Set(1, "One", 1);
  two.Set(2, "Two", 2);
  std::vector<uint8_t> image = two.Serialize();
  const size_t secondEntry = 8 + 4 + 4 + 4;
  image[secondEntry] = 0x01;
  image[secondEntry + 1] = 0x01;  // 257
  HighScoreTable table;
  EXPECT_TRUE(table.Deserialize(image.data(), image.size()));
  EXPECT_EQ(*table.Name(1), "One");
  EXPECT_EQ(*table.Name(2), kHighScoreDefaultName);
}

TEST_F(HighScoreTest, ModuleTableUsesTheSaveFolder) {
  HighScore_Reset();
  HighScore_Load();
  HighScore_Add("Module", 3);
  EXPECT_STREQ(HighScore_Name(1), "Module");
  EXPECT_EQ(HighScore_Name(12), nullptr);
  EXPECT_TRUE(HighScore_Save());
  EXPECT_TRUE(Exists(P("save/hiscore.dat")));
  HighScore_Reset();
}

}  // namespace
}  // namespace kv::testing
