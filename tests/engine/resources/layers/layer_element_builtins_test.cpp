// Background, sprite and tile elements through their built-ins: creation
// and destruction, every field set and read back, the defaults for missing
// elements, the families kept apart, the colour orders, and the instance
// held by an instance element.
#include "tests/engine/resources/layers/layer_builtins_fixture.h"

namespace kv {
namespace {

using LayerElementBuiltinsTest = LayerBuiltinsTest;

struct Field {
  const char* setter;
  const char* getter;
  double value, read;
};

TEST_F(LayerElementBuiltinsTest, BackgroundFieldsAndDefaults) {
  const double l = N("layer_create", {0, "Back"});
  const double e = N("layer_background_create", {l, 3});
  EXPECT_GE(e, 0);
  EXPECT_EQ(N("layer_background_get_sprite", {e}), 3);
  EXPECT_EQ(N("layer_background_get_visible", {e}), 1);
  EXPECT_EQ(N("layer_background_get_blend", {e}), -1);  // all 32 bits set, as a signed value
  const Field fields[] = {
      {"layer_background_visible", "layer_background_get_visible", 0, 0},
      {"layer_background_htiled", "layer_background_get_htiled", 1, 1},
      {"layer_background_vtiled", "layer_background_get_vtiled", 0.7, 1},
      {"layer_background_xscale", "layer_background_get_xscale", 2.5, 2.5},
      {"layer_background_yscale", "layer_background_get_yscale", -1, -1},
      {"layer_background_stretch", "layer_background_get_stretch", 1, 1},
      {"layer_background_blend", "layer_background_get_blend", 0x0000FF, 0x0000FF},
      {"layer_background_alpha", "layer_background_get_alpha", 0.25, 0.25},
      {"layer_background_index", "layer_background_get_index", 2, 2},
      {"layer_background_speed", "layer_background_get_speed", 0.5, 0.5},
      {"layer_background_sprite", "layer_background_get_sprite", 4, 4},
      {"layer_background_change", "layer_background_get_sprite", 5, 5},
  };
  for (const Field& f : fields) {
    EXPECT_EQ(N(f.setter, {e, f.value}), -1) << f.setter;
    EXPECT_EQ(N(f.getter, {e}), f.read) << f.getter;
  }
  // A missing element: the defaults.
  const struct {
    const char* getter;
    double fallback;
  } defaults[] = {{"layer_background_get_visible", 1}, {"layer_background_get_sprite", -1},
                  {"layer_background_get_htiled", 0},  {"layer_background_get_xscale", 1},
                  {"layer_background_get_blend", 0},   {"layer_background_get_alpha", 0},
                  {"layer_background_get_index", -1},  {"layer_background_get_speed", 0}};
  for (const auto& d : defaults) EXPECT_EQ(N(d.getter, {e + 100}), d.fallback) << d.getter;
  EXPECT_EQ(N("layer_background_get_index", {}), -1);  // a wrong count leaves -1
  EXPECT_NE(TakeError().find("layer_background_get_index() - wrong number of arguments"), std::string::npos);
  // Found by the layer's name only when the element carries it (archive backgrounds).
  EXPECT_EQ(N("layer_background_get_id", {l}), -1);
  EXPECT_EQ(N("layer_background_exists", {l, e}), 1);
  EXPECT_EQ(N("layer_background_exists", {"Back", e + 1}), 0);
  EXPECT_EQ(N("layer_background_create", {999, 3}), -1);
  EXPECT_EQ(TakeConsole(), "layer_background_create() - could not find specified layer in current room");
  N("layer_background_destroy", {e});
  EXPECT_EQ(N("layer_background_exists", {l, e}), 0);
}

TEST_F(LayerElementBuiltinsTest, SpriteFieldsAndDefaults) {
  const double l = N("layer_create", {0, "Decor"});
  const double e = N("layer_sprite_create", {"decor", 10.5, -4, 2});
  EXPECT_EQ(N("layer_sprite_get_x", {e}), 10.5);
  EXPECT_EQ(N("layer_sprite_get_y", {e}), -4);
  EXPECT_EQ(N("layer_sprite_get_sprite", {e}), 2);
  EXPECT_EQ(N("layer_sprite_get_blend", {e}), 4294967295.0);  // unsigned
  const Field fields[] = {
      {"layer_sprite_change", "layer_sprite_get_sprite", 6, 6},
      {"layer_sprite_index", "layer_sprite_get_index", 1.5, 1.5},
      {"layer_sprite_speed", "layer_sprite_get_speed", -2, -2},
      {"layer_sprite_xscale", "layer_sprite_get_xscale", 3, 3},
      {"layer_sprite_yscale", "layer_sprite_get_yscale", 0.5, 0.5},
      {"layer_sprite_angle", "layer_sprite_get_angle", 90, 90},
      {"layer_sprite_blend", "layer_sprite_get_blend", 0xFF0000, 0xFF0000},
      {"layer_sprite_alpha", "layer_sprite_get_alpha", 0.75, 0.75},
      {"layer_sprite_x", "layer_sprite_get_x", 100, 100},
      {"layer_sprite_y", "layer_sprite_get_y", 200, 200},
  };
  for (const Field& f : fields) {
    EXPECT_EQ(N(f.setter, {e, f.value}), -1) << f.setter;
    EXPECT_EQ(N(f.getter, {e}), f.read) << f.getter;
  }
  const struct {
    const char* getter;
    double fallback;
  } defaults[] = {{"layer_sprite_get_sprite", -1}, {"layer_sprite_get_index", -1}, {"layer_sprite_get_speed", 0},
                  {"layer_sprite_get_xscale", 1},  {"layer_sprite_get_angle", 0},  {"layer_sprite_get_blend", 0},
                  {"layer_sprite_get_alpha", 0},   {"layer_sprite_get_y", 0}};
  for (const auto& d : defaults) EXPECT_EQ(N(d.getter, {e + 100}), d.fallback) << d.getter;
  // Found by name (the archive's sprites carry one).
  LayerElement* named = Room_FindElement(&room_, static_cast<int32_t>(e));
  named->name = "Lamp";
  EXPECT_EQ(N("layer_sprite_get_id", {l, "lamp"}), e);
  EXPECT_EQ(N("layer_sprite_get_id", {l, "none"}), -1);
  EXPECT_EQ(N("layer_sprite_exists", {l, e}), 1);
  EXPECT_EQ(N("layer_sprite_create", {"nowhere", 0, 0, 0}), -1);
  EXPECT_EQ(TakeConsole(), "layer_sprite_create() - could not find specified layer in current room\n");
}

TEST_F(LayerElementBuiltinsTest, TileFieldsColourOrderAndTheirQuotedCountTexts) {
  const double l = N("layer_create", {0, "Tiles"});
  const double e = N("layer_tile_create", {l, 8, 16, 3, 4, 5, 6, 7});
  EXPECT_EQ(N("layer_tile_get_visible", {e}), 1);
  EXPECT_EQ(A("layer_tile_get_region", {e}), (std::vector<double>{4, 5, 6, 7}));
  const Field fields[] = {
      {"layer_tile_change", "layer_tile_get_sprite", 9, 9},
      {"layer_tile_xscale", "layer_tile_get_xscale", 2, 2},
      {"layer_tile_yscale", "layer_tile_get_yscale", 3, 3},
      {"layer_tile_alpha", "layer_tile_get_alpha", 0.5, 0.5},
      {"layer_tile_x", "layer_tile_get_x", -8, -8},
      {"layer_tile_y", "layer_tile_get_y", 12.25, 12.25},
      {"layer_tile_visible", "layer_tile_get_visible", 0, 0},
      {"layer_tile_visible", "layer_tile_get_visible", 0.3, 1},  // any real but 0
      {"layer_tile_blend", "layer_tile_get_blend", 255, 255},
  };
  for (const Field& f : fields) {
    EXPECT_EQ(N(f.setter, {e, f.value}), -1) << f.setter;
    EXPECT_EQ(N(f.getter, {e}), f.read) << f.getter;
  }
  // The game's red (255) is kept with red in bits 16-23.
  EXPECT_EQ(static_cast<TileElement*>(Room_FindElement(&room_, static_cast<int32_t>(e)))->blend, 0xFF0000u);
  N("layer_tile_region", {e, 1, 2, 3, 4});
  EXPECT_EQ(A("layer_tile_get_region", {e}), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(N("layer_tile_get_region", {e + 100}), -1);
  EXPECT_EQ(N("layer_tile_get_visible", {e + 100}), 0);
  // Count texts: the field routines quote their name.
  N("layer_tile_x", {e});
  EXPECT_NE(TakeError().find("\"layer_tile_x\"() - wrong number of arguments"), std::string::npos);
  N("layer_tile_region", {e});
  EXPECT_NE(TakeError().find("layer_tile_region() - wrong number of arguments"), std::string::npos);
  N("layer_tile_exists", {1, 2, 3});
  EXPECT_NE(TakeError().find("layer_tile_exists() - takes one or two parameters"), std::string::npos);
  EXPECT_EQ(N("layer_tile_create", {404, 0, 0, 0, 0, 0, 1, 1}), -1);
  EXPECT_EQ(TakeConsole(), "layer_tile_create() - could not find specified layer in current room\n");
}

TEST_F(LayerElementBuiltinsTest, FamiliesStayApartButDestroyAndExistsTakeAnyKind) {
  const double l = N("layer_create", {0, "L"});
  const double sprite = N("layer_sprite_create", {l, 0, 0, 1});
  const double tile = N("layer_tile_create", {l, 0, 0, 1, 0, 0, 2, 2});
  N("layer_sprite_x", {tile, 50});  // the wrong family changes nothing
  EXPECT_EQ(N("layer_tile_get_x", {tile}), 0);
  EXPECT_EQ(N("layer_sprite_get_x", {tile}), 0);
  EXPECT_EQ(N("layer_tile_exists", {sprite}), 1);  // one argument: any element
  EXPECT_EQ(N("layer_tile_exists", {l, sprite}), 0);
  EXPECT_EQ(N("layer_tile_exists", {l, tile}), 1);
  EXPECT_EQ(N("layer_sprite_destroy", {tile}), -1);  // deletes a tile element too
  EXPECT_EQ(N("layer_tile_exists", {tile}), 0);
  // Destroying the last element of a dynamic layer deletes the layer.
  RoomLayer* dynamic = Room_CreateDynamicLayer(&room_, 9);
  const int32_t dynamicId = dynamic->id;
  const double lone = N("layer_sprite_create", {dynamicId, 0, 0, 1});
  N("layer_sprite_destroy", {lone});
  EXPECT_EQ(Room_GetLayer(&room_, dynamicId), nullptr);
}

TEST_F(LayerElementBuiltinsTest, AnInstanceElementGivesItsInstanceEvenUnbound) {
  MakeObject(0, "obj");
  const double l = N("layer_create", {0, "L"});
  CInstance* i = Room_CreateInstanceOnLayer(0, 0, static_cast<int32_t>(l), 0);
  const double e = A("layer_get_all_elements", {l}).at(0);
  const int32_t id = i->id;
  EXPECT_EQ(N("layer_instance_get_instance", {e}), id);
  Instance_Delete(i);  // the element stays, unbound
  EXPECT_EQ(N("layer_instance_get_instance", {e}), id);
  const double sprite = N("layer_sprite_create", {l, 0, 0, 1});
  EXPECT_EQ(N("layer_instance_get_instance", {sprite}), -4);
}

}  // namespace
}  // namespace kv
