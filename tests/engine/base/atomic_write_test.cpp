#include "engine/base/atomic_write.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/file_io.h"
#include "tests/engine/base/save_area_fixture.h"

namespace kv::testing {
namespace {

class AtomicWriteTest : public SaveAreaTest {};

void AbortBeforeRename(const char* temporaryPath, const char*) {
  // The new bytes are complete on disk under the temporary name.
  std::abort();
}

TEST_F(AtomicWriteTest, CrashBetweenWriteAndRenameKeepsThePreviousFile) {
  ASSERT_TRUE(LoadSave_WriteFile("slot.sav", "previous", 8));
  // The default ("fast") death-test style forks: the child writes into this
  // very save folder and dies between writing and renaming.
  EXPECT_DEATH(
      {
        AtomicWrite_SetBeforeRenameHook(&AbortBeforeRename);
        LoadSave_WriteFile("slot.sav", "replacement", 11);
      },
      "");
  EXPECT_EQ(ReadText(P("save/slot.sav")), "previous");
  // The child got as far as a complete temporary file, which is abandoned.
  std::vector<std::string> names = FolderNames(P("save"));
  ASSERT_EQ(names.size(), 2u);
  std::string temporary = names[0] == "slot.sav" ? names[1] : names[0];
  EXPECT_EQ(temporary.rfind(".slot.sav.tmp-", 0), 0u) << temporary;
  EXPECT_EQ(ReadText(P("save/" + temporary)), "replacement");
  // A later write still works.
  ASSERT_TRUE(LoadSave_WriteFile("slot.sav", "next", 4));
  EXPECT_EQ(ReadText(P("save/slot.sav")), "next");
}

TEST_F(AtomicWriteTest, WriteReplacesWholeFileAndLeavesNoTemporaryFile) {
  WriteText(P("save/a.bin"), "a much longer old content");
  ASSERT_EQ(::chmod(P("save/a.bin").c_str(), 0640), 0);
  ASSERT_TRUE(LoadSave_WriteFile("a.bin", "new", 3));
  EXPECT_EQ(ReadText(P("save/a.bin")), "new");
  struct stat st;
  ASSERT_EQ(::stat(P("save/a.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "an existing file keeps its permissions";
  EXPECT_EQ(FolderNames(P("save")), std::vector<std::string>{"a.bin"});
}

TEST_F(AtomicWriteTest, WriteDoesNotFollowALinkAtTheTarget) {
  WriteText(P("elsewhere/victim.txt"), "safe");
  ASSERT_EQ(::symlink(P("elsewhere/victim.txt").c_str(), P("save/link.txt").c_str()), 0);
  // The link resolves outside the save folder, so the name is refused.
  EXPECT_FALSE(LoadSave_WriteFile("link.txt", "owned", 5));
  EXPECT_EQ(ReadText(P("elsewhere/victim.txt")), "safe");
  // Written directly, the atomic rename replaces the link itself.
  ASSERT_TRUE(AtomicWriteFile(P("save/link.txt"), "mine", 4));
  EXPECT_EQ(ReadText(P("elsewhere/victim.txt")), "safe");
  EXPECT_EQ(ReadText(P("save/link.txt")), "mine");
}

TEST_F(AtomicWriteTest, FailuresAreReportedNotSilent) {
  std::string error;
  EXPECT_FALSE(AtomicWriteFile(P("missing/folder/x"), "x", 1, &error));
  EXPECT_NE(error.find("cannot create temporary file"), std::string::npos);
  ASSERT_TRUE(Directory_Create(P("save/dir")));
  EXPECT_FALSE(AtomicWriteFile(P("save/dir"), "x", 1, &error));
  EXPECT_FALSE(LoadSave_WriteFile("dir", "x", 1));
  EXPECT_TRUE(MessageContains("Error! could not write file"));
}

TEST_F(AtomicWriteTest, NamesUpToTheLongestTheFolderTakesCanBeSaved) {
  // The temporary name adds ".", ".tmp-<pid>-<n>": names of 245 to 255
  // bytes could not be saved while it was that much longer.
  for (size_t length : {200u, 245u, 250u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name(length, 'n');
    ASSERT_TRUE(LoadSave_WriteFile(name.c_str(), "long", 4));
    EXPECT_EQ(ReadText(P("save/" + name)), "long");
    ASSERT_TRUE(LoadSave_WriteFile(name.c_str(), "again", 5)) << "an existing long name is replaced";
    EXPECT_EQ(ReadText(P("save/" + name)), "again");
  }
  EXPECT_EQ(FolderNames(P("save")).size(), 4u) << "no temporary file is left";
}

TEST_F(AtomicWriteTest, AStreamedFileReplacesTheTargetOnlyOnCommit) {
  WriteText(P("save/log.bin"), "old");
  {
    AtomicFileWriter w;
    ASSERT_TRUE(w.Open(P("save/log.bin")));
    EXPECT_TRUE(w.Write("part one, ", 10));
    EXPECT_TRUE(w.Write("part two", 8));
    EXPECT_EQ(ReadText(P("save/log.bin")), "old") << "the target is untouched while writing";
    ASSERT_TRUE(w.Commit());
    EXPECT_FALSE(w.IsOpen());
  }
  EXPECT_EQ(ReadText(P("save/log.bin")), "part one, part two");
  {
    AtomicFileWriter w;
    ASSERT_TRUE(w.Open(P("save/log.bin")));
    w.Write("lost", 4);
  }  // destroyed uncommitted, as in a run that ends before closing it
  EXPECT_EQ(ReadText(P("save/log.bin")), "part one, part two");
  EXPECT_EQ(FolderNames(P("save")), std::vector<std::string>{"log.bin"});
  AtomicFileWriter none;
  std::string error;
  EXPECT_FALSE(none.Commit(&error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace kv::testing
