#include "engine/core/registration.h"

#include <gtest/gtest.h>

#include "engine/core/builtin_function.h"
#include "engine/core/code.h"
#include "engine/core/function_table.h"
#include "tests/engine/core/object_base_test_support.h"

namespace kv {
namespace {

void F_toy(RValue& result, CInstance*, CInstance*, int, RValue*) {}
void ToyEvent(CInstance*, CInstance*) {}

class RegistrationTest : public test::ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    RegisterBuiltin("toy_first", F_toy, 0, 0);
    RegisterBuiltin("toy_second", F_toy, 1, 0);
  }
};

TEST_F(RegistrationTest, AToyRecordBindsItsTables) {
  // Positions 0 and 1 name slots 0 and 1 (position 2 repeats row 0, as the
  // compiled game does); then the built-in variables the game uses.
  VariableTableRow alpha{"alpha", 0}, beta{"beta", 1}, x{"x", -1}, layer{"layer", -1}, nonesuch{"nonesuch", -1};
  VariableTableRow* variables[] = {&alpha, &beta, &alpha, &x, &layer, &nonesuch, nullptr};
  BuiltinIdRow second{"toy_second", 0}, unknown{"no_such_function", 0};
  BuiltinIdRow* ids[] = {&second, &unknown, nullptr};
  const CompiledFunctionRow functions[] = {{"qvs_Object_obj_toy_Create_0", ToyEvent, nullptr},
                                           {"qvs_Room_room_toy_Create", ToyEvent, nullptr}};

  GameRegistrationRecord record;
  record.globalVariableCount = 3;
  record.instanceVariableCount = 3;
  record.compiledFunctionCount = 2;
  record.variableTable = variables;
  record.builtinIdTable = ids;
  record.compiledFunctions = functions;

  Registration_BindVariableNames(record);
  EXPECT_EQ(x.slot, 0) << "a row with slot -1 gets its built-in id";
  EXPECT_EQ(layer.slot, 85);
  EXPECT_EQ(nonesuch.slot, -1) << "no built-in of that name";
  EXPECT_EQ(Variable_GlobalNameCount(), 3);
  EXPECT_EQ(Variable_InstanceNameCount(), 3);
  EXPECT_STREQ(Variable_GetName(kVariableScopeSelf, 100001), "beta");
  EXPECT_STREQ(Variable_GetName(kVariableScopeGlobal, 100002), "alpha");
  EXPECT_EQ(Variable_FindSlot("alpha"), 2) << "the repeated row maps the name to its last slot";

  Registration_BindCompiledFunctions(record);
  const int code = Code_Add(1, 0);
  EXPECT_STREQ(Code_Get(code)->name, "qvs_Room_room_toy_Create");

  Registration_BindFinalIds(record);
  EXPECT_EQ(alpha.slot, 100000);
  EXPECT_EQ(beta.slot, 100001);
  EXPECT_EQ(x.slot, 0);
  EXPECT_EQ(layer.slot, 85);
  EXPECT_EQ(nonesuch.slot, 100002) << "unknown names get 100000 + n";
  EXPECT_EQ(second.id, 1) << "a function row gets its index";
  EXPECT_EQ(unknown.id, -1);
  EXPECT_STREQ(Function_UnresolvedNames(), "no_such_function");
}

TEST_F(RegistrationTest, CountsBeyondTheListAndAnExistingGlobalObject) {
  VariableTableRow only{"only", 0};
  VariableTableRow* variables[] = {&only, nullptr};
  GameRegistrationRecord record;
  record.globalVariableCount = 50;
  record.instanceVariableCount = 0;  // keeps the current instance count
  record.variableTable = variables;

  Variable_InitTables(0, 4);
  Registration_BindAll(record);
  EXPECT_EQ(Variable_GlobalNameCount(), 50);
  EXPECT_EQ(Variable_InstanceNameCount(), 4);
  EXPECT_EQ(Variable_FindGlobal("only"), 0);

  // With a global object already made, the global count stays as it is.
  Variable_CreateGlobalObject(7);
  Variable_InitTables(7, 4);
  Registration_BindVariableNames(record);
  EXPECT_EQ(Variable_GlobalNameCount(), 7);

  GameRegistrationRecord empty;  // no tables at all
  Registration_BindAll(empty);
}

}  // namespace
}  // namespace kv
