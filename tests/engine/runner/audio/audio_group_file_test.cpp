// A builder-made archive with an audio group whose data lives in
// "audiogroup1.dat": the load runs to the loaded state on the tick after
// the loader ends and posts one Save-Load event.
#include <filesystem>
#include <fstream>

#include "engine/audio/groups/audio_groups.h"
#include "engine/audio/legacy/legacy_sound.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_map.h"
#include "engine/base/save_area.h"
#include "tests/engine/audio/sound/audio_fixture.h"
#include "tests/engine/runner/archive/loader_fixture.h"

namespace kv::loader_test {
namespace {

using audio_test::ManualOutput;

std::vector<std::pair<int32_t, int>> g_events;

class AudioGroupFileTest : public LoaderTest {
 protected:
  void SetUp() override {
    LoaderTest::SetUp();
    Sound_OutputHooks().open = &ManualOutput::Open;
    Sound_OutputHooks().close = &ManualOutput::Close;
    AudioGroup_InstallHooks();
    g_events.clear();
    AudioGroup_Services().postMapEvent = [](int32_t map, int n) { g_events.push_back({map, n}); };
    dir_ = std::filesystem::temp_directory_path() / ("kv_agrp_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    LoaderTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  // Loads the archive, writes its group file (optionally with a bad tag)
  // and starts the sound system over it.
  void Start(bool badTag = false) {
    ArchiveDesc d;
    d.header.game_name = "groups";
    d.audio_groups = {"audiogroup_default", "sfx"};
    SoundDesc s;
    s.name = "snd_hit";
    s.kind = 101;
    s.data.kind = SoundDataDesc::Kind::Tone;
    s.data.samples = 400;
    s.group = Ref("sfx");
    d.sounds = {s};
    BuiltArchive built = BuildArchive(d);
    ASSERT_TRUE(Load(built.data)) << error_;
    SaveArea_SetProgramFolder(dir_.string() + "/");
    SaveArea_SetWorkingDirectory(dir_.string() + "/");
    ASSERT_EQ(built.audio_group_files.size(), 1u);
    std::vector<uint8_t> file = built.audio_group_files[0].second;
    if (badTag) file[8] = 'X';
    std::ofstream(dir_ / "audiogroup1.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    Audio_Configure(false, true);
    Sound_ReadArchive(true);
    Sound_Startup();
    ASSERT_TRUE(Sound_PreloadAll());
    Audio_Prepare();
  }
  std::filesystem::path dir_;
  ConsoleSettings savedConsole_;
};

TEST_F(AudioGroupFileTest, LoadReachesLoadedOnTheTickAfterTheLoader) {
  Start();
  ASSERT_TRUE(AudioGroup_LoadFile(1));
  EXPECT_EQ(AudioGroup_Get(1)->state, kGroupLoading);
  EXPECT_FALSE(AudioGroup_Unload(1));
  AudioGroup_Get(1)->loader->WaitForExit();
  EXPECT_EQ(AudioGroup_Get(1)->state, kGroupLoading);
  Audio_Tick();
  EXPECT_EQ(AudioGroup_Get(1)->state, kGroupLoaded);
  Audio_Tick();
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0].second, 72);
  CDS_Map* map = DsMap_Find(g_events[0].first);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Size(), 2);
  RValue key;
  MakeString(&key, "group_id");
  ASSERT_NE(map->Find(&key), nullptr);
  EXPECT_EQ(map->Find(&key)->value.real, 1.0);
  FreeValue(&key);
  EXPECT_GT(AudioSystem().assets.Get(0)->mixerBuffer, 0);
  EXPECT_GT(Audio_PlaySimpleSound(0, 1, 0), 400000);
}

TEST_F(AudioGroupFileTest, BadTagIsAFormatError) {
  Start(true);
  audio_test::Captured().clear();
  GetConsoleSettings().debuggerSink = [](const char* text) { audio_test::Captured() += text; };
  GetConsoleSettings().headless = true;
  EXPECT_FALSE(AudioGroup_LoadFile(1));
  EXPECT_NE(audio_test::Captured().find("Format error loading audiogroup1.dat\n"), std::string::npos);
  EXPECT_EQ(AudioGroup_Get(1)->state, kGroupUnloaded);
}

}  // namespace
}  // namespace kv::loader_test
