// The general header, the built-in families, OPTN, LANG and options.ini.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/runner/archive/game_options.h"
#include "engine/runner/archive/runner_ini.h"
#include "engine/world/room_record.h"
#include "loader_fixture.h"

namespace kv::loader_test {
namespace {

TEST_F(LoaderTest, RoomCountOffsetFollowsTheHeaderVersion) {
  const struct {
    uint8_t version;
    uint32_t offset;
  } table[] = {{7, 36}, {8, 100}, {9, 100}, {10, 104}, {11, 112}, {12, 120}, {13, 124}, {14, 128}, {16, 128}};
  for (const auto& row : table) EXPECT_EQ(GeneralHeader_RoomCountOffset(row.version), row.offset) << int(row.version);

  for (uint8_t version : {uint8_t{16}, uint8_t{9}}) {
    SCOPED_TRACE(int(version));
    ArchiveDesc d = FullDesc();
    d.header.version = version;
    BuiltArchive built = BuildArchive(d);
    const uint32_t gen8 = FindChunk(built, "GEN8")->offset + 8;
    const uint32_t at = version == 16 ? 128 : 100;
    ASSERT_EQ(ReadU32(built.data, gen8 + at), 2u);  // the writer put the count there
    ASSERT_TRUE(Load(built.data)) << error_;
    EXPECT_EQ(Room_Order(), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(Room_First(), 1);
    EXPECT_EQ(Room_Next(1), 0);
    EXPECT_EQ(Room_Next(0), -1);
    EXPECT_EQ(Room_Previous(1), -1);
    Runner_FreeGameData();
  }
}

TEST_F(LoaderTest, HeaderFieldsAndTheFullScreenSwitch) {
  ArchiveDesc d = FullDesc();
  d.header.window_width = 1024;
  d.header.window_height = 600;
  d.header.flags = 0x8021;
  d.header.game_id = 77;
  Loader().settings.inAWindow = true;
  ASSERT_TRUE(LoadDesc(d)) << error_;
  const GeneralHeader& h = Loader_Header();
  EXPECT_EQ(h.windowWidth, 1024u);
  EXPECT_EQ(h.windowHeight, 600u);
  EXPECT_EQ(h.flags, 0x8020u);  // bit 0 cleared by "-inawindow"
  EXPECT_TRUE(h.ScriptObjectMode());
  EXPECT_EQ(h.gameId, 77u);
  EXPECT_EQ(h.gameName, "full");
  EXPECT_EQ(h.displayName, "Full archive");
}

TEST_F(LoaderTest, OlderHeaderKeepsTheDefaultCaption) {
  ArchiveDesc d = FullDesc();
  d.header.version = 9;
  ASSERT_TRUE(LoadDesc(d)) << error_;
  EXPECT_EQ(Loader_Header().displayName, "Made with Korvane");
  EXPECT_EQ(Loader_Header().featureFlags, ~uint64_t{0});
}

int g_familyRuns = 0;

TEST_F(LoaderTest, BuiltinFamiliesRegisterOnlyWithAHeaderAndOnce) {
  g_familyRuns = 0;
  BuiltinFamilies_Add("Test", [] { ++g_familyRuns; });
  // FORM { DAFL(4 bytes) }: no header.
  std::vector<uint8_t> bare = {'F', 'O', 'R', 'M', 12, 0, 0, 0, 'D', 'A', 'F', 'L', 4, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(Load(bare)) << error_;
  EXPECT_EQ(g_familyRuns, 0);
  ASSERT_TRUE(LoadDesc(FullDesc())) << error_;
  EXPECT_EQ(g_familyRuns, 1);
  ASSERT_TRUE(Code_Load());
  EXPECT_EQ(g_familyRuns, 1);
}

TEST_F(LoaderTest, OptionsAndTheirSpecialPairs) {
  ArchiveDesc d = FullDesc();
  d.options.scale = 50;
  d.options.new_audio = true;
  d.options.freeze_when_inactive = true;
  ASSERT_TRUE(LoadDesc(d)) << error_;
  const GameOptions& o = Options();
  EXPECT_EQ(o.scale, 50);
  EXPECT_TRUE(o.newAudio);
  EXPECT_TRUE(o.freezeWhenInactive);
  EXPECT_EQ(o.sleepMargin, 25);
  EXPECT_TRUE(o.hasDrawColour);
  EXPECT_EQ(o.drawColour, 0xFFFFFFFFu);
  EXPECT_EQ(o.names, (std::vector<std::string>{"MAX_LIVES", "VersionMajor"}));  // special pairs kept out
  EXPECT_EQ(o.values, (std::vector<std::string>{"3", "4"}));
  EXPECT_EQ(o.versionMajor, 4);
}

TEST_F(LoaderTest, SleepMarginTextTenGivesTenMilliseconds) {
  ArchiveDesc d = FullDesc();
  d.options.sleep_margin = 10;
  d.options.draw_colour.reset();
  d.options.constants.clear();
  ASSERT_TRUE(LoadDesc(d)) << error_;
  EXPECT_EQ(Options().sleepMargin, 10);
  EXPECT_TRUE(Options().names.empty());
}

TEST_F(LoaderTest, OptionsOfAnotherFormatVersionKeepTheDefaults) {
  ArchiveDesc d = FullDesc();
  d.options.scale = 50;
  std::vector<uint8_t> bytes = WriteArchive(d);
  ApplyCorruption(bytes, ParseCorruption("patch:OPTN:4:3"));
  ASSERT_TRUE(Load(bytes)) << error_;
  const GameOptions defaults;
  const GameOptions& o = Options();
  EXPECT_EQ(o.scale, defaults.scale);
  EXPECT_EQ(o.sleepMargin, 10);
  EXPECT_EQ(o.newAudio, defaults.newAudio);
  EXPECT_FALSE(o.hasDrawColour);
  EXPECT_TRUE(o.names.empty());
}

TEST_F(LoaderTest, LanguagesWithAndWithoutEntries) {
  ASSERT_TRUE(LoadDesc(FullDesc())) << error_;
  EXPECT_EQ(Languages().current, 0);
  ASSERT_EQ(Languages().languages.size(), 1u);
  EXPECT_EQ(Languages().languages[0].texts[1], "Bye");
  Runner_FreeGameData();

  ArchiveDesc d = FullDesc();
  d.language.entry_ids = {"a", "b", "c", "d", "e"};
  d.language.languages.clear();
  ASSERT_TRUE(LoadDesc(d)) << error_;
  EXPECT_EQ(Languages().current, -1);
  EXPECT_TRUE(Languages().entryIds.empty());
}

TEST(RunnerIniTest, DefaultSectionFlags) {
  EXPECT_EQ(RunnerIni_Flag("True"), 1);
  EXPECT_EQ(RunnerIni_Flag("1"), 1);
  EXPECT_EQ(RunnerIni_Flag("true"), 0);
  EXPECT_EQ(RunnerIni_Flag("False"), 0);
  EXPECT_EQ(RunnerIni_PathFor("data.win"), "");
  EXPECT_EQ(RunnerIni_PathFor("/games/x/data.win"), "/games/x/options.ini");
  EXPECT_EQ(RunnerIni_PathFor("C:\\games\\data.win"), "C:\\games/options.ini");
}

TEST_F(LoaderTest, OptionsIniBesideTheGameFileIsRead) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kv_loader_ini_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    std::vector<uint8_t> bytes = WriteArchive(FullDesc());
    std::ofstream(dir / "data.win", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::ofstream(dir / "options.ini") << "[DEFAULT]\nOrientLandscape=True\nOrientLandscapeFlipped=1\n"
                                          "OrientPortrait=true\nDebug=0\nTrace = 3\n";
  }
  ASSERT_TRUE(RunnerLoadGame((dir / "data.win").string(), &error_)) << error_;
  const RunnerIniSettings& s = RunnerIniState();
  EXPECT_TRUE(s.loaded);
  EXPECT_EQ(s.orientLandscape, 1);
  EXPECT_EQ(s.orientLandscapeFlipped, 1);
  EXPECT_EQ(s.orientPortrait, 0);
  EXPECT_EQ(s.debug, false);
  EXPECT_EQ(s.trace, true);
  EXPECT_TRUE(Code_Load());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kv::loader_test
