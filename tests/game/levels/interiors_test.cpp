// Stone interiors: platforms that join into runs and take the palace or the
// city look, backdrop tiles that pick their piece from their neighbours and
// the environment, texture patches and panels, pits with their front and
// plank, and the interior lamps.
#include <gtest/gtest.h>

#include <set>

#include "game/core/api/api.h"
#include "tests/game/tools/level_world.h"
#include "tools/gamearchive/game_assets.h"

namespace kv::game::test {
namespace {

class Interiors : public ::testing::Test, public LevelWorld {
 protected:
  Interiors() {
    // Background tiles behind two platforms of the test room (depth 61),
    // blue city brick behind (400, 100) and purple behind (500, 100).
    for (const char* b : {"bg_tile_city_brick_blue", "bg_tile_city_brick_purple", "bg_tile_palace_brick_grey",
                          "bg_tile_city_wood"}) {
      w.desc().backgrounds.push_back(gamearchive::GameAssets::Get().Background(b));
    }
    for (auto [x, background] : std::initializer_list<std::pair<int32_t, const char*>>{
             {384, "bg_tile_city_brick_blue"}, {484, "bg_tile_city_brick_purple"}}) {
      archive::TileDesc t;
      t.x = x;
      t.y = 64;
      t.width = 32;
      t.height = 32;
      t.background = archive::Ref(background);
      t.depth = 61;
      w.room().tiles.push_back(t);
    }
  }
  void SetUp() override { ASSERT_TRUE(Start()); }
  double Sprite(const char* name) const { return w.SpriteIndex(name); }
  CInstance* Controller(double roomType) {
    CInstance* c = w.InstancesOf("obj_global_controller").empty() ? w.Create("obj_global_controller", -100, -100)
                                                                   : w.InstancesOf("obj_global_controller")[0];
    w.Set(c, v::roomType, roomType);
    return c;
  }
};

TEST_F(Interiors, PlatformsLinkToTheNeighboursStandingBeforeThem) {
  CInstance* left = w.Create("obj_stone_interior_platform", 100, 100);
  CInstance* middle = w.Create("obj_stone_interior_platform", 132, 100);
  CInstance* right = w.Create("obj_stone_interior_platform", 164, 100);
  CInstance* alone = w.Create("obj_stone_interior_platform", 300, 100);
  CInstance* apart = w.Create("obj_stone_interior_platform", 364, 100);  // 64 from the lone one
  EXPECT_EQ(w.Get(left, bv::sprite_index), Sprite("spr_stone_interior_platform_single"))
      << "made first, it sees no neighbour";
  EXPECT_EQ(w.Get(middle, v::leftPlatform), Id(left));
  EXPECT_EQ(w.Get(middle, v::rightPlatform), -4);
  EXPECT_EQ(w.Get(middle, bv::sprite_index), Sprite("spr_stone_interior_platform_right"));
  EXPECT_EQ(w.Get(right, bv::sprite_index), Sprite("spr_stone_interior_platform_right"));
  EXPECT_EQ(w.Get(alone, bv::sprite_index), Sprite("spr_stone_interior_platform_single"));
  EXPECT_EQ(w.Get(apart, bv::sprite_index), Sprite("spr_stone_interior_platform_single"));
  // A platform made between two standing ones is a middle piece.
  w.Call("instance_destroy", {Id(middle)});
  CInstance* again = w.Create("obj_stone_interior_platform", 132, 100);
  EXPECT_EQ(w.Get(again, bv::sprite_index), Sprite("spr_stone_interior_platform_mid"));
  // Made left of a run, it is the left end.
  CInstance* first = w.Create("obj_stone_interior_platform", 268, 100);
  EXPECT_EQ(w.Get(first, bv::sprite_index), Sprite("spr_stone_interior_platform_left"));
  // The passable wall's values.
  EXPECT_EQ(w.Get(first, v::passable), 1);
  EXPECT_EQ(w.Get(first, v::allowMantle), 0);
  EXPECT_EQ(w.Get(first, v::useIndexes), 0);
  EXPECT_EQ(w.Get(first, bv::depth), 18);
  // Its walking strip lies 16 pixels above its y.
  EXPECT_EQ(w.Get(first, bv::bbox_top), 84);
  EXPECT_EQ(w.Get(first, bv::bbox_bottom), 99);
}

TEST_F(Interiors, PlatformsTakeThePalaceOrTheCityLookAtRoomStart) {
  const char* stone[4] = {"spr_stone_interior_platform_mid", "spr_stone_interior_platform_single",
                          "spr_stone_interior_platform_left", "spr_stone_interior_platform_right"};
  const char* palace[4] = {"spr_palace_terrain_passable_mid", "spr_palace_terrain_passable_single",
                           "spr_palace_terrain_passable_left", "spr_palace_terrain_passable_right"};
  struct Case {
    const char* name;
    double roomType;
    std::vector<const char*> force;
    double x;  // 400: blue brick behind; 500: purple; 600: no tile
    const char* city;  // the city sprite, or none
    bool palaceLook;
    double depth;
  };
  const std::vector<Case> cases = {
      {"a village room", 0, {}, 600, nullptr, false, 18},
      {"a palace room", 5, {}, 600, nullptr, true, 9},
      {"a forced palace look", 1, {"forceTerrainPalace"}, 600, nullptr, true, 9},
      {"a city room without a tile", 4, {}, 600, "spr_city_terrain_passable_grey", false, 9},
      {"a city room with blue brick behind", 4, {}, 400, "spr_city_terrain_passable_blue", false, 9},
      {"a city room with purple brick behind", 4, {}, 500, "spr_city_terrain_passable_grey", false, 9},
      {"blue and wood forced: wood wins", 4, {"forceTerrainCityBlue", "forceTerrainCityWood"}, 400,
       "spr_city_terrain_passable_wood", false, 9},
      {"a forced city look in a village", 0, {"forceTerrainCityGrey"}, 400, "spr_city_terrain_passable_grey", false,
       9},
      {"a palace room with a forced city look", 5, {"forceTerrainCityBlue"}, 600, "spr_city_terrain_passable_blue",
       false, 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Controller(k.roomType);
    CInstance* p = w.Create("obj_stone_interior_platform", k.x, 100);
    for (const char* flag : k.force) w.SetVar(p, flag, 1);
    w.RunEvent(p, ev::RoomStart);
    const VarSlot pieces[4] = {v::spriteMid, v::spriteSingle, v::spriteLeft, v::spriteRight};
    for (int i = 0; i < 4; ++i) {
      const char* expected = k.city != nullptr ? k.city : k.palaceLook ? palace[i] : stone[i];
      EXPECT_EQ(w.Get(p, pieces[i]), Sprite(expected)) << i;
    }
    EXPECT_EQ(w.Get(p, v::useIndexes), k.city != nullptr ? 1 : 0);
    EXPECT_EQ(w.Get(p, bv::depth), k.depth);
    EXPECT_EQ(w.Get(p, bv::image_xscale), 1);
    w.Call("instance_destroy", {Id(p)});
  }
}

// Backdrop tiles: 32 x 32 with their origin in the middle, probing one
// sprite width away in the eight directions.
class Backdrops : public Interiors {
 protected:
  // Tiles at the listed offsets (in tiles) around (160, 160), then the tile
  // under test at (160, 160), made last so that it sees them all.
  CInstance* Around(const std::vector<std::pair<int, int>>& neighbours) {
    for (auto [dx, dy] : neighbours) w.Create("obj_stone_interior", 160 + 32 * dx, 160 + 32 * dy);
    return w.Create("obj_stone_interior", 160, 160);
  }
  void Clear() {
    for (CInstance* i : w.InstancesOf("obj_stone_interior")) w.Call("instance_destroy", {Id(i)});
    w.Step();
  }
  static std::vector<std::pair<int, int>> AllBut(std::vector<std::pair<int, int>> missing) {
    std::vector<std::pair<int, int>> out;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        if ((dx != 0 || dy != 0) && std::find(missing.begin(), missing.end(), std::pair{dx, dy}) == missing.end()) {
          out.push_back({dx, dy});
        }
      }
    }
    return out;
  }
};

TEST_F(Backdrops, ATilePicksTheEdgeCornerOrCentreThatFits) {
  using N = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    N neighbours;
    const char* sprite;
    int low, high;  // the frame's range
  };
  const std::vector<Case> cases = {
      {"alone", {}, "spr_stone_interior_center", 1, 1},
      {"in a horizontal strip", {{-1, 0}, {1, 0}}, "spr_stone_interior_center", 1, 1},
      {"with one neighbour", {{0, 1}}, "spr_stone_interior_center", 1, 1},
      {"the middle of a full block", AllBut({}), "spr_stone_interior_center", 1, 1},
      {"a top edge", {{-1, 0}, {1, 0}, {0, 1}}, "spr_stone_interior_top", 0, 11},
      {"a bottom edge", {{-1, 0}, {1, 0}, {0, -1}}, "spr_stone_interior_bottom", 0, 11},
      {"a left edge", {{0, -1}, {0, 1}, {1, 0}}, "spr_stone_interior_left", 0, 11},
      {"a right edge", {{0, -1}, {0, 1}, {-1, 0}}, "spr_stone_interior_right", 0, 11},
      {"a top-left corner", {{0, 1}, {1, 0}}, "spr_stone_interior_corners", 0, 7},
      {"a top-right corner", {{0, 1}, {-1, 0}}, "spr_stone_interior_corners", 8, 15},
      {"a bottom-right corner", {{0, -1}, {-1, 0}}, "spr_stone_interior_corners", 16, 23},
      {"a bottom-left corner", {{0, -1}, {1, 0}}, "spr_stone_interior_corners", 24, 31},
      {"an inner corner without the bottom-left", AllBut({{-1, 1}}), "spr_stone_interior_inner", 0, 7},
      {"without the bottom-right", AllBut({{1, 1}}), "spr_stone_interior_inner", 8, 15},
      {"without the top-right", AllBut({{1, -1}}), "spr_stone_interior_inner", 16, 23},
      {"without the top-left", AllBut({{-1, -1}}), "spr_stone_interior_inner", 24, 31},
      {"without the bottom-right and the top-left: bottom-right first", AllBut({{1, 1}, {-1, -1}}),
       "spr_stone_interior_inner", 8, 15},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* tile = Around(k.neighbours);
    EXPECT_EQ(w.Get(tile, bv::sprite_index), Sprite(k.sprite));
    const double frame = w.Get(tile, bv::image_index).num();
    EXPECT_GE(frame, k.low);
    EXPECT_LE(frame, k.high);
    EXPECT_EQ(frame, std::floor(frame));
    EXPECT_EQ(w.Get(tile, v::animated), 0);
    EXPECT_EQ(w.Get(tile, v::collisionSide), 175);
    Clear();
  }
}

TEST_F(Backdrops, TheEnvironmentPicksThePieces) {
  // A cave keeps the stone centre; the mountains animate their upper edges.
  struct Case {
    const char* name;
    double roomType;
    std::vector<std::pair<int, int>> neighbours;
    std::set<std::string> sprites;
    std::set<double> frames;
    double animated;
  };
  const std::vector<Case> cases = {
      {"a cave top edge", 2, {{-1, 0}, {1, 0}, {0, 1}}, {"spr_stone_interior_cave_top"}, {}, 0},
      {"a cave centre", 2, AllBut({}), {"spr_stone_interior_center"}, {1}, 0},
      {"a cave inner corner", 2, AllBut({{-1, 1}}), {"spr_stone_interior_cave_inner"}, {}, 0},
      {"a mountain top edge", 3, {{-1, 0}, {1, 0}, {0, 1}},
       {"spr_snow_interior_top", "spr_snow_interior_top2", "spr_snow_interior_top6"}, {0}, 1},
      {"a mountain left edge", 3, {{0, -1}, {0, 1}, {1, 0}},
       {"spr_snow_interior_left", "spr_snow_interior_left2", "spr_snow_interior_left6"}, {0}, 1},
      {"a mountain bottom edge", 3, {{-1, 0}, {1, 0}, {0, -1}}, {"spr_snow_interior_bottom"}, {}, 0},
      {"a mountain top-right corner", 3, {{0, 1}, {-1, 0}},
       {"spr_snow_interior_corner_ne", "spr_snow_interior_corner_ne2", "spr_snow_interior_corner_ne3",
        "spr_snow_interior_corner_ne4"},
       {1}, 1},
      {"a mountain bottom-left corner", 3, {{0, -1}, {1, 0}}, {"spr_snow_interior_corner_sw"}, {1}, 0},
      {"a mountain inner corner", 3, AllBut({{1, -1}}), {"spr_stone_interior_inner"}, {}, 0},
      {"a mountain centre", 3, AllBut({}), {"spr_snow_interior_center"}, {1}, 0},
      {"a forest room uses stone", 1, {{-1, 0}, {1, 0}, {0, 1}}, {"spr_stone_interior_top"}, {}, 0},
      {"a palace room uses stone", 5, AllBut({}), {"spr_stone_interior_center"}, {1}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.SetGlobal("roomType", k.roomType);
    CInstance* tile = Around(k.neighbours);
    bool known = false;
    for (const std::string& s : k.sprites) known = known || w.Get(tile, bv::sprite_index) == Sprite(s.c_str());
    EXPECT_TRUE(known);
    if (!k.frames.empty()) {
      EXPECT_EQ(k.frames.count(w.Get(tile, bv::image_index).num()), 1u);
    }
    EXPECT_EQ(w.Get(tile, v::animated), k.animated);
    Clear();
  }
}

TEST_F(Backdrops, InTheEditorEveryTileShowsTheEditorsFrame) {
  w.SetGlobal("roomType", 2);
  w.SetGlobal("levelEditor", 1);
  CInstance* tile = Around({{-1, 0}, {1, 0}, {0, 1}});
  EXPECT_EQ(w.Get(tile, bv::sprite_index), Sprite("spr_stone_interior_inner"));
  EXPECT_EQ(w.Get(tile, bv::image_index), 32);
  EXPECT_EQ(w.Get(tile, v::interiorTop), Sprite("spr_stone_interior_top")) << "the stone set, even in a cave";
  EXPECT_EQ(w.Get(tile, v::interiorCenter), Sprite("spr_stone_interior_center"));
}

TEST_F(Backdrops, AScaledTileProbesOneOfItsOwnWidthsAway) {
  w.Create("obj_stone_interior", 160 + 64, 160);
  w.Create("obj_stone_interior", 160 - 64, 160);
  w.Create("obj_stone_interior", 160, 160 + 64);
  // A tile made at scale 2 (through the room's instance list a scale comes
  // before the create event; here it is set and the create run again).
  CInstance* tile = w.Create("obj_stone_interior", 160, 160);
  w.Set(tile, bv::image_xscale, 2);
  w.RunEvent(tile, ev::Create);
  EXPECT_EQ(w.Get(tile, bv::sprite_index), Sprite("spr_stone_interior_top"));
}

TEST_F(Interiors, TexturePatchesAndPanels) {
  std::set<double> frames, scales;
  for (int i = 0; i < 40; ++i) {
    CInstance* patch = w.Create("obj_stone_interior_texture", 32 * i, 0);
    const double frame = w.Get(patch, bv::image_index).num();
    EXPECT_GE(frame, 0);
    EXPECT_LE(frame, 12);
    frames.insert(frame);
    scales.insert(w.Get(patch, bv::image_xscale).num());
    EXPECT_EQ(w.Get(patch, v::save_image_index), frame);
    EXPECT_EQ(w.Get(patch, v::save_image_xscale), w.Get(patch, bv::image_xscale));
    EXPECT_EQ(w.Get(patch, bv::image_speed), 0);
  }
  EXPECT_GT(frames.size(), 3u);
  EXPECT_EQ(scales, (std::set<double>{-1, 1}));

  // A lone panel (box 0..191 at (16, 16)) gets all nine pieces.
  CInstance* panel = w.Create("obj_stone_interior_texture_tiled", 16, 16);
  w.RunEvent(panel, ev::RoomStart);
  struct Piece {
    const char* variable;
    double x, y, frame;
  };
  const std::vector<Piece> pieces = {
      {"topSideLeft", 16, 16, 0},     {"topSideMiddle", 80, 16, 1},     {"rightSideTop", 144, 16, 2},
      {"rightSideMiddle", 144, 80, 4}, {"bottomSideRight", 144, 144, 7}, {"bottomSideMiddle", 80, 144, 6},
      {"leftSideBottom", 16, 144, 5}, {"leftSideMiddle", 16, 80, 3},    {"leftSideTop", 16, 16, 0},
  };
  for (const Piece& p : pieces) {
    SCOPED_TRACE(p.variable);
    CInstance* piece = w.Find(w.Var(panel, p.variable).num());
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(w.Get(piece, bv::x), p.x);
    EXPECT_EQ(w.Get(piece, bv::y), p.y);
    EXPECT_EQ(w.Get(piece, bv::image_index), p.frame);
    EXPECT_EQ(w.Get(piece, v::parent), -4);
  }
  EXPECT_EQ(Count("obj_stone_interior_texture_tiled_edges"), 9u);

  // Two panels side by side, tops level: each leaves out only the middle
  // piece of the shared side.
  CInstance* a = w.Create("obj_stone_interior_texture_tiled", 416, 16);
  CInstance* b = w.Create("obj_stone_interior_texture_tiled", 608, 16);
  w.RunEvent(a, ev::RoomStart);
  w.RunEvent(b, ev::RoomStart);
  EXPECT_FALSE(w.IsSet(a, "rightSideMiddle"));
  EXPECT_FALSE(w.IsSet(b, "leftSideMiddle"));
  for (const char* kept : {"rightSideTop", "bottomSideRight", "topSideMiddle"}) EXPECT_TRUE(w.IsSet(a, kept));
  for (const char* kept : {"topSideLeft", "leftSideBottom", "leftSideTop"}) EXPECT_TRUE(w.IsSet(b, kept));

  // In debug mode an edge piece writes its frame number at its origin.
  w.SetGlobal("debug", 1);
  CInstance* piece = w.Find(w.Var(panel, "rightSideMiddle").num());
  w.ClearDrawLog();
  w.RunEvent(piece, ev::Draw);
  ASSERT_EQ(w.DrawLog().size(), 2u);
  EXPECT_EQ(w.DrawLog()[1].name, "draw_text");
  EXPECT_EQ(w.DrawLog()[1].args, (std::vector<Val>{144, 80, Val("4")}));
}

TEST_F(Interiors, APitShowsTheSideOfItsWallWithItsFrontAndPlank) {
  struct Case {
    const char* name;
    bool left, right;
    double frame;
  };
  const std::vector<Case> cases = {
      {"a wall on the left", true, false, 0},
      {"a wall on the right", false, true, 2},
      {"walls on both sides: left first", true, true, 0},
      {"no wall beside", false, false, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<CInstance*> walls;
    if (k.left) walls.push_back(w.Create("obj_wall", 168, 200));
    if (k.right) walls.push_back(w.Create("obj_wall", 232, 200));
    CInstance* pit = w.Create("obj_stone_pit", 200, 200);
    EXPECT_EQ(w.Get(pit, bv::image_index), k.frame);
    CInstance* front = w.Find(w.Get(pit, v::pitFront).num());
    CInstance* plank = w.Find(w.Get(pit, v::pitPlank).num());
    ASSERT_NE(front, nullptr);
    ASSERT_NE(plank, nullptr);
    EXPECT_EQ(w.Get(front, bv::object_index), w.ObjectIndex("obj_stone_pit_front"));
    EXPECT_EQ(w.Get(front, bv::image_index), k.frame);
    EXPECT_EQ(w.Get(front, v::parent), -4);
    EXPECT_EQ(w.Get(plank, bv::object_index), w.ObjectIndex("obj_plank_pit"));
    EXPECT_EQ(w.Get(plank, bv::image_index), k.frame);
    EXPECT_EQ(w.Get(plank, v::parent), Id(pit));
    EXPECT_EQ(w.Get(pit, v::wall), 0) << "a decoration";
    walls.insert(walls.end(), {pit, front});
    for (CInstance* i : walls) w.Call("instance_destroy", {Id(i)});
    w.Step();
  }
}

TEST_F(Interiors, LampsTakeTheirEnvironmentsLookAndOneGlowAtNight) {
  const std::vector<std::string> variants = {"center", "left", "right", "top"};
  const std::vector<ScriptCall>& stamps = w.SpyScript("scr_light");
  for (const std::string& variant : variants) {
    SCOPED_TRACE(variant);
    const std::string object = "obj_stone_interior_light_" + variant;
    const std::string forest = "spr_forest_interior_light_" + variant;
    const std::string stone = "spr_stone_interior_light_" + variant;
    // The look at room start.
    for (auto [roomType, look] : std::initializer_list<std::pair<Val, const std::string*>>{
             {1, &forest}, {0, &stone}, {2, &stone}, {5, &stone}, {Val("1"), &stone}, {Val(), &stone}}) {
      w.SetGlobal("roomType", 0);
      CInstance* lamp = w.Create(object, 200, 200);
      EXPECT_EQ(w.Get(lamp, bv::sprite_index), Sprite(stone.c_str()));
      EXPECT_EQ(w.Get(lamp, bv::image_speed), static_cast<double>(0.1f));  // kept in single precision
      w.SetGlobal("roomType", roomType);
      w.RunEvent(lamp, ev::RoomStart);
      EXPECT_EQ(w.Get(lamp, bv::sprite_index), Sprite(look->c_str()));
      EXPECT_EQ(w.Get(lamp, bv::image_speed), static_cast<double>(0.1f));  // kept in single precision
      w.Call("instance_destroy", {Id(lamp)});
    }
    // The glow, once, at creation and only at night.
    for (auto [night, glows] : std::initializer_list<std::pair<double, size_t>>{{0, 0}, {0.5, 0}, {0.7, 1}, {1, 1}}) {
      w.SetGlobal("night", night);
      const size_t before = Count("obj_fire_glow_256");
      CInstance* lamp = w.Create(object, 300, 100);
      EXPECT_EQ(Count("obj_fire_glow_256") - before, glows) << night;
      if (glows == 1) {
        CInstance* glow = w.Find(w.Get(lamp, v::selfGlow).num());
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(w.Get(glow, bv::x), 300);
        EXPECT_EQ(w.Get(glow, bv::y), 100);
      } else {
        EXPECT_FALSE(w.IsSet(lamp, "selfGlow"));
      }
      w.SetGlobal("night", 0);
      w.RunEvent(lamp, ev::RoomStart);
      EXPECT_EQ(Count("obj_fire_glow_256") - before, glows) << "room start makes and removes no glow";
    }
    // Drawing: the left, right and top lamps stamp their light.
    const size_t before = stamps.size();
    CInstance* lamp = w.Create(object, 400, 100);
    w.ClearDrawLog();
    w.RunEvent(lamp, ev::Draw);
    if (variant == "center") {
      EXPECT_EQ(stamps.size(), before) << "the centre lamp has no draw event of its own";
    } else {
      EXPECT_EQ(stamps.size(), before + 1);
      ASSERT_FALSE(w.DrawLog().empty());
      EXPECT_EQ(w.DrawLog()[0].name, "draw_self");
    }
  }
}

}  // namespace
}  // namespace kv::game::test
