// The game's room order, which room indices and room_next follow: the
// start-up room first, the level rooms, cutscenes, trials and test rooms at
// the places the game's code counts on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/gamearchive/game_assets.h"

namespace kv::gamearchive {
namespace {

TEST(RoomOrder, RoomsStandAtTheirIndices) {
  const std::vector<std::string>& rooms = GameAssets::Get().RoomNames();
  ASSERT_EQ(rooms.size(), 146u);
  struct Case {
    size_t index;
    const char* room;
  };
  for (const Case& k : {Case{0, "room_init"},
                        Case{1, "room_performance"},
                        Case{2, "room_title"},
                        Case{3, "room_title_crawl"},
                        Case{4, "room_map"},
                        Case{5, "room_tutorial_chicken1"},
                        Case{9, "room_village_movement2"},
                        Case{18, "room_tut_panic"},
                        Case{19, "room_forest_iria_plain"},
                        Case{21, "room_forest_brevis_pass"},
                        Case{29, "room_forest_mouth_of_uahm"},
                        Case{39, "room_cave_sulphur_mines"},
                        Case{47, "room_snow_rezerod_rise"},
                        Case{56, "room_city_prison"},
                        Case{57, "room_palace_lobby"},
                        Case{63, "room_palace_boss"},
                        Case{68, "room_credits"},
                        Case{69, "room_tut_firebounce"},
                        Case{78, "room_tut_transplant"},
                        Case{79, "room_Test_FstSnwFirCrt_01"},
                        Case{93, "room_editor"},
                        Case{94, "room_editor_init"},
                        Case{97, "room_ruv_forest"},
                        Case{102, "rm_example_dye"},
                        Case{126, "room_test"},
                        Case{131, "room_tut_bodies"},
                        Case{140, "room_tut_gamepad_capture"},
                        Case{141, "room_test_snow_transition"},
                        Case{145, "room_alpha2"}}) {
    EXPECT_EQ(rooms.at(k.index), k.room) << k.index;
  }
  // Built-in names are no rooms.
  for (const char* name : {"room_goto", "room_next", "room_speed", "room_width", "room_caption"}) {
    EXPECT_EQ(std::count(rooms.begin(), rooms.end(), name), 0) << name;
  }
}

}  // namespace
}  // namespace kv::gamearchive
