#include "engine/world/with_iteration.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "world_fixture.h"

namespace kv {
namespace {

class WithTest : public WorldTest {
 protected:
  // Runs a `with` over the target and records (self, other) per body run.
  std::vector<CInstance*> Run(int target, int* count = nullptr) {
    std::vector<CInstance*> seen;
    WithScope with(&self, &other, target);
    if (count) *count = with.Count();
    if (with.Count() > 0) {
      do {
        seen.push_back(self);
        EXPECT_EQ(other, caller);
      } while (with.Next());
    }
    return seen;
  }
  void SetUp() override {
    WorldTest::SetUp();
    MakeObject(0, "obj_enemy");
    MakeObject(1, "obj_bat", 0);
    caller = Instance_Create(0, 0, 5);  // an instance of no object
    callerOther = Instance_Create(0, 0, 5);
    self = caller;
    other = callerOther;
  }
  void ExpectRestored() {
    EXPECT_EQ(self, caller);
    EXPECT_EQ(other, callerOther);
  }
  CInstance* caller = nullptr;
  CInstance* callerOther = nullptr;
  CInstance* self = nullptr;
  CInstance* other = nullptr;
};

TEST_F(WithTest, ObjectRunsLastInstanceFirstAndRestores) {
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(0, 0, 0);
  CInstance* c = Instance_Create(0, 0, 1);  // a child counts for its parent
  int count = 0;
  EXPECT_EQ(Run(0, &count), (std::vector<CInstance*>{c, b, a}));
  EXPECT_EQ(count, 3);
  ExpectRestored();
  EXPECT_EQ(Run(1), (std::vector<CInstance*>{c}));
  ExpectRestored();

  // Marked and deactivated instances are skipped.
  b->marked = true;
  c->deactivated = true;
  EXPECT_EQ(Run(0), (std::vector<CInstance*>{a}));
  // All instances: the active list, live ones only.
  EXPECT_EQ(Run(-3), (std::vector<CInstance*>{a, callerOther, caller}));
}

TEST_F(WithTest, PendingObjectChangesAreIncludedOnceAtTheEnd) {
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(0, 0, 0);
  CInstance* bat = Instance_Create(0, 0, 1);
  bat->SetObjectIndex(0);  // still on the lists through obj_bat's parent
  CInstance* d = Instance_Create(0, 0, 5);
  d->SetObjectIndex(0);
  // Candidates a, b, bat (moved to the end when met again), d.
  EXPECT_EQ(Run(0), (std::vector<CInstance*>{d, bat, b, a}));
  ExpectRestored();
}

TEST_F(WithTest, SelfOtherAndNonRunningTargets) {
  std::vector<CInstance*> seen;
  {
    WithScope with(&self, &other, -2);
    ASSERT_EQ(with.Count(), 1);
    EXPECT_EQ(self, callerOther);
    EXPECT_EQ(other, caller);
    EXPECT_FALSE(with.Next());
  }
  ExpectRestored();
  {
    WithScope with(&self, &other, -6);
    EXPECT_EQ(with.Count(), 1);
    EXPECT_EQ(self, caller);
    EXPECT_EQ(other, caller);
    EXPECT_FALSE(with.Next());
  }
  ExpectRestored();
  int count = 0;
  for (int target : {-4, -5, -7}) {
    EXPECT_TRUE(Run(target, &count).empty());
    EXPECT_EQ(count, -1) << target;
  }
  EXPECT_TRUE(Run(-8, &count).empty());
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(Run(77, &count).empty());  // no such object
  EXPECT_EQ(count, 0);
  ExpectRestored();
}

TEST_F(WithTest, InstanceIdTargets) {
  CInstance* a = Instance_Create(0, 0, 0);
  int count = 0;
  EXPECT_EQ(Run(a->id, &count), (std::vector<CInstance*>{a}));
  EXPECT_EQ(count, 1);
  a->marked = true;
  EXPECT_TRUE(Run(a->id, &count).empty());
  EXPECT_EQ(count, 0);
  const int32_t gone = caller->id + 1000;
  EXPECT_TRUE(Run(gone, &count).empty());
  EXPECT_EQ(count, 0);
  ExpectRestored();
}

TEST_F(WithTest, ExceptionFromBodyRestoresSelfAndOther) {
  Instance_Create(0, 0, 0);
  Instance_Create(0, 0, 0);
  try {
    WithScope with(&self, &other, 0);
    ASSERT_EQ(with.Count(), 2);
    throw std::runtime_error("body failed");
  } catch (const std::runtime_error&) {
  }
  ExpectRestored();
}

TEST_F(WithTest, NestedWithOverObjects) {
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(0, 0, 0);
  std::vector<std::pair<CInstance*, CInstance*>> pairs;
  {
    WithScope outer(&self, &other, 0);
    do {
      CInstance* outerSelf = self;
      {
        WithScope inner(&self, &other, 0);
        do {
          EXPECT_EQ(other, outerSelf);
          pairs.emplace_back(outerSelf, self);
        } while (inner.Next());
      }
      EXPECT_EQ(self, outerSelf);
    } while (outer.Next());
  }
  ExpectRestored();
  EXPECT_EQ(pairs, (std::vector<std::pair<CInstance*, CInstance*>>{{b, b}, {b, a}, {a, b}, {a, a}}));
}

}  // namespace
}  // namespace kv
