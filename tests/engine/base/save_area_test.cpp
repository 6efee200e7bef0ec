#include "engine/base/save_area.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/base/path_resolve.h"
#include "tests/engine/base/save_area_fixture.h"

namespace kv::testing {
namespace {

class SaveMappingTest : public SaveAreaTest {};

// Every case runs with <root>/game as program folder and working directory
// and <root>/save as save folder. Expected paths are relative to the root;
// "-" means refused (empty).
struct MappingCase {
  const char* label;
  const char* cwd;   // current directory, relative to the root
  const char* name;  // "@/" at the start stands for the root
  const char* read;
  const char* save;
};

const MappingCase kCases[] = {
    {"bare name, cwd = program folder", "game", "hiscore.dat", "game/hiscore.dat", "save/hiscore.dat"},
    {"backslash folders", "game", "levels\\one.txt", "game/levels/one.txt", "save/levels/one.txt"},
    {"dot parts folded", "game", "./a/../b.txt", "game/b.txt", "save/b.txt"},
    {"bare name, cwd elsewhere", "elsewhere", "hiscore.dat", "game/hiscore.dat", "save/hiscore.dat"},
    {"inside working dir, cwd elsewhere", "elsewhere", "@/game/w.txt", "game/w.txt", "save/w.txt"},
    {"inside the save folder maps to itself", "game", "@/save/x.dat", "-", "save/x.dat"},
    {"save folder below cwd is not nested again", "", "save/x.dat", "game/save/x.dat", "save/x.dat"},
    {"write outside every root", "game", "@/elsewhere/evil.txt", "-", "-"},
    {"dot-dot out of cwd", "game", "../elsewhere/evil.txt", "-", "-"},
    {"dot-dot out of the save folder", "game", "@/save/../elsewhere/evil.txt", "-", "-"},
    {"dot-dot above the root folds to the root", "game", "/../../elsewhere.txt", "-", "-"},
    {"prefix without a component boundary", "game", "@/gamex/f.txt", "-", "-"},
    {"link in the save folder out of it", "game", "out/f.txt", "game/out/f.txt", "-"},
    {"link inside the save folder to itself", "game", "@/save/inner/f.txt", "-", "save/real/f.txt"},
    {"case-insensitive read", "game", "DATA\\level.txt", "game/Data/Level.TXT", "save/Data/Level.TXT"},
    // game/outlink leads to <root>/elsewhere: reads through it are refused
    // whichever folder the process runs in (re-rooted names once escaped).
    {"link in the program folder out of it", "game", "outlink/secret.txt", "-", "-"},
    {"link in the program folder, cwd elsewhere", "elsewhere", "outlink/secret.txt", "-", "save/outlink/secret.txt"},
    {"link resolved below cwd is re-rooted inside", "", "game/outlink/secret.txt", "game/elsewhere/secret.txt",
     "save/elsewhere/secret.txt"},
};

TEST_F(SaveMappingTest, TableOfMappingsOverEveryRoot) {
  ASSERT_TRUE(Directory_Create(P("gamex")));
  ASSERT_TRUE(Directory_CreateWithParents(P("game/Data")));
  WriteText(P("game/Data/Level.TXT"), "x");
  ASSERT_TRUE(Directory_Create(P("save/real")));
  ASSERT_EQ(::symlink(P("elsewhere").c_str(), P("save/out").c_str()), 0);
  ASSERT_EQ(::symlink(P("save/real").c_str(), P("save/inner").c_str()), 0);
  ASSERT_EQ(::symlink(P("elsewhere").c_str(), P("game/outlink").c_str()), 0);
  WriteText(P("elsewhere/secret.txt"), "secret");

  auto expand = [&](const char* text) -> std::string {
    std::string s = text;
    if (s == "-") return std::string();
    if (s.rfind("@/", 0) == 0) return P(s.substr(2));
    return P(s);
  };
  for (const MappingCase& c : kCases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(::chdir(P(c.cwd).c_str()), 0);
    CapturedMessages().clear();
    std::string name = c.name;
    if (name.rfind("@/", 0) == 0) name = P(name.substr(2));
    EXPECT_EQ(LoadSave_MapReadPath(name.c_str()), expand(c.read));
    EXPECT_TRUE(CapturedMessages().empty()) << "reads never print";
    std::string save = LoadSave_MapSavePath(name.c_str());
    EXPECT_EQ(save, expand(c.save));
    if (save.empty()) {
      EXPECT_TRUE(MessageContains("Error! not allowing save with filename '"));
    } else {
      EXPECT_TRUE(CapturedMessages().empty());
    }
  }
}

TEST_F(SaveMappingTest, RefusalMessageNamesTheFullPath) {
  EXPECT_EQ(LoadSave_MapSavePath(P("elsewhere/x/../evil.txt").c_str()), "");
  ASSERT_EQ(CapturedMessages().size(), 1u);
  EXPECT_EQ(CapturedMessages()[0], "Error! not allowing save with filename '" + P("elsewhere/evil.txt") + "'.\n");
}

TEST_F(SaveMappingTest, NullNameGivesEmptyPathsWithoutMessages) {
  EXPECT_EQ(LoadSave_MapReadPath(nullptr), "");
  EXPECT_EQ(LoadSave_MapSavePath(nullptr), "");
  EXPECT_TRUE(CapturedMessages().empty());
}

TEST_F(SaveMappingTest, PickedFilesAndAllowedFoldersOpenTheirPaths) {
  const std::string picked = P("elsewhere/Picked.txt");
  SaveArea_ReadList().Add(picked, false);
  SaveArea_SaveList().Add(picked, false);
  SaveArea_SaveList().Add(P("elsewhere/workshop"), true);

  // A picked file matches ignoring case; nothing is printed for it.
  EXPECT_EQ(LoadSave_MapReadPath(P("elsewhere/picked.TXT").c_str()), P("elsewhere/picked.TXT"));
  EXPECT_EQ(LoadSave_MapSavePath(picked.c_str()), picked);
  EXPECT_EQ(LoadSave_MapSavePath(P("elsewhere/workshop/item/a.bin").c_str()), P("elsewhere/workshop/item/a.bin"));
  EXPECT_TRUE(CapturedMessages().empty());
  EXPECT_TRUE(SaveArea_SaveList().MatchesFolder(P("elsewhere/workshop/item")));
  EXPECT_FALSE(SaveArea_SaveList().MatchesFolder(picked));
  // Other files next to them stay refused.
  EXPECT_EQ(LoadSave_MapSavePath(P("elsewhere/workshopx/a.bin").c_str()), "");
  EXPECT_EQ(LoadSave_MapReadPath(P("elsewhere/other.txt").c_str()), "");
}

TEST_F(SaveMappingTest, PickedFileInProgramFolderIsRedirectedWithWarning) {
  SaveArea_SaveList().Add(P("game/export.txt"), false);
  EXPECT_EQ(LoadSave_MapSavePath(P("game/export.txt").c_str()), P("save/export.txt"));
  ASSERT_EQ(CapturedMessages().size(), 1u);
  EXPECT_EQ(CapturedMessages()[0], "Warning! Save location - redirected to: '" + P("save/export.txt") + "'\n");
}

TEST_F(SaveMappingTest, ParentSaveFolderAcceptsItsOwnPaths) {
  ASSERT_TRUE(Directory_Create(P("parent")));
  EXPECT_EQ(LoadSave_MapSavePath(P("parent/slot1.sav").c_str()), "");
  SaveArea_SetParentSaveFolder(P("parent"));
  EXPECT_EQ(LoadSave_MapSavePath(P("parent/slot1.sav").c_str()), P("parent/slot1.sav"));
}

TEST_F(SaveMappingTest, NoSaveFolderRefusesEveryWrite) {
  SaveArea_SetSaveFolder("");
  EXPECT_EQ(LoadSave_MapSavePath("hiscore.dat"), "");
  EXPECT_TRUE(MessageContains("Error! not allowing save"));
}

TEST_F(SaveMappingTest, BufferFormRefusesWhatDoesNotFit) {
  char small[8] = "garbage";
  EXPECT_FALSE(LoadSave_MapSavePath(small, sizeof small, "hiscore.dat"));
  EXPECT_STREQ(small, "");
  char big[1024];
  EXPECT_TRUE(LoadSave_MapSavePath(big, sizeof big, "hiscore.dat"));
  EXPECT_EQ(std::string(big), P("save/hiscore.dat"));
}

TEST(SaveFolderForGame, UsesXdgDataHomeThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";

  ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(SaveArea_FolderForGame("Korvane"), "/data/xdg/Korvane/");
  EXPECT_EQ(SaveArea_FolderForGame("a/../b"), "/data/xdg/a_.._b/");
  EXPECT_EQ(SaveArea_FolderForGame(".."), "/data/xdg/_/");
  EXPECT_EQ(SaveArea_FolderForGame(""), "");
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  ::setenv("HOME", "/home/player", 1);
  EXPECT_EQ(SaveArea_FolderForGame("Korvane"), "/home/player/.local/share/Korvane/");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SaveArea_FolderForGame("Korvane"), "/home/player/.local/share/Korvane/");

  SaveArea_SetGameName("Korvane");
  EXPECT_EQ(GetSavePrePend(), "/home/player/.local/share/Korvane/");
  SaveArea_Reset();

  if (oldXdg) ::setenv("XDG_DATA_HOME", keepXdg.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
  if (oldHome) ::setenv("HOME", keepHome.c_str(), 1); else ::unsetenv("HOME");
}

TEST(PathAbsolute, FoldsSeparatorsAndDots) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"/a/b/../c", "/a/c"}, {"\\a\\\\b\\.\\c\\", "/a/b/c"}, {"/..", "/"}, {"/", "/"}, {"/a/./../../b", "/b"},
  };
  for (const auto& c : cases) EXPECT_EQ(Path_Absolute(c.in), c.out) << c.in;
  EXPECT_EQ(Path_Absolute("x"), Path_Join(Path_CurrentDirectory(), "x"));
}

TEST(PathIsWithin, WholeComponentsOnly) {
  std::string rest;
  EXPECT_TRUE(Path_IsWithin("/a/b/c", "/a/b/", &rest));
  EXPECT_EQ(rest, "c");
  EXPECT_TRUE(Path_IsWithin("/a/b", "/a/b", &rest));
  EXPECT_EQ(rest, "");
  EXPECT_FALSE(Path_IsWithin("/a/bc", "/a/b"));
  EXPECT_TRUE(Path_IsWithin("/x", "/", &rest));
  EXPECT_EQ(rest, "x");
  EXPECT_FALSE(Path_IsWithin("/a", ""));
}

}  // namespace
}  // namespace kv::testing
