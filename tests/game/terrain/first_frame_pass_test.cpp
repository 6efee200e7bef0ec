// The controller's first frame in a room: doors paired and dressed, mantle
// points on every block, random-level night or day, back grass, the tiling
// of the first stretch (not in the level editor) with its ladder and
// scaffolding fixes, grass-topped blocks split, stone and dirt tiled, the
// leftovers removed, vines linked.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "tests/game/terrain/tiling_world.h"

namespace kv::game::test {
namespace {

class FirstFrame : public ::testing::Test, public TilingWorld {
 protected:
  FirstFrame()
      : TilingWorld({"room_village_farm", "room_palace_labs", "room_palace_sewers", "room_forest_navia_basin"}) {}
  void SetUp() override { ASSERT_TRUE(Start()); }
  CInstance* Door(double x, double y, const char* object = "obj_door") { return w.Create(object, x, y); }
  Val Up(CInstance* door) const { return w.Get(door, v::destinationUp); }
};

// Doors the room left unlinked pair up in instance order through
// destinationUp; links that name a live door are kept.
TEST_F(FirstFrame, UnlinkedDoorsArePairedInInstanceOrder) {
  struct Case {
    const char* name;
    int doors;
    // Links set before the pass: {door, up or down, target door (-1 a destroyed door)}.
    struct Link {
      int door;
      bool up;
      int target;
    };
    std::vector<Link> links;
    std::vector<int> ups;  // each door's destinationUp after the pass: a door, or -1 for noone
  };
  const std::vector<Case> cases = {
      {"two doors", 2, {}, {1, 0}},
      {"three doors: the third stays unlinked", 3, {}, {1, 0, -1}},
      {"four doors: two pairs", 4, {}, {1, 0, 3, 2}},
      {"a door linked only downwards is no first door of a pair", 3, {{0, false, 2}}, {-1, 2, 1}},
      {"but it is a partner of an earlier door", 2, {{1, false, 0}}, {1, 0}},
      {"doors linked by their room stay", 3, {{0, true, 1}, {1, true, 0}}, {1, 0, -1}},
      {"a door pointed at by another still pairs", 3, {{0, true, 1}}, {1, 2, 1}},
      {"a link to a destroyed door counts as none", 2, {{0, true, -1}, {1, true, -1}}, {1, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<CInstance*> doors;
    for (int i = 0; i < k.doors; ++i) doors.push_back(Door(100 + 64 * i, 300));
    CInstance* gone = Door(900, 300);
    const double goneId = Id(gone);
    w.Call("instance_destroy", {goneId});
    for (const auto& link : k.links) {
      const double target = link.target < 0 ? goneId : Id(doors[static_cast<size_t>(link.target)]);
      w.Set(doors[static_cast<size_t>(link.door)], link.up ? v::destinationUp : v::destinationDown, target);
    }
    RunFirstFrame();
    for (size_t i = 0; i < doors.size(); ++i) {
      const int expected = k.ups[i];
      if (expected < 0) {
        EXPECT_FALSE(w.Alive(Up(doors[i]).num())) << "door " << i;
      } else {
        EXPECT_EQ(Up(doors[i]), Id(doors[static_cast<size_t>(expected)])) << "door " << i;
      }
    }
    for (CInstance* d : doors) w.Call("instance_destroy", {Id(d)});
    for (CInstance* f : w.InstancesOf("obj_door_front")) w.Call("instance_destroy", {Id(f)});
  }
}

// Every door shows its own sprite and frame, frame 1 on a stone or city door
// whose partner stands higher; its front piece is made once and shows the
// door's front sprite and frame.
TEST_F(FirstFrame, DoorsShowTheirSpritesAndFronts) {
  struct Case {
    const char* object;
    double partnerY;  // the partner (a plain stone door) stands at this height; the door at 300
    double frame;
    const char* sprite;
    double frontFrame;
  };
  for (const Case& k : {Case{"obj_door", 200, 1, "spr_door_stone", 2}, Case{"obj_door", 300, 0, "spr_door_stone", 2},
                        Case{"obj_door", 400, 0, "spr_door_stone", 2}, Case{"obj_door_city", 200, 1, "spr_door_city", 2},
                        Case{"obj_door_house", 200, 0, "spr_door_house", 1}}) {
    SCOPED_TRACE(std::string(k.object) + " with its partner at " + std::to_string(k.partnerY));
    CInstance* door = Door(100, 300, k.object);
    CInstance* partner = Door(300, k.partnerY);
    w.Set(door, v::destinationUp, Id(partner));
    w.Set(partner, v::destinationUp, Id(door));
    w.Set(door, bv::sprite_index, Sprite("spr_test_cell"));
    RunFirstFrame();
    EXPECT_EQ(w.Get(door, bv::sprite_index), Sprite(k.sprite));
    EXPECT_EQ(w.Get(door, bv::image_index), k.frame);
    CInstance* front = Find(w.Get(door, v::frontWall));
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(w.Get(front, bv::x), 100);
    EXPECT_EQ(w.Get(front, bv::y), 300);
    EXPECT_EQ(w.Get(front, bv::sprite_index), Sprite(k.sprite));
    EXPECT_EQ(w.Get(front, bv::image_index), k.frontFrame);
    // A second pass keeps the front and sets it again.
    w.Set(front, bv::image_index, 0);
    RunFirstFrame();
    EXPECT_EQ(w.Get(door, v::frontWall), Id(front));
    EXPECT_EQ(w.Get(front, bv::image_index), k.frontFrame);
    EXPECT_EQ(Count("obj_door_front"), 2u);
    for (const char* o : {"obj_door", "obj_door_city", "obj_door_house", "obj_door_front"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
  }
  RunFirstFrame();
  EXPECT_EQ(Count("obj_door_front"), 0u) << "a room without doors gets no fronts";
}

// Every block of the wall family gets its eight mantle points from its
// bounding box; crates drawn with the narrow picture land a climber 8
// pixels in from their edges. The points are the environment rules' script
// (a later part of the game), stood in for here with its formula.
TEST_F(FirstFrame, EveryBlockGetsMantlePoints) {
  w.FakeScript("scr_mantling_coordinates", [](Ctx& c, Args) {
    c[v::mantlingOriginXLeft] = c[bv::bbox_left] - 16;
    c[v::mantlingOriginYLeft] = c[bv::bbox_top] + 16;
    c[v::mantlingDestinationXLeft] = c[bv::bbox_left] + 16;
    c[v::mantlingDestinationYLeft] = c[bv::bbox_top] - 16;
    c[v::mantlingOriginXRight] = c[bv::bbox_right] + 16;
    c[v::mantlingOriginYRight] = c[bv::bbox_top] + 16;
    c[v::mantlingDestinationXRight] = c[bv::bbox_right] - 16;
    c[v::mantlingDestinationYRight] = c[bv::bbox_top] - 16;
    return Val(0);
  });
  struct Case {
    const char* object;
    const char* sprite;  // nullptr: the object's own
    double inset;        // destinations this far inside the box's edges
  };
  const std::vector<Case> cases = {
      {"obj_wall", nullptr, 16},          {"obj_stone_mid", nullptr, 16},
      {"obj_dirt", nullptr, 16},          {"obj_grass_tile", nullptr, 16},
      {"obj_bridge", nullptr, 16},        {"obj_ice", nullptr, 16},
      {"obj_gate", nullptr, 16},          {"obj_city_ladder_top", nullptr, 16},
      {"obj_crates1", "spr_crates1", 16}, {"obj_crates1", "spr_crates2", 8},
      {"obj_crates1", "spr_crates3", 16}, {"obj_crates2", "spr_crates2", 16},
      {"obj_city_house_prototype_collision", nullptr, 16},
      {"obj_city_house_prototype_collision_stretch", nullptr, 16}};
  std::vector<CInstance*> blocks;
  for (size_t i = 0; i < cases.size(); ++i) {
    CInstance* b = w.Create(cases[i].object, 100 + 96 * static_cast<double>(i % 8), 200 + 160 * (i / 8));
    if (cases[i].sprite != nullptr) w.Set(b, bv::sprite_index, Sprite(cases[i].sprite));
    blocks.push_back(b);
  }
  for (int editor : {0, 1}) {
    SCOPED_TRACE(editor ? "in the level editor" : "in play");
    w.Set(controller, v::levelEditor, editor);
    for (CInstance* b : blocks) w.Set(b, v::mantlingDestinationXLeft, -1);
    RunFirstFrame();
    for (size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(std::string(cases[i].object) + " " + (cases[i].sprite ? cases[i].sprite : ""));
      CInstance* b = blocks[i];
      const double left = w.Get(b, bv::bbox_left).num(), right = w.Get(b, bv::bbox_right).num();
      const double top = w.Get(b, bv::bbox_top).num();
      EXPECT_EQ(w.Get(b, v::mantlingOriginXLeft), left - 16);
      EXPECT_EQ(w.Get(b, v::mantlingOriginYLeft), top + 16);
      EXPECT_EQ(w.Get(b, v::mantlingDestinationXLeft), left + cases[i].inset);
      EXPECT_EQ(w.Get(b, v::mantlingDestinationYLeft), top - 16);
      EXPECT_EQ(w.Get(b, v::mantlingOriginXRight), right + 16);
      EXPECT_EQ(w.Get(b, v::mantlingOriginYRight), top + 16);
      EXPECT_EQ(w.Get(b, v::mantlingDestinationXRight), right - cases[i].inset);
      EXPECT_EQ(w.Get(b, v::mantlingDestinationYRight), top - 16);
    }
  }
  // The narrow crate's two landing points meet in its middle column.
  EXPECT_EQ(w.Get(blocks[9], v::mantlingDestinationXLeft), w.Get(blocks[9], v::mantlingDestinationXRight));
  // Outside the wall family nothing gets points.
  CInstance* filler = w.Create("obj_wall_filler", 600, 600);
  CInstance* interior = w.Create("obj_stone_interior", 700, 600);
  w.Set(filler, v::mantlingOriginXLeft, -1);
  RunFirstFrame();
  EXPECT_EQ(w.Get(filler, v::mantlingOriginXLeft), -1);
  EXPECT_FALSE(w.IsSet(interior, v::mantlingOriginXLeft));
}

// Random-level mode draws the night one time in five (a draw of at most 0.2).
TEST_F(FirstFrame, ARandomLevelDrawsNightOrDay) {
  const auto& abilities = w.SpyScript("scr_random_abilities");
  const auto& enemies = w.SpyScript("scr_random_enemies");
  struct Case {
    const char* name;
    double randomLevel;
    double draw;
    std::optional<double> night;  // none: untouched
  };
  for (const Case& k : {Case{"0.2 is night", 1, 0.2, 1}, Case{"just above is day", 1, 0.2000001, 0},
                        Case{"0 is night", 1, 0, 1}, Case{"no random level", 0, 0, std::nullopt}}) {
    SCOPED_TRACE(k.name);
    w.SetGlobal(v::randomLevel, k.randomLevel);
    w.FakeBuiltin("random_range", [&k](const Ctx&, const std::vector<Val>&) { return Val(k.draw); });
    const size_t abilitiesBefore = abilities.size(), enemiesBefore = enemies.size();
    CInstance* player = w.Create("obj_player", 100, 100);
    CInstance* enemy = w.Create("obj_enemy", 200, 100);
    CInstance* lantern = w.Create("obj_lantern", 300, 100);
    CInstance* oldLighting = w.Create("obj_lighting", 0, 0);
    for (CInstance* i : {player, enemy}) w.Set(i, v::night, 7);
    w.Set(controller, v::night, 7);
    RunFirstFrame();
    const size_t runs = k.night ? 1 : 0;
    EXPECT_EQ(abilities.size() - abilitiesBefore, runs);
    EXPECT_EQ(enemies.size() - enemiesBefore, runs);
    const double expected = k.night.value_or(7);
    for (CInstance* i : {controller, player, enemy}) EXPECT_EQ(w.Get(i, v::night), expected);
    const bool day = k.night && *k.night == 0;
    const bool night = k.night && *k.night == 1;
    EXPECT_EQ(w.Alive(Id(lantern)), !day) << "a day removes every lantern";
    EXPECT_EQ(w.Alive(Id(oldLighting)), !day) << "a day removes the lighting";
    EXPECT_EQ(Count("obj_lighting"), day ? 0u : night ? 2u : 1u);
    if (night) {
      CInstance* lighting = w.InstancesOf("obj_lighting").back();
      EXPECT_EQ(w.Get(lighting, bv::x), 0);
      EXPECT_EQ(w.Get(lighting, bv::y), 0);
    }
    for (const char* o : {"obj_player", "obj_enemy", "obj_lantern", "obj_lighting"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
  }
}

// Player 1 falls back to the first player when its instance is gone; every
// fire tests its parent again.
TEST_F(FirstFrame, PlayerOneFallsBackAndFiresTestTheirParents) {
  w.Set(controller, v::player1, k::noone);
  RunFirstFrame();
  EXPECT_EQ(w.Get(controller, v::player1), k::noone) << "no player: nothing to fall back to";
  CInstance* first = w.Create("obj_player", 100, 100);
  w.Create("obj_player", 200, 100);
  CInstance* fire = w.Create("obj_fire", 300, 100);
  w.Set(fire, v::doFirstParentTest, 0);
  RunFirstFrame();
  EXPECT_EQ(w.Get(controller, v::player1), w.ObjectIndex("obj_player"));
  EXPECT_EQ(w.Get(fire, v::doFirstParentTest), 1);
  w.Set(controller, v::player1, Id(first));
  RunFirstFrame();
  EXPECT_EQ(w.Get(controller, v::player1), Id(first)) << "a live player 1 stays";
}

// Back grass is removed in the village farm; elsewhere it shows frame 0 over
// a burning or burnt block.
TEST_F(FirstFrame, BackGrassFollowsItsBlock) {
  struct Case {
    const char* room;
    double onFire, burnt;
    bool withParent;
    bool alive;
    double frame;
  };
  const std::vector<Case> cases = {
      {"room_test", 1, 0, true, true, 0},          {"room_test", 0, 1, true, true, 0},
      {"room_test", 0.4, 0, true, true, 10},       {"room_test", 0, 0, false, true, 10},
      {"room_village_farm", 0, 0, true, false, 0}, {"room_village_farm", 1, 1, true, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.room) + " onFire " + std::to_string(k.onFire) + " burnt " + std::to_string(k.burnt));
    if (w.CurrentRoom() != k.room) EnterRoom(k.room);
    CInstance* block = w.Create("obj_wall", 100, 132);
    w.Set(block, v::onFire, k.onFire);
    w.Set(block, v::burnt, k.burnt);
    CInstance* back = w.Create("obj_grass3_back", 100, 100);
    w.Set(back, bv::image_index, 10);
    w.Set(back, v::parent, k.withParent ? Val(Id(block)) : Val(k::noone));
    RunFirstFrame();
    EXPECT_EQ(w.Alive(Id(back)), k.alive);
    if (k.alive) {
      EXPECT_EQ(w.Get(back, bv::image_index), k.frame);
    }
    for (const char* o : {"obj_wall", "obj_grass3_back"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
  }
}

// The first stretch of tiling is skipped in the level editor; the grass,
// stone, dirt and vine tiling and the clock run in every room.
TEST_F(FirstFrame, TheLevelEditorSkipsOnlyTheFirstTilingStretch) {
  for (int editor : {0, 1}) {
    SCOPED_TRACE(editor ? "editor" : "play");
    w.Set(controller, v::levelEditor, editor);
    w.Set(controller, v::timeThisLevel, 500);
    CInstance* snow = w.Create("obj_snow_mid", 100, 100);
    CInstance* plank = w.Create("obj_bridge", 300, 100);
    w.Set(plank, v::imageIndexDefault, -1);
    CInstance* stone = w.Create("obj_stone_mid", 500, 100);
    CInstance* dirt = w.Create("obj_dirt", 600, 100);
    CInstance* vine = w.Create("obj_vine", 700, 100);
    CInstance* vineBelow = w.Create("obj_vine", 700, 132);
    w.Set(vine, v::child, k::noone);
    RunFirstFrame();
    EXPECT_EQ(w.Get(snow, v::falling), editor ? 0 : 1) << "a lone snow block falls";
    EXPECT_EQ(w.Get(plank, v::imageIndexDefault) == -1, editor == 1) << "the plank is tiled in play only";
    EXPECT_EQ(w.Get(stone, bv::image_index), 17) << "a lone stone block";
    EXPECT_EQ(w.Get(dirt, bv::image_index), 17) << "a lone dirt block";
    EXPECT_EQ(w.Get(vine, v::child), Id(vineBelow)) << "vines are linked";
    EXPECT_EQ(w.Get(controller, v::timeThisLevel), 0);
    for (const char* o : {"obj_snow_mid", "obj_bridge", "obj_stone_mid", "obj_dirt", "obj_vine"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
  }
}

// A snow block falls when no other wall (snow included) lies within a pixel
// of its picture; it then shows its falling frame.
TEST_F(FirstFrame, LooseSnowBlocksFall) {
  struct Case {
    const char* name;
    const char* neighbour;  // nullptr: none
    double dx, dy;
    double falling;
  };
  const std::vector<Case> cases = {
      {"alone", nullptr, 0, 0, 1},
      {"on another snow block", "obj_snow_mid", 0, 32, 0},
      {"a stone block touching the margin", "obj_stone_mid", 33, 0, 0},
      {"a stone block a pixel beyond it", "obj_stone_mid", 34, 0, 1},
      {"corner to corner", "obj_stone_mid", 33, 33, 0},
      {"only a base block", "obj_wall_base", 0, 32, 1},
      {"only an interior block", "obj_stone_interior", 0, 32, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* snow = w.Create("obj_snow_mid", 300, 300);
    if (k.neighbour != nullptr) w.Create(k.neighbour, 300 + k.dx, 300 + k.dy);
    RunFirstFrame();
    EXPECT_EQ(w.Get(snow, v::falling), k.falling);
    if (k.falling == 1) {
      EXPECT_EQ(w.Get(snow, bv::image_index), 14);
    }
    for (const char* o : {"obj_snow_mid", "obj_stone_mid", "obj_wall_base", "obj_stone_interior", "obj_wall_corner",
                          "obj_stone_rocks_foreground"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
  }
  // A block already falling keeps falling, supported or not.
  CInstance* falling = w.Create("obj_snow_mid", 300, 300);
  w.Create("obj_snow_mid", 300, 332);
  w.Set(falling, v::falling, 1);
  RunFirstFrame();
  EXPECT_EQ(w.Get(falling, v::falling), 1);
}

// A ladder top with a ladder just above its top edge shows its joined frame.
TEST_F(FirstFrame, ALadderTopUnderALadderShowsItsJoinedFrame) {
  struct Case {
    const char* name;
    double ladderX, ladderY;  // the ladder's origin (its left edge); the top stands at (200, 200)
    bool joined;
  };
  for (const Case& k : {Case{"crossing the line 6 above", 180, 200, true},
                        Case{"reaching in from 16 beyond the left", 121, 200, true},
                        Case{"ending a pixel short of it", 120, 200, false},
                        Case{"wholly below the line", 180, 222, false},
                        Case{"wholly beyond the right end", 233, 200, false}}) {
    SCOPED_TRACE(k.name);
    CInstance* top = w.Create("obj_city_ladder_top", 200, 200);
    w.Create("obj_city_ladder", k.ladderX, k.ladderY);
    RunFirstFrame();
    if (k.joined) {
      EXPECT_EQ(w.Get(top, bv::image_index), 8);
    } else {
      EXPECT_NE(w.Get(top, bv::image_index), 8);
    }
    for (const char* o : {"obj_city_ladder_top", "obj_city_ladder"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
  }
}

// A ladder standing at a ladder top takes the facing of the ladder piece
// above it, moving a cell right when that faces left; its front follows.
TEST_F(FirstFrame, ALadderAtALadderTopFacesLikeTheLadderAbove) {
  struct Case {
    const char* name;
    bool atTop;
    std::optional<double> aboveScale;  // none: no ladder above
    double scale, x;
  };
  for (const Case& k : {Case{"above faces left", true, -1, -1, 232}, Case{"above faces right", true, 1, 1, 200},
                        Case{"no ladder above", true, std::nullopt, 1, 200},
                        Case{"not at a ladder top", false, -1, 1, 200}}) {
    SCOPED_TRACE(k.name);
    CInstance* ladder = w.Create("obj_city_ladder", 200, 200);
    CInstance* front = w.Create("obj_city_ladder_front", 200, 200);
    w.Set(ladder, v::ladderFront, Id(front));
    if (k.atTop) w.Create("obj_city_ladder_top", 216, 208);
    if (k.aboveScale) {
      CInstance* above = w.Create("obj_city_ladder", *k.aboveScale < 0 ? 247 : 200, 168);
      w.Set(above, bv::image_xscale, *k.aboveScale);
    }
    RunFirstFrame();
    EXPECT_EQ(w.Get(ladder, bv::image_xscale), k.scale);
    EXPECT_EQ(w.Get(ladder, bv::x), k.x);
    EXPECT_EQ(w.Get(front, bv::image_xscale), k.scale == -1 ? -1 : 1);
    EXPECT_EQ(w.Get(front, bv::x), k.x);
    for (const char* o : {"obj_city_ladder_top", "obj_city_ladder", "obj_city_ladder_front"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
  }
}

// The top piece of a scaffolding stack over a piece showing frame 4 shows
// frame 0 and its rear piece frame 1; pieces with one above are left alone.
TEST_F(FirstFrame, TheTopOfAScaffoldingStackShowsItsTopFrames) {
  w.Create("obj_stone_mid", 300, 396);  // the ground, three cells below the top piece
  CInstance* bottom = w.Create("obj_scaffolding", 300, 364);
  CInstance* middle = w.Create("obj_scaffolding", 300, 332);
  CInstance* top = w.Create("obj_scaffolding", 300, 300);
  RunFirstFrame();
  EXPECT_EQ(w.Get(bottom, bv::image_index), 2) << "the ground right below";
  EXPECT_EQ(w.Get(middle, bv::image_index), 4) << "the ground two cells below";
  EXPECT_EQ(w.Get(top, bv::image_index), 0) << "over a piece showing 4";
  EXPECT_EQ(w.Get(Find(w.Get(top, v::rearScaffolding)), bv::image_index), 1);
  EXPECT_EQ(w.Get(top, v::bottomScaffolding), Id(middle));
  EXPECT_FALSE(w.IsSet(middle, v::bottomScaffolding)) << "a piece with one above is not a top";
}

// Grass-topped blocks become a grass tile on a stone block, except snow-
// topped blocks and grass tiles themselves; the stone blocks are then tiled.
TEST_F(FirstFrame, GrassToppedBlocksSplitIntoAGrassTileOnStone) {
  struct Case {
    const char* object;
    bool split;
  };
  for (const Case& k : {Case{"obj_stone_grass_mid", true}, Case{"obj_dirt_grass", true},
                        Case{"obj_stone_snow_mid", false}, Case{"obj_grass_tile", false}}) {
    SCOPED_TRACE(k.object);
    CInstance* block = w.Create(k.object, 300, 300);
    w.Set(block, v::backGrassIndex, -1);
    RunFirstFrame();
    EXPECT_EQ(w.Alive(Id(block)), !k.split);
    if (k.split) {
      ASSERT_EQ(Count("obj_grass_tile"), 1u);
      ASSERT_EQ(Count("obj_stone_mid"), 1u);
      CInstance* tile = w.InstancesOf("obj_grass_tile")[0];
      CInstance* stone = w.InstancesOf("obj_stone_mid")[0];
      for (CInstance* i : {tile, stone}) {
        EXPECT_EQ(w.Get(i, bv::x), 300);
        EXPECT_EQ(w.Get(i, bv::y), 300);
      }
      EXPECT_TRUE(w.IsSet(stone, v::leftTile)) << "the new stone block is tiled";
    } else {
      EXPECT_EQ(Count("obj_stone_mid"), 0u);
      EXPECT_EQ(w.Get(block, v::backGrassIndex), 10) << "the forest's back grass";
    }
    for (const char* o : {"obj_stone_grass_mid", "obj_stone_mid", "obj_wall_corner", "obj_grass", "obj_snow_pile",
                          "obj_grass_tuft", "obj_stone_rocks_foreground", "obj_grass_tile", "obj_dirt_grass",
                          "obj_stone_snow_mid"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
  }
}

// Bridge chunks left in the room go, unless the palace generator burns in
// the sewers or the labs; particles always go.
TEST_F(FirstFrame, LeftoverChunksAndParticlesAreRemoved) {
  struct Case {
    const char* room;
    double generatorFire;
    bool chunksStay;
  };
  for (const Case& k : {Case{"room_palace_labs", 1, true}, Case{"room_palace_labs", 0, false},
                        Case{"room_palace_sewers", 1, true}, Case{"room_test", 1, false}}) {
    SCOPED_TRACE(std::string(k.room) + " generator " + std::to_string(k.generatorFire));
    if (w.CurrentRoom() != k.room) EnterRoom(k.room);
    w.SetGlobal(v::generatorFire, k.generatorFire);
    CInstance* chunk = w.Create("obj_bridge_chunk", 100, 100);
    CInstance* particle = w.Create("obj_particle", 150, 100);
    RunFirstFrame();
    EXPECT_EQ(w.Alive(Id(chunk)), k.chunksStay);
    EXPECT_FALSE(w.Alive(Id(particle)));
    for (CInstance* i : w.InstancesOf("obj_bridge_chunk")) w.Call("instance_destroy", {Id(i)});
  }
}

// In the dark temple rooms the temple stone's top corners keep no overlay;
// plain stone keeps its notches.
TEST_F(FirstFrame, DarkTempleTopCornersKeepNoOverlay) {
  EnterRoom("room_forest_navia_basin");
  struct Case {
    const char* sprite;
    const char* overlay;
    bool kept;
  };
  for (const Case& k : {Case{"spr_stone_mid_new_with_details", "spr_stone_mid_corners_overlay", true},
                        Case{"spr_stone_temple_dark", "spr_stone_temple_dark_corners_overlay", false}}) {
    SCOPED_TRACE(k.sprite);
    // The right block of the top row is a top edge with its right end open
    // (frame 8) and an open diagonal below-left (a notch of the overlay).
    auto cells = Layout({"##", ".#"}, {{'#', "obj_stone_mid"}});
    for (auto& [cell, block] : cells.at) {
      w.Set(block, bv::sprite_index, Sprite(k.sprite));
      w.Set(block, v::cornerOverlaySprite, Sprite(k.overlay));
    }
    RunFirstFrame();
    CInstance* corner = cells(1, 0);
    EXPECT_EQ(w.Get(corner, bv::image_index), 8);
    EXPECT_EQ(w.Alive(w.Get(corner, v::cornerSpriteObject).num()), k.kept);
    for (const char* o : {"obj_stone_mid", "obj_wall_corner", "obj_stone_rocks_foreground"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
  }
}

}  // namespace
}  // namespace kv::game::test
