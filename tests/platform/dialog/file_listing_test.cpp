// What the file picker lists and how a filter text splits.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dialog/file_listing.h"

namespace kv::dialogs {
namespace {

namespace fs = std::filesystem;

class FileListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kv_file_listing_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Saves");
    fs::create_directories(folder_ / "art");
    fs::create_directories(folder_ / ".hidden_folder");
    for (const char* name : {"b.txt", "A.TXT", "c.ini", "notes.md", ".hidden.txt"}) std::ofstream(folder_ / name) << "x";
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> Names(const std::string& patterns) const {
    std::vector<std::string> names;
    for (const ListedEntry& e : FileListing_Read(folder_.string(), patterns)) names.push_back(e.folder ? e.name + "/" : e.name);
    return names;
  }

  fs::path folder_;
};

TEST_F(FileListingTest, FoldersFirstThenTheMatchingFilesEachSortedWithoutCase) {
  EXPECT_EQ(Names("*.txt"), (std::vector<std::string>{"../", "art/", "Saves/", "A.TXT", "b.txt"}));
  EXPECT_EQ(Names("*.ini; *.md"), (std::vector<std::string>{"../", "art/", "Saves/", "c.ini", "notes.md"}));
  EXPECT_EQ(Names("*.*"), (std::vector<std::string>{"../", "art/", "Saves/", "A.TXT", "b.txt", "c.ini", "notes.md"}));
  EXPECT_EQ(Names("*.png"), (std::vector<std::string>{"../", "art/", "Saves/"})) << "folders are always listed";
}

TEST_F(FileListingTest, TheRootHasNoParentAndAMissingFolderListsOnlyTheWayUp) {
  const std::vector<ListedEntry> root = FileListing_Read("/", "*");
  ASSERT_FALSE(root.empty());
  EXPECT_NE(root.front().name, "..");
  const std::vector<ListedEntry> missing = FileListing_Read((folder_ / "nope").string(), "*");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].name, "..");
}

TEST(FileListingFilterTest, FilterTextsSplitIntoNamesAndPatterns) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(FileListing_FilterPairs("Text files|*.txt|All|*.*"), (Pairs{{"Text files", "*.txt"}, {"All", "*.*"}}));
  EXPECT_EQ(FileListing_FilterPairs("Saves|*.sav|Odd"), (Pairs{{"Saves", "*.sav"}, {"Odd", "*"}}));
  EXPECT_EQ(FileListing_FilterPairs(""), (Pairs{{"All Files (*.*)", "*.*"}}));
  EXPECT_TRUE(FileListing_Matches("Photo.PNG", "*.jpg;*.png"));
  EXPECT_FALSE(FileListing_Matches("photo.png.txt", "*.png"));
  EXPECT_TRUE(FileListing_Matches("anything", ""));
  EXPECT_TRUE(FileListing_Matches("no_dot", "*.*")) << "as the system dialogs read *.*";
}

}  // namespace
}  // namespace kv::dialogs
