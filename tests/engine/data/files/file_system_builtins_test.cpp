#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/files/file_names.h"
#include "engine/base/file_system.h"
#include "tests/engine/data/files/files_test_support.h"

namespace kv::test {
namespace {

using FileSystemBuiltinsTest = FilesTest;

TEST_F(FileSystemBuiltinsTest, ExistsDeleteAndRenameStayInTheSaveArea) {
  PutGame("shipped.txt", "g");
  PutSave("saved.txt", "s");
  EXPECT_EQ(CallReal("file_exists", {"shipped.txt"}), 1);
  EXPECT_EQ(CallReal("file_exists", {"saved.txt"}), 1);
  EXPECT_EQ(CallReal("file_exists", {"none.txt"}), 0);

  EXPECT_TRUE(Call("file_delete", {"shipped.txt"}).undefined());
  EXPECT_TRUE(kv::testing::Exists(GamePath("shipped.txt")));
  EXPECT_TRUE(Call("file_rename", {"shipped.txt", "x.txt"}).undefined());

  EXPECT_EQ(CallReal("file_rename", {"saved.txt", "renamed.txt"}), 1);
  EXPECT_EQ(SaveText("renamed.txt"), "s");
  EXPECT_EQ(CallReal("file_rename", {"renamed.txt", "/etc/out.txt"}), 0);
  EXPECT_EQ(CallReal("file_delete", {"renamed.txt"}), 1);
  EXPECT_FALSE(SaveExists("renamed.txt"));
}

TEST_F(FileSystemBuiltinsTest, CopyReadsEitherAreaAndWritesTheSaveArea) {
  PutGame("src.txt", "data");
  EXPECT_EQ(CallReal("file_copy", {"src.txt", "a/b/dst.txt"}), 0);
  EXPECT_EQ(SaveText("a/b/dst.txt"), "data");
  EXPECT_EQ(CallReal("file_copy", {"none.txt", "d.txt"}), -1);
  EXPECT_NE(TakeConsole().find("Unable to open source file none.txt\n"), std::string::npos);
  EXPECT_EQ(CallReal("file_copy", {"src.txt", "/etc/nope.txt"}), -1);
  EXPECT_NE(TakeConsole().find("Unable to open destination file /etc/nope.txt\n"), std::string::npos);
}

TEST_F(FileSystemBuiltinsTest, FoldersAndAttributes) {
  EXPECT_EQ(CallReal("directory_exists", {"levels"}), 0);
  EXPECT_EQ(CallReal("directory_create", {"levels/one"}), 1);
  EXPECT_TRUE(DirectoryExists(SavePath("levels/one")));
  EXPECT_EQ(CallReal("directory_exists", {"levels"}), 1);
  ASSERT_TRUE(Directory_Create(GamePath("shipped")));
  EXPECT_EQ(CallReal("directory_exists", {"shipped"}), 1);
  EXPECT_EQ(CallReal("directory_create", {"/etc/kv_refused"}), 0);

  PutSave("levels/one/a.txt", "x");
  EXPECT_EQ(CallReal("file_attributes", {"levels/one/a.txt", 0}), 32);
  EXPECT_EQ(CallReal("file_attributes", {"levels", 0}), 16);
  EXPECT_EQ(CallReal("file_attributes", {"none", 0}), 0);

  Call("directory_destroy", {"levels"});
  EXPECT_FALSE(SaveExists("levels"));
  // The save folder itself is never removed.
  PutSave("keep.txt", "k");
  const std::string saveFolder = P("save");  // outlives the loop (a temporary in the list would not)
  for (const char* name : {"", ".", saveFolder.c_str()}) Call("directory_destroy", {name});
  EXPECT_TRUE(SaveExists("keep.txt"));
}

TEST_F(FileSystemBuiltinsTest, FindListsSaveAreaFirstWithoutRepeats) {
  PutSave("a.txt", "");
  PutGame("a.txt", "");
  PutGame("b.txt", "");
  PutGame("c.dat", "");
  ASSERT_TRUE(Directory_Create(SavePath("d.txt")));
  std::vector<std::string> found;
  for (std::string n = Call("file_find_first", {"*.txt", 0}).str(); !n.empty(); n = Call("file_find_next").str())
    found.push_back(n);
  EXPECT_EQ(found, (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(Call("file_find_next").str(), "");
  Call("file_find_close");
  EXPECT_EQ(Call("file_find_next").str(), "");

  EXPECT_EQ(Call("file_find_first", {"*.txt", 16}).str().empty(), false);
  found.clear();
  for (std::string n = Call("file_find_first", {"*.txt", 16}).str(); !n.empty(); n = Call("file_find_next").str())
    found.push_back(n);
  EXPECT_NE(std::find(found.begin(), found.end(), "d.txt"), found.end());
  EXPECT_EQ(Call("file_find_first", {"*.none", 0}).str(), "");
}

TEST_F(FileSystemBuiltinsTest, FileNameParts) {
  struct Case {
    const char* builtin;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"filename_name", "dir\\sub/x.txt", "x.txt"},
      {"filename_name", "x.txt", "x.txt"},
      {"filename_path", "dir/x.txt", "dir\\"},
      {"filename_dir", "dir/x.txt", "dir"},
      {"filename_path", "none.txt", ""},
      {"filename_dir", "none.txt", ""},
      {"filename_ext", "a.b/c", ".b/c"},
      {"filename_ext", "noext", ""},
      {"filename_drive", "C:\\games\\x", "C:"},
      {"filename_drive", "/games/x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Call(c.builtin, {c.name}).str(), c.expected) << c.builtin << " " << c.name;

  PutGame("found.txt", "");
  EXPECT_EQ(Call("filename_path", {"found.txt"}).str(), P("game") + "\\");
  EXPECT_EQ(Call("filename_dir", {"found.txt"}).str(), P("game"));

  struct Ext {
    const char* name;
    const char* ext;
    const char* expected;
  };
  for (const Ext& e : {Ext{"a.txt", "png", "a.png"}, Ext{"a.txt", ".png", "a.png"}, Ext{"a", "png", "a.png"},
                       Ext{"a", "", "a"}, Ext{"a.txt", "", "a"}, Ext{"d.x/a", "png", "d.png"}})
    EXPECT_EQ(Call("filename_change_ext", {e.name, e.ext}).str(), e.expected) << e.name << " " << e.ext;
  EXPECT_TRUE(NothingReported());
}

}  // namespace
}  // namespace kv::test
