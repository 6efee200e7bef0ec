// Archives written from a description read back through the info reader:
// chunk layout, names, code entries, string references, audio groups and the
// version-dependent layouts.
#include <gtest/gtest.h>

#include <set>

#include "tests/tools/archive/archive_fixture.h"
#include "tools/archive/archive_writer.h"
#include "tools/archive/code_names.h"

namespace kv::archive::test {
namespace {

class FullArchive : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    built_ = new BuiltArchive(BuildArchive(FullDesc()));
    info_ = new ArchiveInfo(InspectArchive(built_->data));
  }
  static void TearDownTestSuite() {
    delete built_;
    delete info_;
  }
  static BuiltArchive* built_;
  static ArchiveInfo* info_;
};
BuiltArchive* FullArchive::built_ = nullptr;
ArchiveInfo* FullArchive::info_ = nullptr;

TEST_F(FullArchive, ChunksFollowEachOtherInTheLoaderOrder) {
  const ArchiveInfo& info = *info_;
  ASSERT_TRUE(info.ok()) << FormatProblem(*info.problem);
  EXPECT_EQ(info.form_length + 8, built_->data.size());
  const std::vector<std::string> order = ChunkOrder(true);
  ASSERT_EQ(info.chunks.size(), order.size());
  uint32_t at = 8;
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(order[i]);
    EXPECT_EQ(info.chunks[i].tag, order[i]);
    EXPECT_EQ(info.chunks[i].offset, at);
    EXPECT_EQ(info.chunks[i].size, built_->chunks[i].size);
    EXPECT_EQ(info.chunks[i].size % 4, 0u);
    at += 8 + info.chunks[i].size;
  }
  EXPECT_EQ(at, built_->data.size());
  EXPECT_EQ(info.FindChunk("DAFL")->size, 8u);
}

TEST_F(FullArchive, ResourceNamesKeepTheirNumbersAndGaps) {
  const ArchiveInfo& info = *info_;
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"EXTN", {"ext_tools"}},
      {"SOND", {"snd_jump", "snd_theme", "snd_stream"}},
      {"AGRP", {"audiogroup_default", "music"}},
      {"SPRT", {"spr_a", "spr_ball"}},
      {"BGND", {"bg_sky"}},
      {"PATH", {"pth_patrol"}},
      {"SCPT", {"scr_init", "scr_move"}},
      {"SHDR", {"sh_tint"}},
      {"FONT", {"fnt_small"}},
      {"TMLN", {"tl_intro"}},
      {"OBJT", {"obj_parent", "", "", "obj_child"}},
      {"ROOM", {"room_a", "room_b"}},
  };
  for (const auto& [tag, names] : expected) {
    const InfoResourceList* list = info.FindResources(tag);
    ASSERT_NE(list, nullptr) << tag;
    EXPECT_EQ(list->names, names) << tag;
  }
  EXPECT_EQ(info.game_name, "full");
  EXPECT_EQ(info.display_name, "Full archive");
  EXPECT_EQ(info.room_order, (std::vector<uint32_t>{1, 0}));
}

TEST_F(FullArchive, EveryCodeNumberNamesTheConventionalFunction) {
  const ArchiveInfo& info = *info_;
  const auto& names = info.code_names;
  ASSERT_EQ(names, built_->code_names);
  std::set<std::string> all(names.begin(), names.end());
  EXPECT_EQ(all.size(), names.size()) << "code names are unique";
  for (const char* n : {"qvs_Script_scr_init", "qvs_Script_scr_move", "qvs_Global_setup", "qvs_Timeline_tl_intro_30",
                        "qvs_Object_obj_child_Collision_0", "qvs_Object_obj_child_Step_1",
                        "qvs_Object_obj_child_Alarm_2", "qvs_Room_room_a_Create", "qvs_RoomCC_room_a_2_Create"}) {
    EXPECT_TRUE(all.count(n)) << n;
  }
  ASSERT_EQ(info.objects.size(), 2u);
  EXPECT_EQ(info.objects[1].index, 3);
  EXPECT_EQ(info.objects[1].parent, 0);
  ASSERT_EQ(info.objects[1].events.size(), 5u);
  for (const InfoObject& o : info.objects) {
    for (const InfoEvent& e : o.events) {
      ASSERT_GE(e.code, 0);
      EXPECT_EQ(names.at(size_t(e.code)), ObjectEventCodeName(o.name, e.type, e.sub));
    }
  }
  const InfoRoom& room = info.rooms.at(0);
  EXPECT_EQ(names.at(size_t(room.creation_code)), "qvs_Room_room_a_Create");
  ASSERT_EQ(room.instances.size(), 3u);
  EXPECT_EQ(room.instances[0].creation_code, -1);
  EXPECT_EQ(room.instances[1].creation_code, -1);
  EXPECT_EQ(room.instances[2].id, 100002u);
  EXPECT_EQ(names.at(size_t(room.instances[2].creation_code)), InstanceCodeName("room_a", 100002));
  EXPECT_EQ(info.rooms.at(1).creation_code, -1);
  EXPECT_EQ(room.tile_count, 1u);
}

TEST_F(FullArchive, StringReferencesPointAtLengthPrefixedTexts) {
  const auto& d = built_->data;
  std::set<std::string> texts;
  for (const auto& [at, text] : info_->strings) {
    EXPECT_EQ(ReadU32(d, at - 4), text.size());
    EXPECT_EQ(d.at(at + text.size()), 0) << text;
    EXPECT_TRUE(texts.insert(text).second) << "\"" << text << "\" stored twice";
  }
  // The general header's game name (+40) points at the text "full".
  const uint32_t ref = ReadU32(d, ChunkData(*info_, "GEN8") + 40);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[ref])), "full");
}

TEST_F(FullArchive, SoundsOfOtherGroupsGoToTheirGroupFile) {
  const ArchiveInfo& info = *info_;
  ASSERT_EQ(info.sounds.size(), 3u);
  EXPECT_EQ(info.sounds[0].group, 0u);
  EXPECT_EQ(info.sounds[0].audo_index, 0);
  EXPECT_EQ(info.sounds[0].kind, 101u);
  EXPECT_EQ(info.sounds[1].group, 1u);
  EXPECT_EQ(info.sounds[1].audo_index, 0);
  EXPECT_EQ(info.sounds[2].audo_index, -1);
  EXPECT_EQ(info.sounds[2].kind, 100u);
  EXPECT_EQ(info.sounds[2].file, "snd_stream.ogg");
  ASSERT_EQ(info.audio_entries.size(), 1u);

  ASSERT_EQ(built_->audio_group_files.size(), 1u);
  const auto& [group, file] = built_->audio_group_files[0];
  EXPECT_EQ(group, 1u);
  EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 12), "AUDO");
  EXPECT_EQ(ReadU32(file, 16), 1u);  // one entry
  const uint32_t entry = ReadU32(file, 20);
  EXPECT_EQ(ReadU32(file, entry), 44u + 200u);  // 100 16-bit samples after the 44-byte WAVE header
  EXPECT_EQ(std::string(file.begin() + entry + 4, file.begin() + entry + 8), "RIFF");
  const ArchiveInfo gi = InspectArchive(file);
  EXPECT_TRUE(gi.ok()) << FormatProblem(*gi.problem);
  EXPECT_EQ(gi.audio_entries, (std::vector<uint32_t>{244}));
}

// The header's room list moves with the format version; every other
// version-dependent layout must still read back.
TEST(ArchiveVersions, HeaderRoomListAndLayoutsFollowTheVersion) {
  struct Case {
    uint8_t version;
    uint32_t major;
    uint32_t room_count_at;
  };
  const Case cases[] = {{5, 1, 36}, {8, 1, 100}, {9, 1, 100}, {10, 1, 104}, {11, 1, 112},
                        {12, 1, 120}, {13, 1, 124}, {14, 1, 128}, {16, 1, 128}, {16, 2, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + " major " + std::to_string(c.major));
    ArchiveDesc d = FullDesc();
    d.header.version = c.version;
    d.header.major = c.major;
    d.header.room_order = {"room_b", "room_a"};
    const std::vector<uint8_t> data = WriteArchive(d);
    const ArchiveInfo info = InspectArchive(data);
    ASSERT_TRUE(info.ok()) << FormatProblem(*info.problem);
    const uint32_t gen = ChunkData(info, "GEN8");
    EXPECT_EQ(data[gen + 1], c.version);
    EXPECT_EQ(ReadU32(data, gen + c.room_count_at), 2u);
    EXPECT_EQ(info.room_order, (std::vector<uint32_t>{1, 0}));
    // 2 scripts, 1 global, 2 moments, 6 events, room and instance creation code.
    EXPECT_EQ(info.code_names.size(), 13u);
    EXPECT_FALSE(info.textures.empty());
  }
  ArchiveDesc no_code = FullDesc();
  no_code.code_chunk = false;
  const ArchiveInfo info = InspectArchive(WriteArchive(no_code));
  ASSERT_TRUE(info.ok()) << FormatProblem(*info.problem);
  std::vector<std::string> tags;
  for (const InfoChunk& c : info.chunks) tags.push_back(c.tag);
  EXPECT_EQ(tags, ChunkOrder(false));
}

}  // namespace
}  // namespace kv::archive::test
