#include "engine/runner/startup/compiled_game.h"
#include "engine/runner/startup/engine_reset.h"

#include <gtest/gtest.h>

#include <iterator>

namespace kv {
namespace {

void EventA(CInstance*, CInstance*) {}
void EventB(CInstance*, CInstance*) {}
RValue* ScriptC(CInstance*, CInstance*, RValue* result, int, RValue**) { return result; }

class CompiledGame : public ::testing::Test {
 protected:
  // The registry outlives the engine reset: the tests clear what they add.
  void SetUp() override {
    Engine_Reset();
    CompiledGame_Clear();
  }
  void TearDown() override {
    Engine_Reset();
    CompiledGame_Clear();
  }
};

TEST_F(CompiledGame, FunctionsByNameLaterRegistrationsAndOverrides) {
  static const NamedCompiledFunction kFunctions[] = {
      {"qvs_Object_o_Step_0", EventA, nullptr},
      {"qvs_Script_c", nullptr, ScriptC},
  };
  static const NamedCompiledFunction kLater[] = {{"qvs_Object_o_Step_0", EventB, nullptr}};
  CompiledGame_Register(kFunctions, static_cast<int>(std::size(kFunctions)));
  CompiledGame_Register(kLater, 1);
  EXPECT_EQ(CompiledGame_Count(), 2);
  EXPECT_EQ(CompiledGame_Find("qvs_Object_o_Step_0")->event, EventB) << "a later registration replaces the name";
  EXPECT_EQ(CompiledGame_Find("qvs_Script_c")->script, ScriptC);
  EXPECT_EQ(CompiledGame_Find("qvs_Room_r_Create"), nullptr);

  CompiledGame_Override("qvs_Object_o_Step_0", EventA, nullptr);
  CompiledGame_Override("qvs_Room_r_Create", EventB, nullptr);
  EXPECT_EQ(CompiledGame_Find("qvs_Object_o_Step_0")->event, EventA) << "a stand-in comes first";
  EXPECT_EQ(CompiledGame_Names(),
            (std::vector<std::string>{"qvs_Object_o_Step_0", "qvs_Room_r_Create", "qvs_Script_c"}));
  CompiledGame_ClearOverrides();
  EXPECT_EQ(CompiledGame_Find("qvs_Object_o_Step_0")->event, EventB);
}

TEST_F(CompiledGame, RecordCarriesOneGamesVariablesAndEveryBuiltinCell) {
  static const char* const kNames[] = {"hp", "speedX"};
  static BuiltinIdRow kGameCells[] = {{"abs", -1}, {nullptr, -1}};
  static BuiltinIdRow kOtherCells[] = {{"sqrt", -1}};
  CompiledGameTables game;
  game.name = "game";
  game.variableNames = kNames;
  game.variableCount = 2;
  game.builtinIds = kGameCells;
  game.builtinIdCount = 2;
  EXPECT_TRUE(CompiledGame_AddTables(game));
  EXPECT_TRUE(CompiledGame_AddTables(game)) << "the same game again changes nothing";
  CompiledGameTables second = game;
  second.name = "second";
  EXPECT_FALSE(CompiledGame_AddTables(second)) << "a second game's variable slots would collide";
  CompiledGameTables cellsOnly;
  cellsOnly.name = "cells";
  cellsOnly.builtinIds = kOtherCells;
  cellsOnly.builtinIdCount = 1;
  EXPECT_TRUE(CompiledGame_AddTables(cellsOnly));

  const GameRegistrationRecord* record = CompiledGame_Record();
  EXPECT_EQ(record->globalVariableCount, 2);
  EXPECT_EQ(record->instanceVariableCount, 2);
  EXPECT_EQ(record->compiledFunctionCount, 0) << "code is linked by name, not by a table";
  ASSERT_NE(record->variableTable, nullptr);
  EXPECT_STREQ(record->variableTable[1]->name, "speedX");
  EXPECT_EQ(record->variableTable[1]->slot, 1);
  EXPECT_EQ(record->variableTable[2], nullptr);
  ASSERT_NE(record->builtinIdTable, nullptr);
  EXPECT_EQ(record->builtinIdTable[0], &kGameCells[0]);
  EXPECT_EQ(record->builtinIdTable[1], &kOtherCells[0]) << "terminator rows are left out";
  EXPECT_EQ(record->builtinIdTable[2], nullptr);
}

}  // namespace
}  // namespace kv
