#include "engine/core/object_base.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/script_ref.h"
#include "engine/core/value_cell_pool.h"
#include "tests/engine/core/object_base_test_support.h"

namespace kv {
namespace {

using test::ObjectsTest;

// Frees the object at scope exit.
struct Owned {
  TWObjectBase* o;
  explicit Owned(TWObjectBase* object) : o(object) {}
  ~Owned() { FreeObjectBase(o); }
  TWObjectBase* operator->() const { return o; }
};

class ObjectBaseTest : public ObjectsTest {};

TEST_F(ObjectBaseTest, CellPointersSurviveAThousandInserts) {
  Owned object(AllocObjectBase(0, KIND_UNSET, false));
  RValue* first = object->GetVarRef(7);
  MakeReal(first, 42.0);
  std::vector<RValue*> cells;
  for (int i = 0; i < 1000; ++i) {
    RValue* cell = object->GetVarRef(i * 3 - 500);
    if (i * 3 - 500 != 7) MakeReal(cell, i);
    cells.push_back(cell);
  }
  EXPECT_GE(object->propertyMap->Capacity(), 1024);
  EXPECT_EQ(object->GetVarRef(7), first);
  EXPECT_EQ(first->real, 42.0);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(object->GetVarRef(i * 3 - 500), cells[static_cast<size_t>(i)]);
    if (i * 3 - 500 != 7) {
      EXPECT_EQ(cells[static_cast<size_t>(i)]->real, i);
    }
  }
}

TEST_F(ObjectBaseTest, ExtremeSlotKeysAreDistinctVariables) {
  Owned object(AllocObjectBase(0, KIND_UNSET, false));
  const int keys[] = {-1, 0, 0x7FFFFFFF, INT32_MIN};
  for (int i = 0; i < 4; ++i) MakeReal(object->GetVarRef(keys[i]), i + 1);
  EXPECT_EQ(object->propertyMap->Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(object->GetVarRef(keys[i])->real, i + 1) << keys[i];
}

TEST_F(ObjectBaseTest, AVariableNeverSetReadsUnsetAndIsNoProperty) {
  Variable_InitTables(0, 4);
  Variable_RegisterName("speedBoost", kVariableScopeSelf, 2);
  Owned object(AllocObjectBase(4, KIND_UNSET, false));
  EXPECT_FALSE(object->HasProperty("speedBoost"));
  RValue* cell = object->GetVarRef(2);
  EXPECT_EQ(KindOf(cell), KIND_UNSET);
  EXPECT_FALSE(object->HasProperty("speedBoost"));
  EXPECT_EQ(object->FindPropertyRef("speedBoost"), cell);
  MakeReal(cell, 3.0);
  EXPECT_TRUE(object->HasProperty("speedBoost"));
  EXPECT_EQ(object->FindPropertyRef("neverNamed"), nullptr);
  EXPECT_FALSE(object->HasProperty("neverNamed"));
}

TEST_F(ObjectBaseTest, SlotArrayObjectsKeepOutOfRangeSlotsInTheMap) {
  Owned object(AllocObjectBase(3, KIND_UNDEFINED, true));
  ASSERT_NE(object->slots, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(KindOf(object->GetVarRef(i)), KIND_UNDEFINED);
  EXPECT_EQ(object->GetVarRef(1), &object->slots[1]);
  RValue* beyond = object->GetVarRef(3);
  RValue* negative = object->GetVarRef(-1);
  EXPECT_EQ(object->FindVarRef(3), beyond);
  EXPECT_NE(beyond, negative);
  ASSERT_NE(object->propertyMap, nullptr);
  EXPECT_EQ(object->propertyMap->Count(), 2);
}

TEST_F(ObjectBaseTest, TypedSettersStoreByKindAndFlags) {
  Owned object(AllocObjectBase(0, KIND_UNSET, false));
  Owned other(AllocObjectBase(0, KIND_UNSET, false));
  object->AddBoolProperty("b", true, 1);
  object->AddIntProperty("i", 12, 2);
  object->AddRealProperty("r", 2.5, 4);
  object->AddStringProperty("s", "text", 7);
  object->AddObjectProperty("o", other.o, 0);
  int dummy = 0;
  object->AddPtrProperty("p", &dummy, 0);

  struct Expect {
    const char* name;
    uint32_t kind;
    uint32_t flags;
  };
  const Expect cases[] = {{"b", KIND_BOOL, 1}, {"i", KIND_NUMBER, 2}, {"r", KIND_NUMBER, 4},
                          {"s", KIND_STRING, 7}, {"o", KIND_OBJECT, 0}, {"p", KIND_PTR, 0}};
  for (const Expect& c : cases) {
    RValue* cell = object->FindPropertyRef(c.name);
    ASSERT_NE(cell, nullptr) << c.name;
    EXPECT_EQ(KindOf(cell), c.kind) << c.name;
    EXPECT_EQ(cell->flags, c.flags) << c.name;
  }
  EXPECT_EQ(object->FindPropertyRef("b")->real, 1.0);
  EXPECT_EQ(object->FindPropertyRef("i")->real, 12.0);
  EXPECT_STREQ(StringValueText(object->FindPropertyRef("s")), "text");
  EXPECT_EQ(object->FindPropertyRef("o")->obj, other.o);
  EXPECT_EQ(object->FindPropertyRef("p")->ptr, &dummy);

  // Overwriting releases the old string.
  test::Val shared;
  MakeString(&shared, "kept");
  object->AddValueProperty("s", &shared, 7);
  EXPECT_EQ(shared->str->refCount, 2);
  object->AddRealProperty("s", 1.0, 7);
  EXPECT_EQ(shared->str->refCount, 1);
}

TEST_F(ObjectBaseTest, ANonExtensibleObjectIgnoresNewProperties) {
  Owned object(AllocObjectBase(0, KIND_UNSET, false));
  object->flags &= ~static_cast<uint32_t>(OBJECT_EXTENSIBLE);
  object->AddRealProperty("late", 1.0, 7);
  EXPECT_FALSE(object->HasProperty("late"));
  EXPECT_EQ(object->propertyMap, nullptr);
}

TEST_F(ObjectBaseTest, ReleasingVariablesDropsStringAndArrayReferences) {
  test::Val text;
  MakeString(&text, "shared");
  test::Val array;
  RValue one;
  MakeReal(&one, 1.0);
  WriteValueIndexed(&array, &one, 0);
  ASSERT_EQ(KindOf(&array), KIND_ARRAY);

  // Named properties get slots 5 and 6: past the slot array, in the map.
  Variable_InitTables(0, 5);
  const int64_t cellsBefore = ValueCells().InUse();
  TWObjectBase* object = AllocObjectBase(2, KIND_UNSET, true);
  AssignValue(&object->slots[0], &text);
  object->AddValueProperty("a", &array, 7);
  object->AddValueProperty("t", &text, 7);
  EXPECT_EQ(text->str->refCount, 3);
  EXPECT_EQ(array->arr->refCount, 2);
  EXPECT_EQ(ValueCells().InUse(), cellsBefore + 2);

  ReleaseObjectSlots(object);
  EXPECT_EQ(text->str->refCount, 1);
  EXPECT_EQ(array->arr->refCount, 1);
  EXPECT_EQ(ValueCells().InUse(), cellsBefore);
  EXPECT_EQ(object->slots, nullptr);
  EXPECT_EQ(object->propertyMap, nullptr);
  EXPECT_EQ(object->slotCount, 0);
  FreeObjectBase(object);
}

TEST_F(ObjectBaseTest, CopyVariableMapCopiesValuesIntoNewCells) {
  Owned source(AllocObjectBase(0, KIND_UNSET, false));
  Owned target(AllocObjectBase(0, KIND_UNSET, false));
  MakeReal(source->GetVarRef(1), 5.0);
  test::Val text;
  MakeString(&text, "name");
  AssignValue(source->GetVarRef(2), &text);
  MakeReal(target->GetVarRef(9), 99.0);  // replaced by the copy

  target->CopyVariableMap(source.o);
  EXPECT_EQ(target->propertyMap->Count(), 2);
  EXPECT_EQ(target->FindVarRef(9), nullptr);
  EXPECT_NE(target->GetVarRef(1), source->GetVarRef(1));
  EXPECT_EQ(target->GetVarRef(1)->real, 5.0);
  EXPECT_EQ(target->GetVarRef(2)->str, text->str);
  EXPECT_EQ(text->str->refCount, 3);
  MakeReal(target->GetVarRef(1), 6.0);
  EXPECT_EQ(source->GetVarRef(1)->real, 5.0);
}

TEST_F(ObjectBaseTest, ObjectTableOfCapacityHundredGrowsToHundredFifty) {
  ASSERT_EQ(ObjectTable_Count(), 0) << "the table must be empty to be reset";
  ObjectTable_Reset(100);
  std::vector<TWObjectBase*> objects;
  for (int i = 0; i < 101; ++i) objects.push_back(new TWObjectBase(0, KIND_UNSET));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ObjectTable_Add(objects[static_cast<size_t>(i)]), i);
  EXPECT_EQ(ObjectTable_Capacity(), 100);
  EXPECT_EQ(ObjectTable_Add(objects[100]), 100);
  EXPECT_EQ(ObjectTable_Capacity(), 150);
  EXPECT_EQ(ObjectTable_Get(100), objects[100]);
  EXPECT_EQ(ObjectTable_Get(150), nullptr);

  // A released entry is found again first (the hint moves down to it).
  ObjectTable_Release(40);
  EXPECT_EQ(ObjectTable_Add(objects[40]), 40);
  for (int i = 0; i < 101; ++i) ObjectTable_Release(i);
  EXPECT_EQ(ObjectTable_Count(), 0);
  for (TWObjectBase* o : objects) delete o;  // never took a table index themselves
  ObjectTable_Reset(kObjectTableInitialCapacity);
}

TEST_F(ObjectBaseTest, FreedPlainBasesAreRecycledClean) {
  TWObjectBase* first = AllocObjectBase(0, KIND_UNSET, false);
  first->AddRealProperty("v", 1.0, 7);
  first->flags &= ~static_cast<uint32_t>(OBJECT_EXTENSIBLE);
  first->className = "Locals";
  const int pooled = ObjectBasePoolCount();
  FreeObjectBase(first);
  EXPECT_EQ(ObjectBasePoolCount(), pooled + 1);
  EXPECT_EQ(first->tableIndex, -1);

  TWObjectBase* again = AllocObjectBase(2, KIND_UNDEFINED, true);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->propertyMap, nullptr);
  EXPECT_TRUE(again->IsExtensible());
  EXPECT_EQ(again->className, nullptr);
  EXPECT_GE(again->tableIndex, 0);
  ASSERT_NE(again->slots, nullptr);
  EXPECT_EQ(KindOf(&again->slots[1]), KIND_UNDEFINED);
  FreeObjectBase(again);
}

struct Derived : TWObjectBase {
  static int destroyed;
  Derived() : TWObjectBase(0, KIND_UNSET) { tableIndex = ObjectTable_Add(this); }
  ~Derived() override { ++destroyed; }
};
int Derived::destroyed = 0;

TEST_F(ObjectBaseTest, FreeingDerivedObjectsDeletesThemInsteadOfPooling) {
  Derived::destroyed = 0;
  const int pooled = ObjectBasePoolCount();
  FreeObjectBase(new Derived);
  EXPECT_EQ(Derived::destroyed, 1);
  EXPECT_EQ(ObjectBasePoolCount(), pooled);

  RValue method;
  CScriptRef* ref = CreateScriptRefValue(&method);
  EXPECT_EQ(ref->objectClass, OBJECT_CLASS_SCRIPT_REF);
  EXPECT_EQ(KindOf(&ref->boundSelf), KIND_UNSET);
  EXPECT_GE(ref->tableIndex, 0);
  FreeObjectBase(method.obj);
  EXPECT_EQ(ObjectBasePoolCount(), pooled);
}

int g_disposeCalls = 0;
void CountDispose(TWObjectBase*) { ++g_disposeCalls; }

TEST_F(ObjectBaseTest, DisposeHookRunsOnceForPlainObjectsInCollectorMode) {
  ObjectBase_SetDisposeHook(CountDispose);
  g_disposeCalls = 0;
  FreeObjectBase(AllocObjectBase(0, KIND_UNSET, false));
  EXPECT_EQ(g_disposeCalls, 0) << "collector mode is off";
  Collector_SetMode(true);
  FreeObjectBase(AllocObjectBase(0, KIND_UNSET, false));
  FreeObjectBase(AllocObjectBase(1, KIND_UNSET, true));  // has a slot array: no dispose
  EXPECT_EQ(g_disposeCalls, 1);
  ObjectBase_SetDisposeHook(nullptr);
}

TEST_F(ObjectBaseTest, LocalsObjectsHaveUnsetSlots) {
  TWObjectBase* locals = NewLocalsObject(3);
  EXPECT_STREQ(locals->className, "Locals");
  EXPECT_EQ(locals->scopeLink, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(KindOf(&locals->slots[i]), KIND_UNSET);
  FreeObjectBase(locals);
}

}  // namespace
}  // namespace kv
