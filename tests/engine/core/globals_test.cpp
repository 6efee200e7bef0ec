#include "engine/core/globals.h"

#include <gtest/gtest.h>

#include "engine/core/builtin_function.h"
#include "engine/core/script_ref.h"
#include "tests/engine/core/object_base_test_support.h"

namespace kv {
namespace {

void F_test_global_builtin(RValue& result, CInstance*, CInstance*, int, RValue*) { MakeReal(&result, 1.0); }

class GlobalsTest : public test::ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    Variable_InitTables(4, 0);
    const char* names[] = {"score", "test_global_builtin", "playerName", "level"};
    for (int i = 0; i < 4; ++i) Variable_RegisterName(names[i], kVariableScopeGlobal, i);
    Variable_CreateGlobalObject(4);
  }
  static RValue* Slot(int slot) { return Variable_GlobalObject()->GetVarRef(slot); }
};

TEST_F(GlobalsTest, NewGlobalsGetFlagsSevenAndOverwritesKeepOldFlags) {
  test::Val value;
  MakeReal(&value, 3.0);
  value->flags = 0;
  SetGlobalVariable(100000, kNoArrayIndex, &value);
  EXPECT_EQ(Slot(0)->flags, 7u);
  EXPECT_EQ(Slot(0)->real, 3.0);

  value->flags = FLAG_ENUMERABLE;
  MakeReal(&value, 4.0);
  SetGlobalVariable(100000, kNoArrayIndex, &value);
  EXPECT_EQ(Slot(0)->flags, 7u);
  Slot(0)->flags = FLAG_CONFIGURABLE;
  SetGlobalVariable(100000, kNoArrayIndex, &value);
  EXPECT_EQ(Slot(0)->flags, static_cast<uint32_t>(FLAG_CONFIGURABLE));

  // An indexed write into a new global makes an array and still flags it 7.
  SetGlobalVariable(100003, ArrayIndex(1, 2), &value);
  EXPECT_EQ(KindOf(Slot(3)), KIND_ARRAY);
  EXPECT_EQ(Slot(3)->flags, 7u);

  test::Val out;
  EXPECT_TRUE(GetGlobalVariable(100003, ArrayIndex(1, 2), &out));
  EXPECT_EQ(out->real, 4.0);
  EXPECT_FALSE(GetGlobalVariable(5, kNoArrayIndex, &out)) << "not an own-variable id";
}

TEST_F(GlobalsTest, AnUnsetGlobalNamedLikeABuiltinReadsAsAMethod) {
  Builtin_FreeTable();
  RegisterBuiltin("test_global_builtin", F_test_global_builtin, 0, 0);
  test::Val out;
  ASSERT_TRUE(GetGlobalVariable(100001, kNoArrayIndex, &out));
  ASSERT_EQ(KindOf(&out), KIND_OBJECT);
  auto* method = dynamic_cast<CScriptRef*>(out->obj);
  ASSERT_NE(method, nullptr);
  EXPECT_EQ(method->routine, &F_test_global_builtin);
  FreeObjectBase(method);
  MakeUndefined(&out);

  ASSERT_TRUE(GetGlobalVariable(100002, kNoArrayIndex, &out));
  EXPECT_EQ(KindOf(&out), KIND_UNSET);
  Builtin_FreeTable();
}

TEST_F(GlobalsTest, GlobalsWithoutAGlobalObjectAreRefused) {
  TWObjectBase* global = Variable_GlobalObject();
  Variable_SetGlobalObject(nullptr);
  test::Val value;
  MakeReal(&value, 1.0);
  SetGlobalVariable(100000, kNoArrayIndex, &value);
  EXPECT_FALSE(GetGlobalVariable(100000, kNoArrayIndex, &value));
  Variable_SetGlobalObject(global);
  EXPECT_EQ(KindOf(Slot(0)), KIND_UNSET);
}

TEST_F(GlobalsTest, SavedGlobalsLoadBack) {
  test::Val v;
  MakeReal(&v, 12.5);
  SetGlobalVariable(100000, kNoArrayIndex, &v);
  AssignString(&v, "Ada");
  SetGlobalVariable(100002, kNoArrayIndex, &v);
  ClearValue(&v);
  MakeReal(&v, 7.0);
  SetGlobalVariable(100003, ArrayIndex(0, 1), &v);
  Variable_SetSlotFlag(100003, 2);
  Variable_SetSlotFlag(100004, 1);

  test::MemoryBuffer buffer;
  Variable_SaveGlobals(&buffer);
  MakeReal(Slot(0), 0.0);
  ClearValue(Slot(2));
  ClearValue(Slot(3));
  Variable_ResetSlotFlags();

  buffer.position = 0;
  ASSERT_TRUE(Variable_LoadGlobals(&buffer));
  EXPECT_EQ(Slot(0)->real, 12.5);
  EXPECT_EQ(test::TextOf(Slot(2)), "Ada");
  EXPECT_EQ(ArrayElementIfPresent(Slot(3), ArrayIndex(0, 1))->real, 7.0);
  EXPECT_EQ(KindOf(Slot(1)), KIND_UNSET);
  EXPECT_EQ(Variable_GetSlotFlag(100003), 1) << "a flag byte of 2 comes back as 1";
  EXPECT_EQ(Variable_GetSlotFlag(100004), 1);
  EXPECT_EQ(Variable_GetSlotFlag(100005), 0);
  EXPECT_EQ(Variable_SlotFlagCount(), kInitialSlotFlagCount);
}

TEST_F(GlobalsTest, LoadingRejectsAnotherGlobalCountAndCorruptData) {
  test::MemoryBuffer buffer;
  Variable_SaveGlobals(&buffer);
  Variable_RegisterName("added", kVariableScopeGlobal, 4);  // the game now has five globals
  buffer.position = 0;
  EXPECT_EQ(test::ErrorOf([&] { Variable_LoadGlobals(&buffer); }), "Save game format has changed");

  ErrorCatchFlag() = true;
  buffer.position = 0;
  EXPECT_FALSE(Variable_LoadGlobals(&buffer));
  ErrorCatchFlag() = false;

  // Cut short: the flag count promises more than the data holds.
  test::MemoryBuffer saved;
  Variable_SaveGlobals(&saved);
  saved.bytes.resize(saved.bytes.size() - 100);
  saved.position = 0;
  EXPECT_FALSE(Variable_LoadGlobals(&saved));
}

TEST_F(GlobalsTest, TheScopeChainReadsWritesAndDeletes) {
  TWObjectBase* global = Variable_GlobalObject();
  TWObjectBase* inner = AllocObjectBase(4, KIND_UNSET, true);
  TWObjectBase* empty = AllocObjectBase(0, KIND_UNSET, false);
  Variable_SetScopeHead(inner);
  inner->scopeLink = empty;  // no slots: skipped
  empty->scopeLink = global;

  test::Val v;
  MakeReal(&v, 9.0);
  SetGlobalVariable(100002, kNoArrayIndex, &v);
  test::Val out;
  EXPECT_TRUE(ScopeGetVariable(100002, kNoArrayIndex, &out));
  EXPECT_EQ(out->real, 9.0);
  EXPECT_FALSE(ScopeGetVariable(100001, kNoArrayIndex, &out));
  EXPECT_EQ(KindOf(&out), KIND_UNSET);

  MakeReal(&v, 10.0);
  ScopeSetVariable(100002, kNoArrayIndex, &v);  // the global holds it: written there
  EXPECT_EQ(Slot(2)->real, 10.0);
  EXPECT_EQ(KindOf(&inner->slots[2]), KIND_UNSET);
  ScopeSetVariable(100001, kNoArrayIndex, &v);  // nobody holds it: the head gets it
  EXPECT_EQ(inner->slots[1].real, 10.0);
  EXPECT_EQ(inner->slots[1].flags, 7u);

  inner->slots[1].flags = FLAG_WRITABLE;
  EXPECT_FALSE(ScopeDeleteVariable(100001, kNoArrayIndex));
  EXPECT_EQ(inner->slots[1].real, 10.0);
  EXPECT_TRUE(ScopeDeleteVariable(100002, kNoArrayIndex));
  EXPECT_EQ(KindOf(Slot(2)), KIND_UNSET);
  EXPECT_TRUE(ScopeDeleteVariable(100003, kNoArrayIndex));

  Variable_SetScopeHead(global);
  FreeObjectBase(inner);
  FreeObjectBase(empty);
}

}  // namespace
}  // namespace kv
