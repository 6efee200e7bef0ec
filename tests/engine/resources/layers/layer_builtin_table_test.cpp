// The layer family registers its 153 built-ins in the fixed order, with
// their declared argument counts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/builtin_function.h"
#include "engine/resources/layers/layer_builtins.h"

namespace kv {
namespace {

TEST(LayerBuiltinTable, OrderAndCountsOfTheFamily) {
  Builtin_FreeTable();
  InitLayerFunctions();
  ASSERT_EQ(Builtin_Count(), kLayerBuiltinCount);
  struct Row {
    int id;
    const char* name;
    int argc;
  } rows[] = {
      {0, "layer_get_id", 1},
      {3, "layer_create", 2},
      {37, "layer_get_forced_depth", 0},          // the last of the 38 layer functions
      {38, "layer_background_get_id", 1},
      {53, "layer_background_change", 2},
      {64, "layer_background_get_speed", 1},
      {65, "layer_sprite_get_id", 2},
      {67, "layer_sprite_create", 4},
      {88, "layer_sprite_get_y", 1},
      {89, "instance_activate_layer", 1},
      {90, "instance_deactivate_layer", 1},
      {91, "layer_tilemap_get_id", 1},
      {93, "layer_tilemap_create", 6},
      {98, "tilemap_set", 4},
      {115, "draw_tile", 5},
      {117, "tilemap_get_global_mask", 0},
      {120, "tilemap_get_frame", 1},
      {121, "tile_set_empty", 1},
      {130, "tile_get_rotate", 1},
      {131, "layer_tile_exists", 2},
      {132, "layer_tile_create", 8},
      {141, "layer_tile_region", 5},
      {151, "layer_tile_get_visible", 1},
      {152, "layer_instance_get_instance", 1},
  };
  for (const Row& r : rows) {
    BuiltinFunction* entry = nullptr;
    int argc = -2;
    ASSERT_TRUE(Builtin_GetInfo(r.id, &entry, nullptr, &argc, nullptr)) << r.id;
    EXPECT_STREQ(entry->name, r.name) << r.id;
    EXPECT_EQ(argc, r.argc) << r.name;
  }
  std::set<std::string> names;
  for (int id = 0; id < kLayerBuiltinCount; ++id) names.insert(Builtin_Entry(id)->name);
  EXPECT_EQ(names.size(), static_cast<size_t>(kLayerBuiltinCount));
  // layer_background_change is layer_background_sprite under a second name.
  BuiltinRoutine sprite = nullptr, change = nullptr;
  Builtin_GetInfo(Builtin_FindIndex("layer_background_sprite"), nullptr, &sprite, nullptr, nullptr);
  Builtin_GetInfo(Builtin_FindIndex("layer_background_change"), nullptr, &change, nullptr, nullptr);
  EXPECT_EQ(sprite, change);
  Builtin_FreeTable();
}

}  // namespace
}  // namespace kv
