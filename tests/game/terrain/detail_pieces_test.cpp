// The small pieces that dress terrain blocks: foreground rocks, spikes
// backgrounds, detail overlays, flower patches, rear sulphur, snow blocks,
// crate fronts, pit planks, scaffolding rears, door and ladder fronts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/terrain/tiling_world.h"

namespace kv::game::test {
namespace {

class DetailPieces : public ::testing::Test, public TilingWorld {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }
  std::set<double> FramesOf(const char* object, int n) {
    std::set<double> seen;
    for (int i = 0; i < n; ++i) {
      CInstance* piece = w.Create(object, 100, 100);
      seen.insert(w.Get(piece, bv::image_index).num());
      EXPECT_EQ(w.Get(piece, bv::image_speed), 0);
      w.Call("instance_destroy", {Id(piece)});
    }
    return seen;
  }
};

// Each still piece shows one of its frames at random.
TEST_F(DetailPieces, StillPiecesPickAFrameAtRandom) {
  EXPECT_EQ(FramesOf("obj_stone_rocks_foreground", 200), (std::set<double>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(FramesOf("obj_stone_spikes_background", 60), (std::set<double>{0, 1, 2}));
  EXPECT_EQ(FramesOf("obj_sulphur_rear", 60), (std::set<double>{35, 37, 38}));
  CInstance* rocks = w.Create("obj_stone_rocks_foreground", 100, 100);
  EXPECT_EQ(w.Get(rocks, v::distanceToNearestGlowDiv), 150);
  EXPECT_EQ(w.Get(rocks, v::nightColour), 0);
}

// A spike block and its background take each other with them.
TEST_F(DetailPieces, ASpikeBlockAndItsBackgroundGoTogether) {
  for (bool destroyBlock : {true, false}) {
    SCOPED_TRACE(destroyBlock ? "the block destroyed" : "the background destroyed");
    CInstance* spikes = w.Create("obj_stone_spikes", 200, 200);
    CInstance* back = Find(w.Get(spikes, v::spikesBackground));
    ASSERT_NE(back, nullptr);
    w.Call("instance_destroy", {Id(destroyBlock ? spikes : back)});
    EXPECT_FALSE(w.Alive(Id(spikes)));
    EXPECT_FALSE(w.Alive(Id(back)));
  }
  // A background owned by no block goes alone.
  CInstance* other = w.Create("obj_stone_mid", 300, 300);
  CInstance* lone = w.Create("obj_stone_spikes_background", 300, 300);
  EXPECT_EQ(w.Get(lone, v::parent), k::noone);
  w.Call("instance_destroy", {Id(lone)});
  EXPECT_TRUE(w.Alive(Id(other)));
}

// Detail overlays start with the details' defaults before their own code.
TEST_F(DetailPieces, DetailOverlaysStartWithTheDetailsDefaults) {
  for (const char* object : {"obj_terrain_details", "obj_wall_corner", "obj_plank_details", "obj_plank_pit_details"}) {
    SCOPED_TRACE(object);
    CInstance* piece = w.Create(object, 100, 100);
    EXPECT_EQ(w.Get(piece, bv::image_speed), 0);
    EXPECT_EQ(w.Get(piece, v::inView), 1);
    EXPECT_EQ(w.Get(piece, v::parent), k::noone);
    EXPECT_EQ(w.Get(piece, v::removed), 0);
    EXPECT_EQ(w.Get(piece, v::wall), 0);
    EXPECT_EQ(w.Get(piece, v::bodyState), -1);
  }
}

// A flower patch plays its six frames once and stops on the last.
TEST_F(DetailPieces, AFlowerPatchPlaysOnceAndStops) {
  CInstance* flowers = w.Create("obj_grass_flowers", 100, 100);
  EXPECT_FLOAT_EQ(static_cast<float>(w.Get(flowers, bv::image_speed).num()), 0.2f);
  w.Step(40);
  EXPECT_EQ(w.Get(flowers, bv::image_speed), 0);
  EXPECT_EQ(w.Get(flowers, bv::image_index), 5);
  w.Step(10);
  EXPECT_EQ(w.Get(flowers, bv::image_index), 5);
}

// A snow block is slippery snow where nothing hides.
TEST_F(DetailPieces, ASnowBlockIsSlipperyAndNoHidingPlace) {
  CInstance* snow = w.Create("obj_snow", 100, 100);
  EXPECT_EQ(w.Get(snow, v::snow), 1);
  EXPECT_EQ(w.Get(snow, v::slippery), 1);
  EXPECT_EQ(w.Get(snow, v::melted), 0);
  EXPECT_EQ(w.Get(snow, v::hide), 0);
  EXPECT_EQ(w.Get(snow, v::wall), 1) << "the wall's set-up ran first";
}

// A crate's front follows its crate's tint while the game runs and draws a
// glowing silhouette over a hot crate, leaving the renderer as it found it.
TEST_F(DetailPieces, ACrateFrontFollowsItsCrate) {
  CInstance* crate = w.Create("obj_crates1", 200, 200);
  CInstance* front = Find(w.Get(crate, v::frontCrate));
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(w.Get(front, v::parent), Id(crate));
  EXPECT_EQ(w.Get(front, v::flash), 0);
  w.Set(crate, bv::image_blend, 255);
  w.Set(controller, v::paused, 1);
  w.RunEvent(front, ev::Step);
  EXPECT_EQ(w.Get(front, bv::image_blend), 16777215) << "paused: the last tint stays";
  w.Set(controller, v::paused, 0);
  w.RunEvent(front, ev::Step);
  EXPECT_EQ(w.Get(front, bv::image_blend), 255);

  const std::vector<BuiltinCall>& fog = w.SpyBuiltin("d3d_set_fog");
  struct Case {
    double temperature;
    bool glow;
  };
  for (const Case& k : {Case{0, false}, Case{0.5, true}}) {
    SCOPED_TRACE(k.temperature);
    w.Set(crate, v::temperature, k.temperature);
    w.Set(crate, v::temperatureDefault, 0);
    w.Set(crate, v::heatGlowColour, 65280);
    w.Set(crate, v::heatGlowAlpha, 0.25);
    w.ClearDrawLog();
    const size_t fogBefore = fog.size();
    w.RunEvent(front, ev::Draw);
    std::vector<std::string> names;
    for (const DrawCall& d : w.DrawLog()) names.push_back(d.name);
    if (!k.glow) {
      EXPECT_EQ(names, (std::vector<std::string>{"draw_self"}));
      EXPECT_EQ(fog.size(), fogBefore);
      continue;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"draw_self", "draw_set_blend_mode", "draw_sprite_ext", "draw_set_alpha",
                                               "draw_set_blend_mode"}));
    const std::vector<DrawCall>& log = w.DrawLog();
    EXPECT_EQ(log[1].args.at(0), 1) << "additive";
    EXPECT_EQ(log[2].args.at(7), 65280);
    EXPECT_DOUBLE_EQ(log[2].args.at(8).num(), 0.25);
    EXPECT_EQ(log[2].args.at(6), 0) << "not rotated";
    EXPECT_EQ(log[3].args.at(0), 1);
    EXPECT_EQ(log[4].args.at(0), 0) << "normal blending again";
    ASSERT_EQ(fog.size() - fogBefore, 2u);
    EXPECT_EQ(fog[fogBefore].args.at(0), 1);
    EXPECT_EQ(fog[fogBefore].args.at(1), 65280);
    EXPECT_EQ(fog[fogBefore + 1].args.at(0), 0) << "fog off";
  }
  // Without its crate the front draws itself plainly.
  w.Call("instance_deactivate_object", {w.ObjectIndex("obj_crates1")});
  w.ClearDrawLog();
  w.RunEvent(front, ev::Draw);
  EXPECT_EQ(w.DrawLog().size(), 1u);
  w.Call("instance_activate_object", {w.ObjectIndex("obj_crates1")});
}

// A pit plank loses its detail strip when it breaks or burns through, and
// takes it along when destroyed.
TEST_F(DetailPieces, APitPlankDropsItsDetailStrip) {
  struct Case {
    const char* name;
    double broken, hp;
    bool stripStays;
  };
  for (const Case& k : {Case{"intact", 0, 10, true}, Case{"broken", 1, 10, false}, Case{"broken 0.9", 0.9, 10, true},
                        Case{"burnt through", 0, 0, false}}) {
    SCOPED_TRACE(k.name);
    CInstance* plank = w.Create("obj_plank_pit", 200, 200);
    EXPECT_EQ(w.Get(plank, v::surface), 2);
    EXPECT_EQ(w.Get(plank, v::selfFireYOffset), 32);
    CInstance* strip = w.Create("obj_plank_pit_details", 200, 200);
    w.Set(plank, v::detailsObject, Id(strip));
    w.Set(plank, v::broken, k.broken);
    w.Set(plank, v::hp, k.hp);
    w.RunEvent(plank, ev::Step);
    EXPECT_EQ(w.Alive(Id(strip)), k.stripStays);
    w.Call("instance_destroy", {Id(plank)});
    EXPECT_FALSE(w.Alive(Id(strip)));
  }
  // A plank without a strip breaks and goes without error.
  CInstance* bare = w.Create("obj_plank_pit", 200, 200);
  w.Set(bare, v::broken, 1);
  w.RunEvent(bare, ev::Step);
  w.Call("instance_destroy", {Id(bare)});
  EXPECT_FALSE(w.Alive(Id(bare)));
}

// The still front and rear pieces.
TEST_F(DetailPieces, FrontAndRearPiecesShowTheirFrame) {
  struct Case {
    const char* object;
    double frame;
    double visible;
  };
  for (const Case& k : {Case{"obj_scaffolding_rear", 1, 1}, Case{"obj_door_front", 0, 1},
                        Case{"obj_city_ladder_front", 1, 0}, Case{"obj_plank_details", 0, 1}}) {
    SCOPED_TRACE(k.object);
    CInstance* piece = w.Create(k.object, 100, 100);
    EXPECT_EQ(w.Get(piece, bv::image_index), k.frame);
    EXPECT_EQ(w.Get(piece, bv::image_speed), 0);
    EXPECT_EQ(w.Get(piece, bv::visible), k.visible);
  }
}

}  // namespace
}  // namespace kv::game::test
