#include "engine/base/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

#include "engine/base/file_io.h"
#include "tests/engine/base/save_area_fixture.h"

namespace kv::testing {
namespace {

TEST(FileNameParts, SplitOnEitherSeparator) {
  struct {
    const char* name;
    const char* path;
    const char* drive;
    const char* leaf;
    const char* ext;
  } cases[] = {
      {"C:\\dir\\file.txt", "C:\\dir", "C:", "file.txt", ".txt"},
      {"file.txt", "", "", "file.txt", ".txt"},
      {"\\file", "", "", "file", ""},
      {"dir/sub\\file", "dir/sub", "", "file", ""},
      {"archive.tar.gz", "", "", "archive.tar.gz", ".gz"},
      {"my.dir/file", "my.dir", "", "file", ".dir/file"},
      {"/home/p/\xC3\xA9t\xC3\xA9.sav", "/home/p", "", "\xC3\xA9t\xC3\xA9.sav", ".sav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileName_Path(c.name), c.path);
    EXPECT_EQ(FileName_Drive(c.name), c.drive);
    EXPECT_EQ(FileName_Name(c.name), c.leaf);
    EXPECT_EQ(FileName_Ext(c.name), c.ext);
  }
  std::string lone = "\\", drive = "C:\\", plain = "abc";
  EXPECT_EQ(Path_StripTrailingBackslash(lone), "\\");
  EXPECT_EQ(Path_StripTrailingBackslash(drive), "C:");
  EXPECT_EQ(Path_StripTrailingBackslash(plain), "abc");
}

class FileSystemTest : public SaveAreaTest {};

TEST_F(FileSystemTest, CreateWithParentsOnAbsoluteLinuxPaths) {
  EXPECT_TRUE(Directory_CreateWithParents(P("elsewhere/a/b/c/")));
  EXPECT_TRUE(DirectoryExists(P("elsewhere/a/b/c")));
  EXPECT_TRUE(Directory_CreateWithParents(P("elsewhere/a/b")));
  EXPECT_TRUE(Directory_CreateWithParents("/"));
  // A bare relative name has no parent to be made in: it counts only when
  // it exists already.
  EXPECT_FALSE(Directory_CreateWithParents("rel\\nested"));
  EXPECT_FALSE(Directory_CreateWithParents("rel"));
  EXPECT_FALSE(DirectoryExists(P("game/rel")));
  ASSERT_TRUE(Directory_Create("rel"));
  EXPECT_TRUE(Directory_CreateWithParents("rel"));
  EXPECT_TRUE(Directory_CreateWithParents("rel\\nested"));
  EXPECT_TRUE(DirectoryExists(P("game/rel/nested")));
  WriteText(P("elsewhere/file"), "x");
  EXPECT_FALSE(Directory_CreateWithParents(P("elsewhere/file/sub")));
  EXPECT_FALSE(Directory_CreateWithParents(""));
  EXPECT_TRUE(FileExistsOnDisk(P("elsewhere/file")));
  EXPECT_FALSE(FileExistsOnDisk(P("elsewhere/a")));
  EXPECT_FALSE(FileExistsOnDisk("/dev/null")) << "devices are not files";
  EXPECT_FALSE(DirectoryExists(P("elsewhere/file")));
  EXPECT_EQ(GetCurrentDirectoryText(), P("game"));
}

TEST_F(FileSystemTest, RemoveRecursiveTakesReadOnlyEntriesButNeverFollowsLinks) {
  ASSERT_TRUE(Directory_CreateWithParents(P("save/tree/sub/deeper")));
  WriteText(P("save/tree/sub/deeper/ro.txt"), "x");
  ASSERT_EQ(::chmod(P("save/tree/sub/deeper/ro.txt").c_str(), 0444), 0);
  ASSERT_EQ(::chmod(P("save/tree/sub/deeper").c_str(), 0555), 0);
  WriteText(P("elsewhere/precious.txt"), "keep");
  ASSERT_EQ(::symlink(P("elsewhere").c_str(), P("save/tree/link").c_str()), 0);
  ASSERT_EQ(::symlink(P("elsewhere/precious.txt").c_str(), P("save/tree/filelink").c_str()), 0);

  EXPECT_TRUE(Directory_RemoveRecursive(P("save/tree")));
  EXPECT_FALSE(Exists(P("save/tree")));
  EXPECT_EQ(ReadText(P("elsewhere/precious.txt")), "keep");

  ASSERT_EQ(::symlink(P("elsewhere").c_str(), P("save/top").c_str()), 0);
  EXPECT_FALSE(Directory_RemoveRecursive(P("save/top"))) << "a link is not a folder to empty";
  EXPECT_TRUE(Exists(P("elsewhere/precious.txt")));
  EXPECT_FALSE(Directory_RemoveRecursive(P("save/missing")));
}

TEST_F(FileSystemTest, WholeFileHelpers) {
  WriteText(P("game/empty.bin"), "");
  auto empty = LoadSave_ReadFile(P("game/empty.bin"));
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  EXPECT_FALSE(LoadSave_ReadFile(P("game")).has_value()) << "a folder is not a file";
  EXPECT_FALSE(LoadSave_CanOpenFile(P("game")));

  WriteText(P("game/Config.INI"), "cfg");
  auto config = LoadSave_ReadFile(P("game/config.ini"));
  ASSERT_TRUE(config.has_value()) << "reads fall back to a case-insensitive match";
  EXPECT_EQ(std::string(config->begin(), config->end()), "cfg");
  EXPECT_TRUE(LoadSave_BundleFileExists("CONFIG.ini"));
  EXPECT_FALSE(LoadSave_SaveFileExists("config.ini"));
  FILE* f = LoadSave_OpenFile(P("game/config.ini"), "rb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(LoadSave_OpenFile(P("game/config.ini"), "wb"), nullptr) << "writers go through the atomic write";

  ASSERT_TRUE(LoadSave_WriteFile("del.txt", "x", 1));
  EXPECT_TRUE(LoadSave_SaveFileExists("del.txt"));
  EXPECT_TRUE(LoadSave_DeleteFile("del.txt"));
  EXPECT_FALSE(LoadSave_DeleteFile("del.txt"));
  EXPECT_FALSE(LoadSave_DeleteFile(P("game/config.ini").c_str()));
  EXPECT_TRUE(Exists(P("game/Config.INI"))) << "deletion acts on the save path only";
}

TEST_F(FileSystemTest, NonRegularFilesAreRefusedAtOnceWithAMessage) {
  // A FIFO with no writer blocked the open forever. Each read runs on its
  // own thread; one still waiting after a few seconds fails the test and is
  // let go by opening the FIFO's writing end.
  const std::string fifo = P("game/pipe.dat");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Reader {
    const char* label;
    std::function<bool()> read;  // true when the reader reported a file
  };
  const Reader readers[] = {
      {"read", [&] { return LoadSave_ReadFile(fifo).has_value(); }},
      {"can open", [&] { return LoadSave_CanOpenFile(fifo); }},
      {"bundle exists", [] { return LoadSave_BundleFileExists("pipe.dat"); }},
      {"open", [&] {
         FILE* f = LoadSave_OpenFile(fifo, "rb");
         if (f != nullptr) std::fclose(f);
         return f != nullptr;
       }},
  };
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.label);
    CapturedMessages().clear();
    std::future<bool> result = std::async(std::launch::async, r.read);
    if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the read waits on the FIFO";
      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      result.wait();
      if (writer >= 0) ::close(writer);
      continue;
    }
    EXPECT_FALSE(result.get());
    EXPECT_TRUE(MessageContains("Error! not reading '" + fifo + "': it is not a regular file.\n"));
  }
  CapturedMessages().clear();
  EXPECT_FALSE(LoadSave_CanOpenFile(P("game")));
  EXPECT_TRUE(CapturedMessages().empty()) << "a folder is refused without a message";
}

TEST_F(FileSystemTest, FindFilesByAttributeMask) {
  ASSERT_TRUE(Directory_Create(P("save/sub")));
  ASSERT_TRUE(Directory_Create(P("save/.hdir")));
  WriteText(P("save/plain.txt"), "");
  WriteText(P("save/.hidden.txt"), "");
  WriteText(P("save/ro.txt"), "");
  ASSERT_EQ(::chmod(P("save/ro.txt").c_str(), 0444), 0);
  WriteText(P("game/plain.txt"), "");
  WriteText(P("game/Bundled.TXT"), "");

  using Names = std::vector<std::string>;
  struct {
    double mask;
    Names expected;
  } cases[] = {
      {0, {".hidden.txt", "plain.txt", "ro.txt", "Bundled.TXT"}},
      {16, {".hdir", ".hidden.txt", "plain.txt", "ro.txt", "sub", "Bundled.TXT"}},
      {2, {".hidden.txt"}},
      {18, {".hdir", ".hidden.txt", "sub"}},
      {1.9, {"ro.txt"}},
  };
  for (const auto& c : cases) {
    Names names;
    LoadSave_FindFiles(names, P("save/*"), P("game/*.txt"), c.mask);
    EXPECT_EQ(names, c.expected) << "mask " << c.mask;
  }
  Names dotted;
  LoadSave_FindFiles(dotted, P("save/*.*"), "", 0);
  EXPECT_EQ(dotted.size(), 3u) << "*.* means every name";

  EXPECT_EQ(LoadSave_FileAttributes(P("save/plain.txt")), kFileAttrArchive);
  EXPECT_EQ(LoadSave_FileAttributes(P("save/ro.txt")), kFileAttrArchive | kFileAttrReadOnly);
  EXPECT_EQ(LoadSave_FileAttributes(P("save/.hdir")), kFileAttrDirectory | kFileAttrHidden);
  EXPECT_EQ(LoadSave_FileAttributes(P("save/s*")), kFileAttrDirectory);
  EXPECT_EQ(LoadSave_FileAttributes(P("save/none")), 0);
}

}  // namespace
}  // namespace kv::testing
