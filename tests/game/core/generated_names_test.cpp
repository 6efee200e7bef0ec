// The generated names agree with the engine and the loaded archive.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/builtin_variables.h"
#include "engine/core/constants.h"
#include "engine/core/random.h"
#include "engine/core/variable_names.h"
#include "engine/base/save_area.h"
#include "engine/world/script_registry.h"
#include "game/core/api/registry.h"
#include "game/core/api/api.h"
#include "tests/game/support/game_world.h"

namespace kv::game::test {
namespace {

TEST(GeneratedNames, BuiltinVariableIdsAreTheEngines) {
  BuiltinVariable_Init();
  int checked = 0;
  for (const detail::GeneratedNumber& n : detail::kBuiltinVariableIds) {
    EXPECT_EQ(BuiltinVariable_Find(n.name), static_cast<int>(n.value)) << n.name;
    ++checked;
  }
  EXPECT_EQ(checked, kBuiltinVariableStandardCount);
  EXPECT_EQ(bv::x.id, 0);
  EXPECT_EQ(gv::argument_relative.id, kFirstGlobalBuiltinVariableId);
  BuiltinVariable_FreeAll();
}

TEST(GeneratedNames, ConstantsAreTheEngines) {
  Constant_FreeAll();
  Constant_RegisterBuiltins(BuiltinConstantOptions{});
  int found = 0;
  for (const detail::GeneratedNumber& n : detail::kConstants) {
    const RValue* v = Constant_Find(n.name);
    if (v == nullptr) continue;  // a constant of the other archive era
    EXPECT_EQ(v->real, n.value) << n.name;
    ++found;
  }
  EXPECT_GT(found, 400);
  EXPECT_EQ(k::noone, -4);
  EXPECT_EQ(k::gp_stickl, 32779);
  Constant_FreeAll();
}

TEST(GeneratedNames, VariablesAndResourcesAreBoundAtLoad) {
  GameWorld w;
  w.UseObject("obj_shrine_destroyed");  // obj_fire_half stays out of this archive
  ASSERT_TRUE(w.Load());
  // The runtime knows the game's variable names (errors, debugger, named access).
  EXPECT_STREQ(Variable_GetName(kVariableScopeSelf, v::selfFire.id()), "selfFire");
  EXPECT_EQ(Variable_FindSlot("temperatureMax"), v::temperatureMax.slot);
  EXPECT_EQ(Game_VariableSlot("glow"), v::glow.slot);

  EXPECT_EQ(obj::obj_shrine_destroyed.index, w.ObjectIndex("obj_shrine_destroyed"));
  // An object the archive lacks is noone: no instance of it exists, and
  // a with-statement over it runs no body (-1 would mean self).
  EXPECT_EQ(obj::obj_fire_half.index, -4);
  Ctx c = w.CtxOf(w.Create("obj_shrine_destroyed", 0, 0));
  EXPECT_FALSE(exists(c, obj::obj_fire_half));
  int bodies = 0;
  for (With with(c, obj::obj_fire_half); with.next();) ++bodies;
  EXPECT_EQ(bodies, 0);
  const std::vector<std::string>& missing = Game_MissingResources();
  EXPECT_NE(std::find(missing.begin(), missing.end(), "obj::obj_fire_half"), missing.end());
  EXPECT_NE(w.DebugOutput().find("Game resources missing"), std::string::npos);
  EXPECT_EQ(Val(obj::obj_shrine_destroyed), w.ObjectIndex("obj_shrine_destroyed"));
}

TEST(GeneratedNames, BuiltinStandInsAndSpies) {
  GameWorld w;
  w.UseObject("obj_player");
  w.FakeBuiltin("instance_number", [](const Ctx&, const std::vector<Val>& args) { return Val(args.size() * 100); });
  ASSERT_TRUE(w.Load());
  Ctx c = w.CtxOf(w.Create("obj_player", 0, 0));
  EXPECT_EQ(bi::instance_number(c, 1), 100);
  const std::vector<BuiltinCall>& exists = w.SpyBuiltin("instance_exists");
  EXPECT_EQ(bi::instance_exists(c, c[bv::id]), 1);
  ASSERT_EQ(exists.size(), 1u);
  EXPECT_EQ(exists[0].args.at(0), c[bv::id]);
  EXPECT_EQ(exists[0].result, 1);
  // Game code calls these straight into engine code: stand-ins would never be seen.
  EXPECT_NONFATAL_FAILURE(w.SpyBuiltin("point_distance"), "called straight into engine code");
  EXPECT_NONFATAL_FAILURE(w.FakeBuiltin("instance_create", [](const Ctx&, const std::vector<Val>&) { return Val(); }),
                          "called straight into engine code");
  EXPECT_EQ(bi::point_distance(c, 0, 0, 3, 4), 5);
}

TEST(GeneratedNames, AFakedScriptRunsWhereTheArchiveCallsIt) {
  GameWorld w;
  w.desc().scripts.push_back({"scr_probe", ""});
  w.FakeScript("scr_probe", [](Ctx&, Args args) { return Val(args.count() * 10) + args[0]; });
  ASSERT_TRUE(w.Load());
  RValue args[1];
  MakeReal(&args[0], 3);
  Val result;
  ASSERT_TRUE(Script_Execute(Script_Find("scr_probe"), nullptr, nullptr, 1, result.raw(), args));
  EXPECT_EQ(result, 13);
}

TEST(GeneratedNames, AScriptFakedTwiceGetsItsOwnRoutineBackInTheNextWorld) {
  {
    GameWorld w;
    ASSERT_TRUE(w.Load());
    w.FakeScript("scr_text_constrain", [](Ctx&, Args) { return Val(7); });
    w.FakeScript("scr_text_constrain", [](Ctx&, Args) { return Val(8); });
    EXPECT_EQ(w.CallScript("scr_text_constrain", {"", 5}), 8);
  }
  GameWorld w;
  ASSERT_TRUE(w.Load());
  EXPECT_EQ(w.CallScript("scr_text_constrain", {"", 5}), 0);  // an empty text is not wider than 5
}

TEST(GeneratedNames, TheSeedAndTheSaveArea) {
  GameWorld w;
  ASSERT_TRUE(w.Load());
  ASSERT_FALSE(w.SaveDir().empty());
  EXPECT_EQ(GetSavePrePend(), w.SaveDir() + "/") << "files the game saves land in the world's own folder";
  w.Seed(7);
  const uint32_t first = RandomNext();
  w.Seed(7);
  EXPECT_EQ(RandomNext(), first);
}

}  // namespace
}  // namespace kv::game::test
