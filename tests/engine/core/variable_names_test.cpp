#include "engine/core/variable_names.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/core/object_base_test_support.h"

namespace kv {
namespace {

class VariableNamesTest : public test::ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    Variable_InitTables(2, 3);
    Variable_RegisterName("score", kVariableScopeGlobal, 0);
    Variable_RegisterName("lives_left", kVariableScopeGlobal, 1);
    Variable_RegisterName("hp", kVariableScopeSelf, 0);
    Variable_RegisterName("ammo", kVariableScopeSelf, 1);
    Variable_RegisterName("state", kVariableScopeSelf, 2);
  }
};

TEST_F(VariableNamesTest, RegisteringAndResolvingNames) {
  struct Case {
    const char* name;
    int scope;
    int slot;
    int id;
  };
  const Case cases[] = {
      {"score", kVariableScopeResolve, 0, 100000},   // a global first
      {"state", kVariableScopeResolve, 0, 100002},   // then the map
      {"x", kVariableScopeResolve, 0, 0},            // then a built-in
      {"nowhere", kVariableScopeResolve, 0, -1},
      {"arguments", kVariableScopeSelf, 10000000, 10100000},  // mapped, not listed
      {"timer", kVariableScopeGlobal, 4, 100004},    // raises the global count to 5
      {"bad", kVariableScopeSelf, -3, -1},
      {"bad", -2, 0, -1},
      {"counter", kVariableScopeLocal, 3, 100003},  // a script's local: its slot, nothing listed
      {"bad", kVariableScopeLocal, -1, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Variable_RegisterName(c.name, c.scope, c.slot), c.id) << c.name;
  EXPECT_EQ(Variable_GlobalNameCount(), 5);
  EXPECT_EQ(Variable_InstanceNameCount(), 3);
  EXPECT_EQ(Variable_FindSlot("arguments"), 10000000);
}

TEST_F(VariableNamesTest, NamesBehindIds) {
  Variable_RegisterName("mapped_only", kVariableScopeSelf, 40);
  struct Case {
    int kind;
    int id;
    const char* name;
  };
  const Case cases[] = {
      {kVariableScopeGlobal, 100001, "lives_left"},
      {kVariableScopeGlobal, 100002, "<unknown variable>"},  // past the global count
      {kVariableScopeSelf, 100001, "ammo"},
      {-9, 100002, "state"},
      {100005, 100000, "hp"},
      {kVariableScopeSelf, 100040, "mapped_only"},           // past the list: from the map
      {kVariableScopeSelf, 100041, "<unknown variable>"},
      {-3, 100000, "<unknown variable>"},
      {kVariableScopeSelf, 85, "layer"},
      {kVariableScopeSelf, 5000, "<unknown built-in variable>"},
      {kVariableScopeLocal, 100000, "<unknown variable>"},   // no script running
  };
  for (const Case& c : cases) EXPECT_STREQ(Variable_GetName(c.kind, c.id), c.name) << c.kind << " " << c.id;
}

TEST_F(VariableNamesTest, IdsByNameFollowFirstAppearance) {
  EXPECT_EQ(Variable_GetIdByName("speed"), 9);  // a built-in
  EXPECT_EQ(Variable_GetIdByName("zeta"), 100000);
  EXPECT_EQ(Variable_GetIdByName("alpha"), 100001);
  const std::string again = "zeta";
  EXPECT_EQ(Variable_GetIdByName(again.c_str()), 100000);
  EXPECT_EQ(Variable_IdListCount(), 2);

  Variable_SetOldFormat(true);
  EXPECT_STREQ(Variable_GetName(kVariableScopeSelf, 100001), "alpha");
  EXPECT_STREQ(Variable_GetName(kVariableScopeSelf, 100002), "<unknown variable>");
  Variable_SetOldFormat(false);
}

TEST_F(VariableNamesTest, ObjectsFindAndAddSlotsByName) {
  TWObjectBase* global = Variable_CreateGlobalObject(2);
  TWObjectBase* plain = AllocObjectBase(0, KIND_UNSET, false);
  EXPECT_EQ(Variable_FindSlotByName(global, "lives_left"), 1);
  EXPECT_EQ(Variable_FindSlotByName(global, "ammo"), -1);
  EXPECT_EQ(Variable_FindSlotByName(plain, "ammo"), 1);
  EXPECT_EQ(Variable_FindSlotByName(plain, "score"), -1);

  EXPECT_EQ(Variable_GetOrAddSlotByName(global, "newGlobal"), 2);
  EXPECT_EQ(Variable_FindGlobal("newGlobal"), 2);
  EXPECT_EQ(Variable_GetOrAddSlotByName(plain, "newMember"), 3);
  EXPECT_EQ(Variable_FindSlot("newMember"), 3);
  EXPECT_STREQ(Variable_GetName(kVariableScopeSelf, 100003), "newMember");
  EXPECT_EQ(Variable_GetOrAddSlotByName(plain, "newMember"), 3);

  Collector_SetMode(true);  // the global object then uses the map as well
  EXPECT_EQ(Variable_FindSlotByName(global, "ammo"), 1);
  Collector_SetMode(false);
  FreeObjectBase(plain);
}

const char* g_runningScript = nullptr;
const char* RunningScript() { return g_runningScript; }

TEST_F(VariableNamesTest, LocalsAndTheDebuggerLookup) {
  const char* locals[] = {"i", "total"};
  const LocalVariableNames entries[] = {{"scr_sum", 2, locals}, {nullptr, 1, locals}, {"scr_bad", -1, locals}};
  LoadLocalVariableNames(entries, 3);
  Variable_SetRunningScriptNameProvider(RunningScript);

  g_runningScript = nullptr;
  EXPECT_EQ(Variable_LookupIdForDebugger("total", 2), -1);
  g_runningScript = "scr_sum";
  EXPECT_STREQ(Variable_GetName(kVariableScopeLocal, 100001), "total");
  EXPECT_STREQ(Variable_GetName(kVariableScopeArgument, 100002), "<unknown variable>");

  struct Case {
    const char* name;
    int kind;
    int id;
  };
  const Case cases[] = {
      {"x", 0, 0},           {"ammo", 1, 100001}, {"ammo", 0, -1},      {"lives_left", 0, 100001},
      {"lives_left", 3, 100001}, {"total", 2, 100001}, {"total", 1, -1}, {"total", 3, 100001},
      {"missing", 3, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Variable_LookupIdForDebugger(c.name, c.kind), c.id) << c.name << " " << c.kind;
  Variable_SetRunningScriptNameProvider(nullptr);
}

TEST_F(VariableNamesTest, ReInitialisingKeepsNoStaleNames) {
  Variable_InitTables(1, 1);
  EXPECT_EQ(Variable_FindSlot("ammo"), -1);
  EXPECT_EQ(Variable_FindGlobal("score"), -1);
  EXPECT_STREQ(Variable_GetName(kVariableScopeSelf, 100000), "<unknown variable>");
}

}  // namespace
}  // namespace kv
