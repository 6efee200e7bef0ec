// The level import: a level file's grids fill the running room, one
// instance per coded cell at the cell's corner unless the object already
// stands there; a start cell moves the players (or makes one); plain walls
// get their backdrops; a damaged file changes nothing.
#include <gtest/gtest.h>

#include <map>

#include "game/core/api/api.h"
#include "tests/game/tools/level_world.h"

namespace kv::game::test {
namespace {

// The test room is 640 x 480: 20 x 15 cells.
class LevelImport : public ::testing::Test, public LevelWorld {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }

  // Destroys every instance of the cell-code objects, the walls and players.
  void Clear() {
    for (const std::string& o : CellCodeObjects()) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
    for (const char* o : {"obj_player", "obj_wall", "obj_wall_filler"}) {
      for (CInstance* i : w.InstancesOf(o)) w.Call("instance_destroy", {Id(i)});
    }
    w.Step();
  }
};

// Each code of each grid places its object (or two, for "K") at the corner of
// its cell; codes of another grid, longer texts and numbers place nothing.
TEST_F(LevelImport, EachCodePlacesItsObjectAtTheCellsCorner) {
  struct Case {
    const char* grid;  // "all", "interior" or "key"
    const char* code;
    std::vector<const char*> placed;
  };
  const std::vector<Case> cases = {
      {"all", "b", {"obj_stone_mid"}},          {"all", "c", {"obj_stone_grass_mid"}},
      {"all", "d", {"obj_enemy"}},              {"all", "g", {"obj_stone_half"}},
      {"all", "h", {"obj_bridge"}},             {"all", "i", {"obj_vine"}},
      {"all", "j", {"obj_water_tile"}},         {"all", "k", {"obj_ice"}},
      {"all", "l", {"obj_lava"}},               {"all", "m", {"obj_enemy_ranged"}},
      {"all", "n", {"obj_enemy_fast"}},         {"all", "o", {"obj_enemy_heavy"}},
      {"all", "p", {"obj_enemy_demon"}},        {"all", "q", {"obj_ally"}},
      {"all", "r", {"obj_fire"}},               {"all", "s", {"obj_standing_lamp"}},
      {"all", "t", {"obj_campfire"}},           {"all", "u", {"obj_spitroast"}},
      {"all", "v", {"obj_barrel"}},             {"all", "w", {"obj_checkpoint"}},
      {"all", "x", {"obj_statue_upgrade"}},     {"all", "z", {"obj_next_room"}},
      {"all", "A", {"obj_door"}},               {"all", "B", {"obj_ally_tevo"}},
      {"all", "C", {"obj_ally_darrom"}},        {"all", "D", {"obj_ally_quillan"}},
      {"all", "E", {"obj_ally_vesk"}},          {"all", "F", {"obj_ally_lunessa"}},
      {"all", "G", {"obj_skeletons_pole"}},     {"all", "H", {"obj_skeletons"}},
      {"all", "I", {"obj_skeletons_pike"}},     {"all", "J", {"obj_tent"}},
      {"all", "K", {"obj_statues", "obj_stone_mid"}},
      {"all", "L", {"obj_weapon_rack"}},        {"all", "M", {"obj_table_single"}},
      {"all", "N", {"obj_readable"}},           {"all", "O", {"obj_box_flammable"}},
      {"all", "P", {"obj_stone_spikes"}},       {"all", "Q", {"obj_gate_metal"}},
      {"all", "R", {"obj_gate"}},               {"all", "S", {"obj_switch"}},
      {"all", "U", {"obj_stone_snow_mid"}},     {"interior", "f", {"obj_stone_interior"}},
      {"key", "y", {"obj_key"}},                {"key", "T", {"obj_padlock_bar"}},
      {"all", "a", {}},                         {"all", "f", {}},
      {"all", "y", {}},                         {"all", "T", {}},
      {"key", "f", {}},                         {"interior", "b", {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.grid) + " " + k.code);
    // The code at cell (3, 2), on a grid as large as the room.
    std::vector<std::string> rows(15, std::string(20, '.'));
    rows[2][3] = k.code[0];
    // Every grid given (a missing one would walk the previous grid again).
    const std::string empty = GridRows(std::vector<std::string>(15, std::string(20, '.')));
    LevelSpec spec{.all = empty, .interior = empty, .key = empty};
    (std::string(k.grid) == "all" ? spec.all : std::string(k.grid) == "interior" ? spec.interior : spec.key) =
        GridRows(rows);
    WriteLevel("codes", spec);
    Import("codes");
    for (const char* object : k.placed) EXPECT_NE(At(object, 96, 64), nullptr) << object;
    // Nothing else (walls get a backdrop behind them, counted apart).
    size_t total = 0;
    for (const std::string& o : CellCodeObjects()) {
      if (o != "obj_stone_interior" || std::string(k.code) == "f") total += Count(o);
    }
    EXPECT_EQ(total, k.placed.size());
    Clear();
  }
}

TEST_F(LevelImport, LongerTextsNumbersAndCaseDifferencesPlaceNothing) {
  for (GridValue value : std::vector<GridValue>{std::string("bb"), std::string(" b"), 98.0, std::string("")}) {
    std::vector<GridValue> cells(20 * 15, 0.0);
    cells[0] = value;
    WriteLevel("odd", LevelSpec{.all = EncodeGrid(20, 15, cells)});
    Import("odd");
    size_t total = 0;
    for (const std::string& o : CellCodeObjects()) total += Count(o);
    EXPECT_EQ(total, 0u);
  }
}

// Before placing, the import asks whether the object (or a child of it)
// already stands at the code's test point or over its test rectangle.
TEST_F(LevelImport, AnObjectAlreadyAtTheTestPointKeepsTheCellEmpty) {
  struct Case {
    const char* name;
    char code;
    const char* existing;  // placed before the import
    double ex, ey;
    const char* expectAtCorner;  // the object expected at the corner (96, 64), or none
    size_t countOfCoded;         // instances of the code's object afterwards
    const char* codedObject;
  };
  const std::vector<Case> cases = {
      // A 32 x 32 test box centred on (ex, ey).
      {"a bridge over the point 8 above the corner suppresses h", 'h', "obj_bridge", 100, 64, nullptr, 1,
       "obj_bridge"},
      {"a fast enemy at the point 8 below suppresses n", 'n', "obj_enemy_fast", 96, 88, nullptr, 1,
       "obj_enemy_fast"},
      {"a heavy enemy there does not", 'n', "obj_enemy_heavy", 96, 88, "obj_enemy_fast", 1, "obj_enemy_fast"},
      {"an ally whose box reaches within 16 pixels suppresses d", 'd', "obj_ally_vesk", 96 + 30, 64, nullptr, 0,
       "obj_enemy"},
      {"an enemy further away does not", 'd', "obj_enemy", 96 + 60, 64, "obj_enemy", 2, "obj_enemy"},
      {"a spit roast (a campfire) suppresses t", 't', "obj_spitroast", 96, 80, nullptr, 0, "obj_campfire"},
      {"a metal gate suppresses R", 'R', "obj_gate_metal", 96, 64, nullptr, 0, "obj_gate"},
      {"a stone block without a statue: K adds a statue and a second block", 'K', "obj_stone_mid", 96, 64,
       "obj_statues", 2, "obj_stone_mid"},
      {"a statue suppresses both of K", 'K', "obj_statues", 96, 64, nullptr, 0, "obj_stone_mid"},
      {"T tests 12 right and 3 above the corner", 'T', "obj_padlock_bar", 96 + 12 + 15, 64 - 3, nullptr, 1,
       "obj_padlock_bar"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.Create(k.existing, k.ex, k.ey);
    std::vector<std::string> rows(15, std::string(20, '.'));
    rows[2][3] = k.code;
    LevelSpec spec;
    (k.code == 'T' ? spec.key : spec.all) = GridRows(rows);
    WriteLevel("tests", spec);
    Import("tests");
    if (k.expectAtCorner != nullptr) {
      EXPECT_NE(At(k.expectAtCorner, 96, 64), nullptr);
    } else {
      EXPECT_EQ(At(k.codedObject, 96, 64), nullptr);
    }
    EXPECT_EQ(Count(k.codedObject), k.countOfCoded);
    Clear();
  }
}

// The player start comes from section "player", not from the cell.
TEST_F(LevelImport, AStartCellMovesEveryPlayerOrMakesOne) {
  std::vector<std::string> rows(15, std::string(20, '.'));
  rows[5][5] = 'e';
  WriteLevel("start", LevelSpec{.all = GridRows(rows), .playerX = "100.5", .playerY = "220"});

  // Two players both go to the start.
  CInstance* one = w.Create("obj_player", 0, 0);
  CInstance* two = w.Create("obj_player", 300, 300);
  Import("start");
  for (CInstance* p : {one, two}) {
    EXPECT_EQ(w.Get(p, bv::x), 100.5);
    EXPECT_EQ(w.Get(p, bv::y), 220);
  }
  EXPECT_EQ(w.Global("levelEditorPlayerX"), 100.5);
  EXPECT_EQ(w.Global("levelEditorPlayerY"), 220);
  Clear();

  // Without a player, two start cells: the first makes one at the start,
  // the second moves it there again.
  rows[9][1] = 'e';
  WriteLevel("start", LevelSpec{.all = GridRows(rows), .playerX = "64", .playerY = "96"});
  Import("start");
  ASSERT_EQ(Count("obj_player"), 1u);
  CInstance* made = w.InstancesOf("obj_player")[0];
  EXPECT_EQ(w.Global("player1"), Id(made));
  EXPECT_EQ(w.Get(made, bv::x), 64);
  EXPECT_EQ(w.Get(made, bv::y), 96);
  Clear();

  // No start cell: section "player" is not read and players stay.
  w.SetGlobal("levelEditorPlayerX", 5);
  CInstance* stays = w.Create("obj_player", 40, 50);
  WriteLevel("nostart", LevelSpec{.all = GridRows({"b"}), .playerX = "100", .playerY = "100"});
  Import("nostart");
  EXPECT_EQ(w.Get(stays, bv::x), 40);
  EXPECT_EQ(w.Get(stays, bv::y), 50);
  EXPECT_EQ(w.Global("levelEditorPlayerX"), 5);
}

TEST_F(LevelImport, BackdropsAndKeysInsideTheRoomAreRemovedFirst) {
  struct Case {
    const char* object;
    double x, y;
    bool stays;
  };
  const std::vector<Case> cases = {
      {"obj_stone_interior", 0, 100, true},    {"obj_stone_interior", 32, 0, false},
      {"obj_stone_interior", 639, 479, false}, {"obj_stone_interior", 640, 100, true},
      {"obj_stone_interior", 100, 480, true},  {"obj_stone_interior", 100, -1, true},
      {"obj_key", 0, 100, true},               {"obj_key", 32, 0, false},
      {"obj_key", -64, 64, true},
  };
  std::vector<CInstance*> made;
  for (const Case& k : cases) made.push_back(w.Create(k.object, k.x, k.y));
  WriteLevel("empty", LevelSpec{});
  Import("empty");
  for (size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE(std::string(cases[n].object) + " at " + std::to_string(cases[n].x) + ", " +
                 std::to_string(cases[n].y));
    EXPECT_EQ(w.Alive(Id(made[n])), cases[n].stays);
  }
}

// A missing or invalid grid key leaves the grid as the previous walk read
// it: "y" cells of the main grid become keys in the key walk, and "f" cells
// of the main grid become backdrops in the interior walk.
TEST_F(LevelImport, AMissingGridKeyWalksWhatThePreviousReadLeft) {
  std::vector<std::string> rows(15, std::string(20, '.'));
  rows[1][1] = 'y';
  rows[2][4] = 'f';
  WriteLevel("leftover", LevelSpec{.all = GridRows(rows)});
  Import("leftover");
  EXPECT_NE(At("obj_key", 32, 32), nullptr);
  EXPECT_NE(At("obj_stone_interior", 128, 64), nullptr);
  EXPECT_EQ(Count("obj_key"), 1u);
}

// Walls without a backdrop get the one at their position or a new one;
// half blocks, bridge pieces, doors and gate frames never do.
TEST_F(LevelImport, PlainWallsGetABackdropBehindThem) {
  struct Case {
    const char* name;
    const char* object;
    double x, y;
    const char* flag;  // set to 1 after creation, or none
    bool getsBackdrop;
  };
  const std::vector<Case> cases = {
      {"a stone block inside the room", "obj_stone_mid", 96, 96, nullptr, true},
      {"a wall on the room's right edge", "obj_wall", 640, 96, nullptr, true},
      {"a wall on the room's bottom edge", "obj_wall", 96, 480, nullptr, true},
      {"a wall left of the room", "obj_wall", -32, 96, nullptr, false},
      {"a wall past the right edge", "obj_wall", 641, 96, nullptr, false},
      {"a half block", "obj_stone_half", 160, 96, nullptr, false},
      {"a bridge piece", "obj_wall", 192, 96, "bridge", false},
      {"a door", "obj_wall", 224, 96, "door", false},
      {"a gate frame", "obj_wall", 256, 96, "gateFrame", false},
      {"a wall whose flag is 0.5", "obj_wall", 288, 96, nullptr, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* wall = w.Create(k.object, k.x, k.y);
    if (k.flag != nullptr) w.SetVar(wall, k.flag, 1);
    if (std::string(k.name) == "a wall whose flag is 0.5") w.SetVar(wall, "door", 0.5);
    WriteLevel("walls", LevelSpec{});
    Import("walls");
    const Val backdrop = w.Get(wall, v::rearInteriorWall);
    if (k.getsBackdrop) {
      ASSERT_TRUE(w.Alive(backdrop.num()));
      CInstance* b = w.Find(backdrop.num());
      EXPECT_EQ(w.Get(b, bv::object_index), w.ObjectIndex("obj_stone_interior"));
      EXPECT_EQ(w.Get(b, bv::x), k.x);
      EXPECT_EQ(w.Get(b, bv::y), k.y);
    } else {
      EXPECT_EQ(backdrop, k::noone);
    }
    Clear();
    for (CInstance* i : w.InstancesOf("obj_stone_interior")) w.Call("instance_destroy", {Id(i)});
  }

  // A wall inside the room loses its backdrop to the removal and takes the
  // one an "f" cell placed at its position; a wall whose backdrop lies
  // outside the room keeps it.
  CInstance* inside = w.Create("obj_wall", 64, 64);
  CInstance* outsideWall = w.Create("obj_wall", -64, 64);
  CInstance* outsideBackdrop = w.Create("obj_stone_interior", -64, 64);
  w.Set(outsideWall, v::rearInteriorWall, Id(outsideBackdrop));
  CInstance* oldBackdrop = w.Create("obj_stone_interior", 64, 64);
  w.Set(inside, v::rearInteriorWall, Id(oldBackdrop));
  std::vector<std::string> rows(15, std::string(20, '.'));
  rows[2][2] = 'f';
  WriteLevel("walls", LevelSpec{.interior = GridRows(rows)});
  Import("walls");
  EXPECT_FALSE(w.Alive(Id(oldBackdrop)));
  CInstance* fromCell = At("obj_stone_interior", 64, 64);
  ASSERT_NE(fromCell, nullptr);
  EXPECT_EQ(w.Get(inside, v::rearInteriorWall), Id(fromCell));
  EXPECT_EQ(w.Get(outsideWall, v::rearInteriorWall), Id(outsideBackdrop));
  EXPECT_EQ(Count("obj_stone_interior"), 2u);
}

// Cells outside a stored grid that is smaller than the room read as its
// first cell (with a console line each).
TEST_F(LevelImport, ASmallerStoredGridRepeatsItsFirstCellOutsideIt) {
  WriteLevel("small", LevelSpec{.all = GridRows({"b.", ".."})});
  const size_t before = w.DebugOutput().size();
  Import("small");
  // The room is 20 x 15 cells; 4 of them lie in the stored grid, one of which holds "b".
  EXPECT_EQ(Count("obj_stone_mid"), 20u * 15u - 3u);
  EXPECT_EQ(At("obj_stone_mid", 32, 0), nullptr) << "cell (1, 0) of the stored grid holds 0";
  EXPECT_NE(At("obj_stone_mid", 64, 0), nullptr) << "cell (2, 0) lies outside: it reads cell (0, 0)";
  const std::string console = w.DebugOutput().substr(before);
  size_t lines = 0;
  for (size_t at = console.find("index out of bounds reading"); at != std::string::npos;
       at = console.find("index out of bounds reading", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 3u * (20u * 15u - 4u)) << "one line per outside cell, in each of the three walks";
}

TEST_F(LevelImport, ImportingAgainPlacesNoSecondCopies) {
  std::vector<std::string> rows(15, std::string(20, '.'));
  rows[14] = std::string(20, 'b');
  rows[13][3] = 'g';
  rows[13][6] = 'h';
  rows[10][8] = 'd';
  rows[13][10] = 'P';
  std::vector<std::string> interior(15, std::string(20, '.'));
  interior[5][5] = 'f';
  std::vector<std::string> keys(15, std::string(20, '.'));
  keys[12][12] = 'y';
  keys[12][14] = 'T';
  WriteLevel("again", LevelSpec{.all = GridRows(rows), .interior = GridRows(interior), .key = GridRows(keys)});
  Import("again");
  std::map<std::string, size_t> first;
  for (const std::string& o : CellCodeObjects()) first[o] = Count(o);
  EXPECT_EQ(first["obj_stone_mid"], 20u);
  EXPECT_EQ(first["obj_stone_half"], 1u);
  EXPECT_EQ(first["obj_key"], 1u);
  Import("again");
  for (const std::string& o : CellCodeObjects()) EXPECT_EQ(Count(o), first[o]) << o;
}

// A level file whose grid text is damaged is refused whole: a message, and
// the room as it was (its backdrops included).
TEST_F(LevelImport, ADamagedFileChangesNothingAndSaysWhy) {
  CInstance* backdrop = w.Create("obj_stone_interior", 64, 64);
  std::vector<std::string> rows(15, std::string(20, '.'));
  rows[3][3] = 'b';
  std::string damaged = GridRows(rows);
  damaged.resize(damaged.size() - 20);  // the last cells cut off
  WriteLevel("broken", LevelSpec{.all = GridRows(rows), .key = damaged});
  const size_t before = w.DebugOutput().size();
  Import("broken");
  EXPECT_TRUE(w.Alive(Id(backdrop)));
  EXPECT_EQ(Count("obj_stone_mid"), 0u);
  EXPECT_NE(w.DebugOutput().find("Levels/broken.ini\" cannot be loaded: the grid \"key\" is damaged: cell (19, 1",
                                 before),
            std::string::npos)
      << w.DebugOutput().substr(before);

  // A start that is no number is damage too.
  WriteLevel("broken", LevelSpec{.all = GridRows(rows), .playerX = "nan"});
  Import("broken");
  EXPECT_EQ(Count("obj_stone_mid"), 0u);
  EXPECT_NE(w.DebugOutput().find("\"playerX\" is not a finite number", before), std::string::npos);
}

// A missing file reads as empty: nothing is placed, the backdrops inside
// the room are still removed and walls still get new ones.
TEST_F(LevelImport, AMissingFilePlacesNothing) {
  CInstance* backdrop = w.Create("obj_stone_interior", 64, 64);
  CInstance* wall = w.Create("obj_stone_mid", 160, 160);
  Import("nowhere");
  EXPECT_FALSE(w.Alive(Id(backdrop)));
  EXPECT_TRUE(w.Alive(w.Get(wall, v::rearInteriorWall).num()));
  EXPECT_EQ(Count("obj_stone_mid"), 1u);
}

}  // namespace
}  // namespace kv::game::test
