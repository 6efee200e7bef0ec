#include "engine/core/collector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/context_stack.h"
#include "engine/core/script_ref.h"
#include "tests/engine/core/object_base_test_support.h"

namespace kv {
namespace {

// Objects made in a test, with a check of which are still live.
class CollectorTest : public test::ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    Variable_CreateGlobalObject(4);
  }
  void TearDown() override {
    Collector_SetMode(false);
    // A freed base may have been handed out again: free each pointer once.
    std::sort(made_.begin(), made_.end());
    made_.erase(std::unique(made_.begin(), made_.end()), made_.end());
    for (TWObjectBase* o : made_)
      if (IsLive(o)) FreeObjectBase(o);
    ObjectsTest::TearDown();
  }
  TWObjectBase* Make() {
    TWObjectBase* o = AllocObjectBase(0, KIND_UNSET, false);
    made_.push_back(o);
    return o;
  }
  // Live: still in the object table under its index.
  static bool IsLive(TWObjectBase* o) { return o->tableIndex >= 0 && ObjectTable_Get(o->tableIndex) == o; }
  static void Hold(TWObjectBase* holder, int slot, TWObjectBase* held) { MakeObject(holder->GetVarRef(slot), held); }

  std::vector<TWObjectBase*> made_;
};

TEST_F(CollectorTest, OutsideCollectorModeNothingIsFreedOrRecorded) {
  TWObjectBase* loose = Make();
  EXPECT_FALSE(CollectGarbage());
  EXPECT_FALSE(CollectGarbage(loose));
  EXPECT_TRUE(IsLive(loose));
  ContextStackPush(loose);
  EXPECT_EQ(ContextStackTop(), nullptr);
  EXPECT_EQ(ContextStackDepth(), 0);
}

TEST_F(CollectorTest, APassFreesWhatNothingReachableHolds) {
  Collector_SetMode(true);
  TWObjectBase* a = Make();
  TWObjectBase* b = Make();
  TWObjectBase* loose = Make();
  TWObjectBase* cycle1 = Make();
  TWObjectBase* cycle2 = Make();
  TWObjectBase* proto = Make();
  Hold(Variable_GlobalObject(), 0, a);  // global -> a -> b, a's prototype
  Hold(a, 5, b);
  a->prototype = proto;
  Hold(cycle1, 0, cycle2);  // an unreachable cycle
  Hold(cycle2, 0, cycle1);

  EXPECT_FALSE(CollectGarbage(a)) << "reachable through the global object";
  EXPECT_TRUE(CollectGarbage(loose));
  EXPECT_TRUE(IsLive(loose)) << "a probe frees nothing";

  EXPECT_FALSE(CollectGarbage());
  for (TWObjectBase* o : {a, b, proto}) EXPECT_TRUE(IsLive(o));
  for (TWObjectBase* o : {loose, cycle1, cycle2}) EXPECT_FALSE(IsLive(o));
  EXPECT_TRUE(IsLive(Variable_GlobalObject()));
}

std::vector<TWObjectBase*> g_rootObjects;
void MarkTestRoots(uint32_t* bits, int bitCount) {
  for (TWObjectBase* o : g_rootObjects) o->GCMark(bits, bitCount);
}

TEST_F(CollectorTest, RootSourcesKeepTheirObjectsUntilRemoved) {
  Collector_SetMode(true);
  TWObjectBase* held = Make();
  g_rootObjects = {held};
  Collector_AddRootSource(MarkTestRoots);
  CollectGarbage();
  EXPECT_TRUE(IsLive(held));
  Collector_RemoveRootSource(MarkTestRoots);
  CollectGarbage();
  EXPECT_FALSE(IsLive(held));
  g_rootObjects.clear();
}

TEST_F(CollectorTest, MethodValuesKeepTheirBoundSelfAlive) {
  Collector_SetMode(true);
  TWObjectBase* self = Make();
  RValue method;
  CScriptRef* ref = CreateScriptRefValue(&method);
  MakeObject(&ref->boundSelf, self);
  AssignValue(Variable_GlobalObject()->GetVarRef(1), &method);
  CollectGarbage();
  EXPECT_TRUE(IsLive(self));
  EXPECT_TRUE(IsLive(ref));
  MakeUndefined(Variable_GlobalObject()->GetVarRef(1));
  CollectGarbage();
  EXPECT_FALSE(IsLive(self));  // the method object was deleted with it
}

TEST_F(CollectorTest, MarkingALongChainNeedsNoDeepRecursion) {
  Collector_SetMode(true);
  constexpr int kChain = 100000;
  TWObjectBase* head = Make();
  Hold(Variable_GlobalObject(), 0, head);
  TWObjectBase* previous = head;
  for (int i = 0; i < kChain; ++i) {
    TWObjectBase* next = Make();
    Hold(previous, 0, next);
    previous = next;
  }
  CollectGarbage();
  EXPECT_TRUE(IsLive(previous));
  MakeUndefined(Variable_GlobalObject()->GetVarRef(0));
  CollectGarbage();
  EXPECT_FALSE(IsLive(head));
  EXPECT_FALSE(IsLive(previous));
}

TEST_F(CollectorTest, ContextScopeBalancesTheStackWhenAnErrorUnwinds) {
  Collector_SetMode(true);
  TWObjectBase* target = Make();
  try {
    ContextScope scope(target);
    EXPECT_EQ(ContextStackTop(), target);
    RaiseRuntimeError("unwinding");
  } catch (const ScriptError&) {
  }
  EXPECT_EQ(ContextStackDepth(), 0);
}

TEST_F(CollectorTest, ResetsAndTheReleaseOfEverything) {
  Collector_SetMode(true);
  GCGeneration& g = Collector_Generation(0);
  g.objectCount = 5;
  g.threshold = 3;
  Collector_Counter(0) = 9;
  GarbageCollector_Reset();
  EXPECT_EQ(g.objectCount, 0);
  EXPECT_EQ(g.threshold, INT_MAX);
  EXPECT_EQ(g.lastCollected, -1);
  EXPECT_EQ(Collector_Counter(0), 0);

  for (int i = 0; i < 3; ++i) Hold(Variable_GlobalObject(), i, Make());
  ObjectRegistry_FreeAll();
  EXPECT_EQ(ObjectTable_Count(), 0);
  EXPECT_EQ(Variable_GlobalObject(), nullptr);
  for (TWObjectBase* o : made_) EXPECT_FALSE(IsLive(o));
  EXPECT_TRUE(Collector_Busy());
}

}  // namespace
}  // namespace kv
