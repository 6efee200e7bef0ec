// `with` and target reads and writes of game code.
#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "game/core/api/api.h"
#include "tests/game/support/game_world.h"

namespace kv::game::test {
namespace {

class WithAndTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    w_.UseObject("obj_player").UseObject("obj_shrine_destroyed");
    ASSERT_TRUE(w_.Load());
    player_ = w_.Create("obj_player", 0, 0);
    a_ = w_.Create("obj_shrine_destroyed", 1, 0);
    b_ = w_.Create("obj_shrine_destroyed", 2, 0);
    c_ = w_.Create("obj_shrine_destroyed", 3, 0);
  }

  // Runs `with` over the shrines, logging each self, and leaves the loop
  // by `how`: 0 the end, 1 a return from inside, 2 a thrown script error.
  std::vector<int> VisitShrines(Ctx& c, int how) {
    std::vector<int> seen;
    auto body = [&]() {
      for (With w(c, obj::obj_shrine_destroyed); w.next();) {
        seen.push_back(i32(c[bv::id]));
        EXPECT_EQ(c.other, player_);
        if (how == 1 && seen.size() == 2) return;
        if (how == 2 && seen.size() == 2) RaiseRuntimeError("stop in the body");
      }
    };
    if (how == 2) {
      EXPECT_THROW(body(), ScriptError);
    } else {
      body();
    }
    return seen;
  }

  GameWorld w_;
  CInstance *player_ = nullptr, *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
};

TEST_F(WithAndTargets, WithVisitsLastGatheredFirstAndRestoresSelfAndOther) {
  for (int how : {0, 1, 2}) {
    SCOPED_TRACE(how);
    Ctx c{player_, nullptr};
    const std::vector<int> seen = VisitShrines(c, how);
    const std::vector<int> all = {c_->id, b_->id, a_->id};
    EXPECT_EQ(seen, std::vector<int>(all.begin(), all.begin() + (how == 0 ? 3 : 2)));
    EXPECT_EQ(c.self, player_);
    EXPECT_EQ(c.other, nullptr);
  }
}

TEST_F(WithAndTargets, WithOnNooneAndOnADestroyedIdRunsNothing) {
  Ctx c{player_, player_};
  With none(c, k::noone);
  EXPECT_FALSE(none.next());
  EXPECT_EQ(none.count(), -1);
  const int gone = a_->id;
  Instance_DestroyOne(a_);
  With destroyed(c, gone);
  EXPECT_FALSE(destroyed.next());
  EXPECT_EQ(c.self, player_);
}

TEST_F(WithAndTargets, OwnVariableWritesReachEveryInstanceAndNoneIsQuiet) {
  Ctx c{player_, player_};
  inst(c, obj::obj_shrine_destroyed)[v::temperature] = 5;
  for (CInstance* s : {a_, b_, c_}) EXPECT_EQ(w_.Get(s, v::temperature), 5);
  inst(c, b_->id)[v::temperature] = 7;
  EXPECT_EQ(inst(c, obj::obj_shrine_destroyed)[v::temperature].get(), 5) << "the first instance is read";
  EXPECT_EQ(inst(c, b_->id)[v::temperature].get(), 7);
  inst(c, k::noone)[v::temperature] = 9;  // nothing, no error
  EXPECT_TRUE(inst(c, k::noone)[v::temperature].get().is_undefined());
  inst(c, -1)[v::temperature] = 3;
  EXPECT_EQ(w_.Get(player_, v::temperature), 3);
  inst(c, k::global)[v::temperature] = 11;
  EXPECT_EQ(global[v::temperature].get(), 11);
}

TEST_F(WithAndTargets, BuiltinVariableWritesWithAndWithoutInstances) {
  Ctx c{player_, player_};
  inst(c, obj::obj_shrine_destroyed)[bv::depth] = 40;
  for (CInstance* s : {a_, b_, c_}) EXPECT_EQ(w_.Get(s, bv::depth), 40);
  EXPECT_EQ(inst(c, c_->id)[bv::x].get(), 3);

  inst(c, k::noone)[bv::depth] = 1;  // noone: quiet
  for (CInstance* s : {a_, b_, c_}) Instance_DestroyOne(s);
  try {
    inst(c, obj::obj_shrine_destroyed)[bv::depth] = 1;
    ADD_FAILURE() << "a write to an object without instances must raise";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("Unable to find any instance for object index"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("obj_shrine_destroyed"), std::string::npos);
  }
  EXPECT_THROW(inst(c, a_->id)[bv::depth] = 1, ScriptError);
  inst(c, obj::obj_shrine_destroyed)[v::temperature] = 1;  // own variables: quiet
  EXPECT_TRUE(inst(c, obj::obj_shrine_destroyed)[bv::x].get().is_undefined()) << "a read that finds nothing";
}

TEST_F(WithAndTargets, GlobalsAndArrays) {
  global[v::abilityShrineLink] = 2;
  EXPECT_EQ(global[v::abilityShrineLink].get(), 2);
  global[v::glow][96000] = 1;  // row 3, column 0
  EXPECT_EQ(global[v::glow].at(3, 0).get(), 1);
  EXPECT_EQ(global[v::glow][5].get(), 0) << "a missing element reads 0";
  Ctx c{player_, player_};
  c[bv::alarm][2] = 30;
  EXPECT_EQ(c[bv::alarm][2].get(), 30);
}

TEST(ScriptCalls, ArgumentsAreCopiesAndTheResultComesBack) {
  GameWorld w;
  w.UseObject("obj_player");
  ASSERT_TRUE(w.Load());
  Ctx c = w.CtxOf(w.Create("obj_player", 0, 0));
  c[v::glow] = "text";
  ScriptCell cell{"scr_test", [](CInstance*, CInstance*, RValue* result, int argc, RValue** args) {
                    AssignString(args[1], "changed");  // a script may write its arguments
                    FreeValue(result);
                    MakeReal(result, argc * 10 + ValueToReal(args[0]));
                    return result;
                  }};
  EXPECT_EQ(detail::CallScript(c, cell, 4, c[v::glow]), 24);
  EXPECT_EQ(Val(c[v::glow]).text(), "text") << "the caller's variable is untouched";
  ScriptCell missing{"scr_missing", nullptr};
  EXPECT_TRUE(detail::CallScript(c, missing, 1).is_undefined());
}

}  // namespace
}  // namespace kv::game::test
