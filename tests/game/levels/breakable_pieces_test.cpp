// Ice patches, crate stacks, rope-bridge planks, stone spikes, planks and
// scaffolding: what each sets up to steer the breakable terrain, and what
// each does itself (grow and melt, glow, sag, collapse, clean up).
#include <gtest/gtest.h>

#include <set>

#include "game/core/api/api.h"
#include "tests/game/tools/level_world.h"

namespace kv::game::test {
namespace {

class Pieces : public ::testing::Test, public LevelWorld {
 protected:
  Pieces() { w.AddRoom(RoomSpec{.name = "room_forest_brevis_pass"}); }
  void SetUp() override {
    ASSERT_TRUE(Start());
    controller = w.Create("obj_global_controller", -100, -100);
    w.Set(controller, v::paused, 0);
  }
  double Sprite(const char* name) const { return w.SpriteIndex(name); }
  CInstance* controller = nullptr;
};

TEST_F(Pieces, AnIcePatchGrowsWaitsForItsCountAndMelts) {
  CInstance* patch = w.Create("obj_ice_slip", 100, 100);
  EXPECT_EQ(std::set<double>({0, 2}).count(w.Get(patch, bv::image_index).num()), 1u);
  EXPECT_EQ(w.Get(patch, bv::image_xscale), 0);
  EXPECT_EQ(w.Get(patch, v::lifetimer), -1);
  EXPECT_EQ(w.Get(patch, v::parent), -4);
  EXPECT_EQ(w.Get(patch, v::dripIndexMax), w.Call("sprite_get_number", {Sprite("spr_drips")}));
  auto step = [&](int n) {
    for (int i = 0; i < n; ++i) w.RunEvent(patch, ev::Step);
  };
  // Paused: nothing moves.
  w.Set(controller, v::paused, 1);
  step(5);
  EXPECT_EQ(w.Get(patch, bv::image_yscale), 0);
  w.Set(controller, v::paused, 0);
  // Full height after 10 steps (set to exactly 1 on the 11th), full width on the 21st.
  step(10);
  EXPECT_LT(w.Get(patch, bv::image_xscale), 1);
  step(1);
  EXPECT_EQ(w.Get(patch, bv::image_yscale).num(), 1.0);
  step(10);
  EXPECT_EQ(w.Get(patch, bv::image_xscale).num(), 1.0);
  step(30);
  EXPECT_EQ(w.Get(patch, v::shrink), 0) << "without contact it holds";
  // A body's last step on the block sets the count to 0: 25 counting steps,
  // the step that starts the melt, then 20 melting steps.
  w.Set(patch, v::lifetimer, 0);
  step(25);
  EXPECT_EQ(w.Get(patch, v::lifetimer), 25);
  EXPECT_EQ(w.Get(patch, v::shrink), 0);
  step(1);
  EXPECT_EQ(w.Get(patch, v::shrink), 1);
  step(19);
  EXPECT_TRUE(w.Alive(Id(patch)));
  step(1);
  EXPECT_FALSE(w.Alive(Id(patch)));
}

TEST_F(Pieces, AnIcePatchFollowsItsBlockAndClearsItsSlipperinessWhenItGoes) {
  struct Case {
    const char* name;
    const char* block;  // or none
    bool slipperyAfter;
  };
  const std::vector<Case> cases = {
      {"a stone block", "obj_stone_mid", false},
      {"an ice block keeps its slipperiness", "obj_ice", true},
      {"no block", nullptr, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* block = w.Create(k.block != nullptr ? k.block : "obj_stone_mid", 200, 200);
    w.Set(block, v::slippery, 1);
    CInstance* patch = w.Create("obj_ice_slip", 10, 10);
    if (k.block != nullptr) w.Set(patch, v::parent, Id(block));
    w.RunEvent(patch, ev::Step);
    if (k.block != nullptr) {
      EXPECT_EQ(w.Get(patch, bv::x), 200);
      EXPECT_EQ(w.Get(patch, bv::y), w.Get(block, bv::bbox_top) - 1);
    } else {
      EXPECT_EQ(w.Get(patch, bv::x), 10) << "it stays where it was made";
    }
    w.Call("instance_destroy", {Id(patch)});
    EXPECT_EQ(w.Get(block, v::slippery), k.slipperyAfter ? 1 : 0);
    w.Call("instance_destroy", {Id(block)});
  }
}

TEST_F(Pieces, CrateStacksSteerTheBreakableTerrainAndBuildTheirFrontLayer) {
  struct Case {
    const char* object;
    const char* front;
    const char* fire;
    double fireX, fireY, emberX, emberY;
  };
  const std::vector<Case> cases = {
      {"obj_crates_small", "spr_crates_small_front", "spr_fire_new_self_twotone", 0, 0, 0, 0},
      {"obj_crates_tall", "spr_crates_tall_front", "spr_fire_new_large_60", 0, -7, 0, 7},
      {"obj_crates_large", "spr_crates_large_front", "spr_fire_new_large_60", 16, -7, 16, 7},
  };
  const std::vector<ScriptCall>& mantling = w.SpyScript("scr_mantling_coordinates");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.object);
    std::set<double> offsets;
    for (int i = 0; i < 12; ++i) {
      const size_t calls = mantling.size();
      CInstance* stack = w.Create(k.object, 100 + 100 * i, 300);
      EXPECT_EQ(mantling.size(), calls + 1) << "the mantling points from the box";
      const double frame = w.Get(stack, bv::image_index).num();
      if (std::string(k.object) == "obj_crates_large") {
        EXPECT_EQ(w.Get(stack, v::myHangingSpriteOffset), frame == 1 ? -3 : -2);
      } else {
        EXPECT_EQ(w.Get(stack, v::myHangingSpriteOffset), -3);
      }
      offsets.insert(frame);
      EXPECT_EQ(w.Get(stack, v::small), 0);
      EXPECT_EQ(w.Get(stack, v::drawHeatGlow), 1);
      EXPECT_EQ(w.Get(stack, v::drawBurnColourWhenOnFire), 0);
      EXPECT_EQ(w.Get(stack, v::fireDepth), -39);
      EXPECT_EQ(w.Get(stack, v::chunkNumber), 20);
      EXPECT_EQ(w.Get(stack, v::selfFireSprite), Sprite(k.fire));
      EXPECT_EQ(w.Get(stack, v::fireTypeSprite), Sprite(k.fire));
      EXPECT_EQ(w.Get(stack, v::fireX), k.fireX);
      EXPECT_EQ(w.Get(stack, v::fireY), k.fireY);
      EXPECT_EQ(w.Get(stack, v::selfFireXOffset), k.emberX);
      EXPECT_EQ(w.Get(stack, v::selfFireYOffset), k.emberY);
      EXPECT_EQ(w.Get(stack, v::currentSprite), w.Get(stack, bv::sprite_index));
      EXPECT_EQ(w.Get(stack, v::breakable), 1) << "the breakable terrain's";
      CInstance* front = w.Find(w.Get(stack, v::frontCrate).num());
      ASSERT_NE(front, nullptr);
      EXPECT_EQ(w.Get(front, v::parent), Id(stack));
      EXPECT_EQ(w.Get(front, bv::sprite_index), Sprite(k.front));
      EXPECT_EQ(w.Get(front, bv::image_index), frame);
      EXPECT_EQ(w.Get(front, bv::image_alpha), 1);
      EXPECT_EQ(w.Get(front, bv::x), 100 + 100 * i);
      // The stack takes its front layer with it.
      w.Call("instance_destroy", {Id(stack)});
      EXPECT_FALSE(w.Alive(Id(front)));
    }
    EXPECT_GT(offsets.size(), 1u) << "a random picture";
  }
  // A stack whose front layer is already gone destroys nothing more.
  CInstance* stack = w.Create("obj_crates_small", 100, 100);
  w.Call("instance_destroy", {w.Get(stack, v::frontCrate)});
  w.Call("instance_destroy", {Id(stack)});
  EXPECT_FALSE(w.Alive(Id(stack)));
}

TEST_F(Pieces, ACrateStackDrawsItsHeatGlowOrItsBurntColour) {
  struct Case {
    const char* name;
    const char* object;
    double temperature, onFire;
    const char* fog;  // "none", "burn" or "glow"
  };
  const std::vector<Case> cases = {
      {"cold", "obj_crates_small", 0, 0, "none"},
      {"warm", "obj_crates_small", 40, 0, "glow"},
      {"full heat, burning", "obj_crates_large", 100, 1, "glow"},
      {"full heat, not burning", "obj_crates_large", 100, 0, "burn"},
      {"full heat, not burning, small", "obj_crates_small", 100, 0, "burn"},
      {"the tall stack never shows the burnt colour", "obj_crates_tall", 100, 0, "glow"},
  };
  const std::vector<BuiltinCall>& fog = w.SpyBuiltin("d3d_set_fog");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* stack = w.Create(k.object, 200, 200);
    w.Set(stack, v::temperature, k.temperature);
    w.Set(stack, v::temperatureDefault, 0);
    w.Set(stack, v::temperatureMax, 100);
    w.Set(stack, v::onFire, k.onFire);
    w.Set(stack, v::heatGlowColour, 1234);
    w.Set(stack, v::heatGlowAlpha, 0.5);
    w.Set(stack, v::burnColour, 5678);
    w.ClearDrawLog();
    const size_t fogBefore = fog.size();
    w.RunEvent(stack, ev::Draw);
    const std::vector<DrawCall>& log = w.DrawLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].name, "draw_self");
    if (std::string(k.fog) == "none") {
      EXPECT_EQ(log.size(), 1u);
      EXPECT_EQ(fog.size(), fogBefore);
    } else {
      const bool burn = std::string(k.fog) == "burn";
      std::vector<std::string> names;
      for (const DrawCall& d : log) names.push_back(d.name);
      EXPECT_EQ(names, (std::vector<std::string>{"draw_self", "draw_set_blend_mode", "draw_sprite_ext",
                                                 "draw_set_alpha", "draw_set_blend_mode"}));
      EXPECT_EQ(log[1].args[0], burn ? 0 : 1);
      EXPECT_EQ(log[2].args, (std::vector<Val>{w.Get(stack, bv::sprite_index), w.Get(stack, bv::image_index), 200,
                                               200, 1, 1, 0, 1234, 0.5}));
      EXPECT_EQ(log[3].args[0], 1);
      EXPECT_EQ(log[4].args[0], 0);
      ASSERT_EQ(fog.size() - fogBefore, 2u);
      EXPECT_EQ(fog[fogBefore].args, (std::vector<Val>{1, burn ? 5678 : 1234, 0, 0}));
      EXPECT_EQ(fog[fogBefore + 1].args, (std::vector<Val>{0, 16777215, 0, 0})) << "the fog off again";
    }
    w.Call("instance_destroy", {Id(stack)});
  }
}

TEST_F(Pieces, ABridgePlankSetsItselfUpAsAOneWayWoodenBlock) {
  CInstance* plank = w.Create("obj_bridge", 200, 200);
  struct Case {
    const char* name;
    Val expected;
  };
  const std::vector<Case> cases = {
      {"colour", 16777215}, {"breakParticleOffsetY", -14}, {"checkDip", 1}, {"originalX", 200}, {"originalY", 200},
      {"distanceToNearestGlow", 0}, {"distanceToNearestGlowDiv", 190},
      {"myRopesSprite", Sprite("spr_bridge_ropes_middle")}, {"myRopesIndexRear", 0}, {"myRopesIndexFront", 1},
      {"surface", 2}, {"fireY", 30}, {"selfFireYOffset", -30}, {"fireX", 0}, {"fireType", w.ObjectIndex("obj_fire")},
      {"fireDepth", 9}, {"chunkSpriteIndex", Sprite("spr_bridge_chunk_plank")}, {"image_speed", 0}, {"bridge", 1},
      {"box", 0}, {"grass", 0}, {"hide", 0}, {"breakable", 1}, {"broken", 0}, {"createChunks", 1}, {"chunkNumber", 4},
      {"leftEnd", 0}, {"rightEnd", 0}, {"breaking", 0}, {"breakingTimer", 0}, {"hp", 520}, {"dip", 0},
      {"passable", 1}, {"allowMantle", 0}, {"imageIndexDefault", 0}, {"saveIMAGE_INDEX_DEFAULT", 0},
      {"saveSPRITE_INDEX", Sprite("spr_bridge_plank")}, {"saveBROKEN", 0}, {"saveHP", 520}, {"quicksaveHP", 520},
      {"quicksaveCREATE_CHUNKS", 1}, {"saveALARM_0", -1},
  };
  for (const Case& k : cases) EXPECT_EQ(w.Var(plank, k.name), k.expected) << k.name;
  const std::set<double> fires = {Sprite("spr_fire_new_twotone"), Sprite("spr_fire_new2_twotone"),
                                  Sprite("spr_fire_new3_twotone")};
  EXPECT_EQ(fires.count(w.Get(plank, v::selfFireSprite).num()), 1u);
  EXPECT_EQ(w.Get(plank, bv::bbox_top), 184) << "it walks on y - 16";
}

TEST_F(Pieces, ABridgePlanksRopesFollowTheEnvironment) {
  struct Case {
    double roomType;
    const char* ropes;
    bool random;
  };
  for (const Case& k : std::vector<Case>{{3, "spr_bridge_ropes_middle_snow", true},
                                         {1, "spr_bridge_ropes_middle_forest", true},
                                         {1.7, "spr_bridge_ropes_middle_forest", true},
                                         {0, "spr_bridge_ropes_middle", false},
                                         {5, "spr_bridge_ropes_middle", false}}) {
    SCOPED_TRACE(k.roomType);
    w.Set(controller, v::roomType, k.roomType);
    for (int i = 0; i < 10; ++i) {
      CInstance* plank = w.Create("obj_bridge", 200, 200);
      w.RunEvent(plank, ev::RoomStart);
      EXPECT_EQ(w.Get(plank, v::myRopesSprite), Sprite(k.ropes));
      const double rear = w.Get(plank, v::myRopesIndexRear).num();
      const double front = w.Get(plank, v::myRopesIndexFront).num();
      if (k.random) {
        EXPECT_GE(rear, 0);
        EXPECT_LE(rear, 2);
        EXPECT_GE(front, 3);
        EXPECT_LE(front, 11) << "the plank's own frame count";
      } else {
        EXPECT_EQ(rear, 0);
        EXPECT_EQ(front, 1);
      }
      w.Call("instance_destroy", {Id(plank)});
    }
  }
}

TEST_F(Pieces, ABridgePlankShowsItsSagAndLetsItDecay) {
  // The room's first frames are over: the frames below run no first-frame tiling.
  w.Set(controller, v::viewStartTimer, w.Get(controller, v::viewStartTimerMax));
  CInstance* plank = w.Create("obj_bridge", 200, 200);
  w.Set(plank, v::imageIndexDefault, 6);
  for (auto [dip, frame] : std::initializer_list<std::pair<double, double>>{{0, 6}, {1, 7}, {2, 8}, {3, 8}}) {
    w.Set(plank, v::dip, dip);
    w.Set(plank, v::checkDip, 0);
    w.RunEvent(plank, ev::BeginStep);
    EXPECT_EQ(w.Get(plank, bv::image_index), frame) << "dip " << dip;
  }
  // Paused: the sag shown does not change and no decay starts.
  w.Set(controller, v::paused, 1);
  w.Set(plank, v::dip, 1);
  w.Set(plank, v::checkDip, 1);
  w.RunEvent(plank, ev::BeginStep);
  EXPECT_EQ(w.Get(plank, bv::image_index), 8);
  EXPECT_EQ(w.Get(plank, v::checkDip), 1);
  w.Set(controller, v::paused, 0);

  // A body leaves a plank at dip 2: two decay periods of 5 steps.
  w.Set(plank, v::dip, 2);
  w.Set(plank, v::checkDip, 1);
  w.Step(5);
  EXPECT_EQ(w.Get(plank, v::dip), 1);
  EXPECT_EQ(w.Get(plank, bv::image_index), 8);
  w.Step(4);
  EXPECT_EQ(w.Get(plank, v::dip), 1);
  w.Step(1);
  EXPECT_EQ(w.Get(plank, v::dip), 0);
  w.Step(1);
  EXPECT_EQ(w.Get(plank, bv::image_index), 6);
  EXPECT_EQ(w.Get(plank, v::checkDip), 1);
  w.Step(10);
  EXPECT_EQ(w.Get(plank, v::dip), 0) << "the decay stops at 0";

  // A body that keeps standing (checkDip set again each step) holds it at 2.
  for (int i = 0; i < 12; ++i) {
    w.Set(plank, v::dip, 2);
    w.Set(plank, v::checkDip, 1);
    w.Step(1);
  }
  EXPECT_EQ(w.Get(plank, v::dip), 2);
}

TEST_F(Pieces, ABurntPlankTurnsBlackAndASkidCollapsesIt) {
  CInstance* plank = w.Create("obj_bridge", 200, 200);
  w.Set(plank, v::burnt, 1);
  w.Set(controller, v::paused, 1);  // the colour follows while paused too
  w.RunEvent(plank, ev::Step);
  EXPECT_EQ(w.Get(plank, v::colour), 0);
  EXPECT_EQ(w.Get(plank, v::nightColour), 0);
  w.Set(plank, v::burnt, 0.5);
  w.RunEvent(plank, ev::Step);
  EXPECT_EQ(w.Get(plank, v::colour), 16777215);
  w.Set(controller, v::paused, 0);
  w.RunEvent(plank, ev::Alarm(0));
  EXPECT_EQ(w.Get(plank, v::broken), 1);
  EXPECT_EQ(w.Get(plank, bv::mask_index), Sprite("spr_bridge_plank_collapsed"));
  EXPECT_EQ(w.Get(plank, v::slippery), 0) << "not the wall's end of slipperiness";
}

TEST_F(Pieces, DestroyingAPlankCleansUpAroundIt) {
  struct Case {
    const char* name;
    bool editing, inView;
    double temperature;
    std::vector<const char*> sounds;  // the sounds played, in order ("wood": the wood-breaking one)
    bool ring;
  };
  const std::vector<Case> cases = {
      {"in the editor", true, true, 100, {}, false},
      {"out of view", false, false, 100, {}, true},
      {"in view", false, true, 50, {"wood"}, true},
      {"in view and hot", false, true, 95, {"snd_fire_ball_impact1", "wood"}, true},
  };
  const std::vector<ScriptCall>& sounds = w.SpyScript("scr_sound");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Stand-ins for scripts of later parts of the game.
    w.FakeScript("scr_inview", [&k](Ctx&, Args) { return Val(k.inView ? 1 : 0); });
    w.FakeScript("scr_sound_wood_break", [](Ctx&, Args) { return Val(-77); });
    w.SetGlobal("levelEditor", k.editing ? 1 : 0);
    CInstance* plank = w.Create("obj_bridge", 200, 200);
    w.Set(plank, v::temperature, k.temperature);
    CInstance* fire = w.Create("obj_fire", 200, 170);
    CInstance* below = w.Create("obj_fire", 200, 380);      // within 192 below: measures again
    CInstance* farBelow = w.Create("obj_fire", 300, 400);   // not on the line
    CInstance* oil = w.Create("obj_oil", 200, 200);
    w.Set(plank, v::selfFire, Id(fire));
    for (CInstance* f : {below, farBelow}) {
      w.Set(f, v::smokeObjects, 3);
      w.Set(f, v::checkHeight, 0);
    }
    const size_t rings = Count("obj_audioring256"), particles = Count("obj_particle"), before = sounds.size();
    w.Call("instance_destroy", {Id(plank)});
    EXPECT_FALSE(w.Alive(Id(fire)));
    EXPECT_FALSE(w.Alive(Id(oil)));
    EXPECT_EQ(w.Get(below, v::smokeObjects), 0);
    EXPECT_EQ(w.Get(below, v::checkHeight), 1);
    EXPECT_EQ(w.Get(farBelow, v::smokeObjects), 3);
    EXPECT_EQ(Count("obj_particle"), particles + 1) << "the break particle";
    EXPECT_EQ(Count("obj_audioring256"), rings + (k.ring ? 1 : 0));
    ASSERT_EQ(sounds.size() - before, k.sounds.size());
    for (size_t i = 0; i < k.sounds.size(); ++i) {
      const std::vector<Val>& args = sounds[before + i].args;
      if (std::string(k.sounds[i]) == "wood") {
        EXPECT_EQ(args, (std::vector<Val>{-77, -4, 10, 0, 0.85, 1.05, 0, 0.5}));
      } else {
        EXPECT_NE(args[0], -77);
        EXPECT_EQ((std::vector<Val>(args.begin() + 1, args.end())), (std::vector<Val>{-4, 10, 0, 0.7, 1.2, 0, 0.8}));
      }
    }
    for (CInstance* f : {below, farBelow}) w.Call("instance_destroy", {Id(f)});
  }
}

TEST_F(Pieces, DestroyingAPlankEndsTheConversationOfThePass) {
  w.GoToRoom("room_forest_brevis_pass");
  controller = w.Create("obj_global_controller", -100, -100);
  CInstance* conversation = w.Create("obj_conv_brevis_pass", 0, 0);
  w.Set(conversation, v::currentLine, 2);
  w.Set(conversation, v::maxLines, 7);
  CInstance* plank = w.Create("obj_bridge", 200, 200);
  w.Call("instance_destroy", {Id(plank)});
  EXPECT_EQ(w.Get(conversation, v::currentLine), 7);
}

TEST_F(Pieces, StoneSpikesMakeTheOverlayAndTheirBackgroundPiece) {
  // The level's intro is over: the first spike block makes the overlay.
  w.Set(controller, v::viewStartTimer, 100);
  w.Set(controller, v::viewStartTimerMax, 100);
  CInstance* spikes = w.Create("obj_stone_spikes", 200, 200);
  EXPECT_EQ(Count("obj_spikes_overlay"), 1u);
  w.Create("obj_stone_spikes", 232, 200);
  EXPECT_EQ(Count("obj_spikes_overlay"), 1u) << "one overlay serves the room";
  CInstance* background = w.Find(w.Get(spikes, v::spikesBackground).num());
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(w.Get(background, v::parent), Id(spikes));
  EXPECT_EQ(w.Get(background, bv::x), 200);
  EXPECT_EQ(std::set<double>({0, 1, 2}).count(w.Get(spikes, bv::image_index).num()), 1u);
  EXPECT_EQ(w.Get(spikes, v::inView), 1);
  EXPECT_EQ(w.Get(spikes, v::npc), 0);
  // A piece lying 8 pixels below a new block's origin is adopted.
  CInstance* lying = w.Create("obj_stone_spikes_background", 300, 208);
  CInstance* adopter = w.Create("obj_stone_spikes", 300, 200);
  EXPECT_EQ(w.Get(adopter, v::spikesBackground), Id(lying));
  // The intro still running: no overlay from a spike block.
  for (CInstance* o : w.InstancesOf("obj_spikes_overlay")) w.Call("instance_destroy", {Id(o)});
  w.Set(controller, v::viewStartTimer, 10);
  w.Create("obj_stone_spikes", 400, 200);
  EXPECT_EQ(Count("obj_spikes_overlay"), 0u);
  // In the editor a block has no background piece until the tiling.
  w.SetGlobal("levelEditor", 1);
  CInstance* edited = w.Create("obj_stone_spikes", 500, 200);
  EXPECT_EQ(w.Get(edited, v::spikesBackground), -4);
  w.SetGlobal("levelEditor", 0);
  // The block takes its background piece with it.
  w.Call("instance_destroy", {Id(spikes)});
  EXPECT_FALSE(w.Alive(Id(background)));
}

TEST_F(Pieces, PlanksAndScaffolding) {
  const std::vector<ScriptCall>& looks = w.SpyScript("scr_sprite_assignment_plank");
  CInstance* plank = w.Create("obj_plank", 200, 200);
  for (auto [name, value] : std::initializer_list<std::pair<const char*, double>>{
           {"surface", 2}, {"passable", 1}, {"allowMantle", 0}, {"detailsObject", -4}, {"isHiddenInGrass", 0},
           {"player", 0}, {"alignment", 3}, {"fireY", 32}, {"selfFireYOffset", -32}, {"breakParticleOffsetY", -14},
           {"breakable", 1}}) {
    EXPECT_EQ(w.Var(plank, name), value) << name;
  }
  EXPECT_GE(w.Get(plank, v::temperatureRate), 0.4);
  EXPECT_LE(w.Get(plank, v::temperatureRate), 0.6);
  w.RunEvent(plank, ev::RoomStart);
  EXPECT_EQ(looks.size(), 1u) << "its look from the blocks around it";
  EXPECT_EQ(w.Get(plank, bv::image_xscale), 1);

  CInstance* piece = w.Create("obj_scaffolding", 300, 300);
  CInstance* rear = w.Find(w.Get(piece, v::rearScaffolding).num());
  ASSERT_NE(rear, nullptr);
  EXPECT_EQ(w.Get(rear, bv::object_index), w.ObjectIndex("obj_scaffolding_rear"));
  EXPECT_EQ(w.Get(rear, bv::x), 300);
  for (auto [name, value] : std::initializer_list<std::pair<const char*, double>>{
           {"chunkNumber", 8}, {"wall", 0}, {"bodyState", -1}, {"parent", -4}, {"removed", 0}, {"save_x", 300},
           {"save_y", 300}, {"save_removed", 0}, {"quicksave_x", 300}, {"quicksave_removed", 0},
           {"fireImageIndex", 0}}) {
    EXPECT_EQ(w.Var(piece, name), value) << name;
  }
  EXPECT_EQ(w.Get(piece, v::fireTypeSprite), Sprite("spr_fire_new_self_twotone"));
  w.Set(piece, bv::x, 310);
  w.RunEvent(piece, ev::Step);
  EXPECT_EQ(w.Get(piece, bv::x), 310) << "its step does nothing";
}

TEST_F(Pieces, AScaffoldingWalkwayIsNotBreakableInVillageRooms) {
  const std::vector<ScriptCall>& mantling = w.SpyScript("scr_mantling_coordinates");
  for (auto [roomType, breakable] : std::initializer_list<std::pair<double, double>>{{0, 0}, {3, 1}}) {
    SCOPED_TRACE(roomType);
    w.SetGlobal("roomType", roomType);
    std::set<double> hps;
    for (int i = 0; i < 10; ++i) {
      CInstance* walkway = w.Create("obj_scaffolding_plank", 200, 200);
      const double hp = w.Get(walkway, v::hp).num();
      EXPECT_GE(hp, 100);
      EXPECT_LE(hp, 150);
      hps.insert(hp);
      EXPECT_EQ(w.Get(walkway, v::breakable), breakable);
      EXPECT_EQ(w.Get(walkway, v::myHangingSpriteOffset), -3);
      EXPECT_EQ(w.Get(walkway, v::selfFireYOffset), -32);
      EXPECT_EQ(w.Get(walkway, v::breakParticleOffsetY), -15);
      EXPECT_EQ(w.Get(walkway, v::selfFireSprite), Sprite("spr_fire_new_twotone"));
      // Room start: the mantling points again, climbers starting 2 pixels lower.
      const Val left = w.Get(walkway, v::mantlingOriginYLeft);
      const Val right = w.Get(walkway, v::mantlingOriginYRight);
      const size_t calls = mantling.size();
      w.RunEvent(walkway, ev::RoomStart);
      EXPECT_EQ(mantling.size(), calls + 1);
      EXPECT_EQ(w.Get(walkway, v::mantlingOriginYLeft), left + 2);
      EXPECT_EQ(w.Get(walkway, v::mantlingOriginYRight), right + 2);
      EXPECT_EQ(w.Get(walkway, v::breakable), breakable);
      // Destroyed for good, it takes its decoration with it.
      CInstance* details = w.Create("obj_stone_interior_texture", 0, 0);
      w.Set(walkway, v::detailsObject, Id(details));
      w.Call("instance_destroy", {Id(walkway)});
      EXPECT_FALSE(w.Alive(Id(details)));
    }
    EXPECT_GT(hps.size(), 1u);
  }
}

}  // namespace
}  // namespace kv::game::test
