#include "engine/runner/startup/compiled_game.h"

#include <gtest/gtest.h>

#include <iterator>

namespace kv {
namespace {

void EventA(CInstance*, CInstance*) {}
void EventB(CInstance*, CInstance*) {}
RValue* ScriptC(CInstance*, CInstance*, RValue* result, int, RValue**) { return result; }

const char* CodeName(int index) {
  static const char* const kNames[] = {"qvs_Room_r_Create", "qvs_Script_c", "qvs_Object_o_Step_0", "unknown"};
  return kNames[index];
}

TEST(CompiledGame, TableFollowsTheArchiveCodeOrder) {
  static const NamedCompiledFunction kFunctions[] = {
      {"qvs_Object_o_Step_0", EventA, nullptr},
      {"qvs_Script_c", nullptr, ScriptC},
      {"qvs_Room_r_Create", EventA, nullptr},
  };
  static const NamedCompiledFunction kLater[] = {{"qvs_Room_r_Create", EventB, nullptr}};
  CompiledGame_Clear();
  CompiledGame_Register(kFunctions, static_cast<int>(std::size(kFunctions)));
  CompiledGame_Register(kLater, 1);
  EXPECT_EQ(CompiledGame_Count(), 3);

  int linked = 0;
  std::vector<CompiledFunctionRow> rows = CompiledGame_BuildTable(4, CodeName, &linked);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(linked, 3);
  EXPECT_EQ(rows[0].event, EventB) << "a later registration replaces the name";
  EXPECT_EQ(rows[1].script, ScriptC);
  EXPECT_EQ(rows[1].event, nullptr);
  EXPECT_EQ(rows[2].event, EventA);
  EXPECT_STREQ(rows[3].name, "unknown");
  EXPECT_EQ(rows[3].event, nullptr);
  EXPECT_EQ(rows[3].script, nullptr);
  CompiledGame_Clear();
}

}  // namespace
}  // namespace kv
