// Audio groups: the group file, the load / unload state machine, the event
// posted when a load completes and the freeing after voices stop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/groups/audio_groups.h"
#include "engine/data/ds/ds_entries.h"
#include "engine/data/ds/ds_map.h"
#include "engine/base/save_area.h"
#include "tests/engine/audio/sound/audio_fixture.h"

namespace kv::audio_test {
namespace {

std::vector<std::pair<int32_t, int>> g_posted;

// "FORM" + length + "AUDO" + chunk length + count + offsets + entries.
std::vector<uint8_t> GroupFile(const std::vector<std::vector<uint8_t>>& entries, const char* tag = "AUDO") {
  std::vector<uint8_t> f;
  auto put32 = [&f](uint32_t x) {
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(x >> (8 * i)));
  };
  auto putTag = [&f](const char* t) {
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(t[i]));
  };
  putTag("FORM");
  put32(0);
  putTag(tag);
  put32(1);
  put32(static_cast<uint32_t>(entries.size()));
  uint32_t at = 20 + 4 * static_cast<uint32_t>(entries.size());
  for (const auto& e : entries) {
    put32(at);
    at += 4 + static_cast<uint32_t>(e.size());
  }
  for (const auto& e : entries) {
    put32(static_cast<uint32_t>(e.size()));
    for (uint8_t b : e) f.push_back(b);
  }
  return f;
}

class AudioGroupTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    AudioGroup_InstallHooks();
    g_posted.clear();
    AudioGroup_Services().postMapEvent = [](int32_t map, int n) { g_posted.push_back({map, n}); };
    dir_ = std::filesystem::temp_directory_path() / ("kv_groups_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    SaveArea_SetProgramFolder(dir_.string() + "/");
    SaveArea_SetWorkingDirectory(dir_.string() + "/");
  }
  void TearDown() override {
    AudioTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  void WriteFile(const std::vector<uint8_t>& bytes) {
    std::ofstream((dir_ / "audiogroup1.dat").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Sound 0 in group 0, sound 1 in group 1 (entry 0 of its file); group 2
  // is declared but empty.
  void StartGroups() {
    SoundRecord a = Record("snd_base", 101, 0);
    SoundRecord b = Record("snd_group", 101, 0);
    b.group = 1;
    Audio_Configure(false, true);
    Audio_Load({a, b});
    AudioGroup_Load({"audiogroup_default", "sfx", "music_forest"});
    base_ = Wave(4800);
    const std::vector<AudioDataRecord> entries = {{base_.data(), static_cast<uint32_t>(base_.size())}};
    Audio_WAVs(entries, 0);
    Sound_Startup();
    Audio_Prepare();
  }
  void WaitLoader(int32_t group) {
    AudioGroup* g = AudioGroup_Get(group);
    ASSERT_NE(g, nullptr);
    if (g->loader) g->loader->WaitForExit();
  }
  std::filesystem::path dir_;
  std::vector<uint8_t> base_;
};

TEST_F(AudioGroupTest, LoadTicksToLoadedAndPostsOneEvent) {
  WriteFile(GroupFile({Wave(2400)}));
  StartGroups();
  EXPECT_FALSE(AudioGroup_LoadFile(0));
  EXPECT_TRUE(AudioGroup_IsLoaded(0));
  EXPECT_EQ(AudioGroup_Progress(0), 100);
  EXPECT_FALSE(AudioGroup_IsLoaded(1));
  EXPECT_EQ(Audio_PlaySimpleSound(1, 1, 0) > 0, false);  // not loaded yet

  ASSERT_TRUE(AudioGroup_LoadFile(1));
  EXPECT_EQ(AudioGroup_Get(1)->state, kGroupLoading);
  EXPECT_FALSE(AudioGroup_LoadFile(1));  // already loading
  EXPECT_FALSE(AudioGroup_Unload(1));    // the tick has not seen the end yet
  WaitLoader(1);
  EXPECT_EQ(AudioGroup_Progress(1), 100);
  EXPECT_TRUE(g_posted.empty());
  Audio_Tick();
  EXPECT_EQ(AudioGroup_Get(1)->state, kGroupLoaded);
  ASSERT_EQ(g_posted.size(), 1u);
  EXPECT_EQ(g_posted[0].second, 72);
  {
    CDS_Map* map = DsMap_Find(g_posted[0].first);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Size(), 2);
    RValue key = S("group_id");
    const MapEntry* id = map->Find(&key);
    FreeValue(&key);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->value.real, 1.0);
    key = S("type");
    EXPECT_NE(map->Find(&key), nullptr);
    FreeValue(&key);
  }
  Audio_Tick();
  EXPECT_EQ(g_posted.size(), 1u);
  EXPECT_NE(Captured().find("Audio group 1 -> Loading...\n"), std::string::npos);
  EXPECT_NE(Captured().find("Audio group 1 -> Loaded\n"), std::string::npos);
  EXPECT_GT(AudioSystem().assets.Get(1)->mixerBuffer, 0);
  EXPECT_GT(Audio_PlaySimpleSound(1, 1, 1), 0);
}

TEST_F(AudioGroupTest, UnloadFreesOnlyAfterVoicesStop) {
  WriteFile(GroupFile({Wave(48000)}));
  StartGroups();
  ASSERT_TRUE(AudioGroup_LoadFile(1));
  WaitLoader(1);
  Audio_Tick();
  const int32_t voice = Audio_PlaySimpleSound(1, 1, 1);
  ASSERT_GT(voice, 0);
  ASSERT_TRUE(AudioGroup_Unload(1));
  EXPECT_FALSE(AudioGroup_IsLoaded(1));
  EXPECT_FALSE(AudioGroup_Get(1)->fileData.empty());  // the voice still plays
  for (int i = 0; i < 5 && AudioGroup_Get(1)->state != kGroupUnloaded; ++i) Audio_Tick();
  EXPECT_EQ(AudioGroup_Get(1)->state, kGroupUnloaded);
  EXPECT_TRUE(AudioGroup_Get(1)->fileData.empty());
  EXPECT_FALSE(AudioSystem().assets.Get(1)->hasEntry);
}

TEST_F(AudioGroupTest, RefusedLoads) {
  StartGroups();
  EXPECT_FALSE(AudioGroup_LoadFile(1));
  EXPECT_NE(Captured().find("Failed to load audiogroup1.dat\n"), std::string::npos);
  WriteFile(GroupFile({Wave(100)}, "XUDO"));
  EXPECT_FALSE(AudioGroup_LoadFile(1));
  EXPECT_NE(Captured().find("Format error loading audiogroup1.dat\n"), std::string::npos);
  EXPECT_EQ(AudioGroup_Get(1)->state, kGroupUnloaded);
  EXPECT_FALSE(AudioGroup_LoadFile(2));  // declared, holds no sound
  EXPECT_FALSE(AudioGroup_LoadFile(3));
  EXPECT_FALSE(AudioGroup_LoadFile(-1));
  EXPECT_EQ(AudioGroup_Name(1), "sfx");
  EXPECT_EQ(AudioGroup_Name(9), "<undefined>");
  EXPECT_EQ(AudioGroup_Progress(9), 0);
}

TEST(AudioGroupFile, EntriesOutsideTheImageAreEmpty) {
  std::vector<uint8_t> f = GroupFile({{1, 2, 3}, {4, 5}});
  std::vector<AudioDataRecord> entries;
  ASSERT_TRUE(AudioGroup_ParseFile(f, &entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].length, 2u);
  EXPECT_EQ(entries[1].data[1], 5);
  f.resize(f.size() - 1);  // the last entry is cut short
  ASSERT_TRUE(AudioGroup_ParseFile(f, &entries));
  EXPECT_NE(entries[0].data, nullptr);
  EXPECT_EQ(entries[1].data, nullptr);
  f[16] = 200;  // more offsets than the file holds
  EXPECT_FALSE(AudioGroup_ParseFile(f, &entries));
  EXPECT_FALSE(AudioGroup_ParseFile(std::vector<uint8_t>(10, 0), &entries));
}

}  // namespace
}  // namespace kv::audio_test
