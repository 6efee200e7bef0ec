// Stacks, queues, lists and priority queues at the class level.
#include <cmath>

#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_priority.h"
#include "engine/data/ds/ds_queue.h"
#include "engine/data/ds/ds_stack.h"
#include "tests/engine/data/ds/ds_test_support.h"

namespace kv::test {
namespace {

using DsSequenceTest = DsTest;

TEST_F(DsSequenceTest, StackGrowsBy16AndPopsInReverse) {
  CDS_Stack s;
  for (int i = 0; i < 16; ++i) s.Push(V(Val(i)));
  EXPECT_EQ(s.Capacity(), 16);
  s.Push(V(Val("top")));
  EXPECT_EQ(s.Capacity(), 32);
  EXPECT_EQ(Val::Of(s.Top()).str(), "top");
  EXPECT_EQ(Val::Of(s.Pop()).str(), "top");
  for (int i = 15; i >= 0; --i) EXPECT_EQ(s.Pop()->real, i);
  EXPECT_EQ(s.Pop(), nullptr);
  EXPECT_EQ(s.Top(), nullptr);
}

TEST_F(DsSequenceTest, StackCopyIsIndependent) {
  CDS_Stack a, b;
  a.Push(V(Val("x")));
  b.Copy(&a);
  a.Clear();
  ASSERT_EQ(b.Size(), 1);
  EXPECT_EQ(Val::Of(b.Top()).str(), "x");
  b.Copy(&b);  // onto itself: unchanged
  EXPECT_EQ(Val::Of(b.Top()).str(), "x");
}

// Copies onto targets that held more: dropped slots are released, the
// source's indices and every slot (dequeued ones too) come across.
TEST_F(DsSequenceTest, QueueAndPriorityCopiesReplaceLargerTargets) {
  CDS_Queue src;
  for (int i = 0; i < 3; ++i) src.Enqueue(V(Val(std::to_string(i).c_str())));
  src.Dequeue();
  CDS_Queue dst;
  for (int i = 0; i < 40; ++i) dst.Enqueue(V(Val("old")));
  dst.Copy(&src);
  EXPECT_EQ(dst.Capacity(), src.Capacity());
  EXPECT_EQ(dst.HeadIndex(), 1);
  EXPECT_EQ(dst.TailIndex(), 3);
  EXPECT_EQ(dst.Write(), src.Write());

  CDS_Priority from;
  from.Add(V(Val("low")), V(1));
  from.Add(V(Val("high")), V(9));
  CDS_Priority to;
  for (int i = 0; i < 20; ++i) to.Add(V(Val("old")), V(i));
  to.Copy(&from);
  EXPECT_EQ(to.Size(), 2);
  EXPECT_EQ(Val::Of(to.FindMax()).str(), "high");
  EXPECT_EQ(Val::Of(to.FindMin()).str(), "low");
  EXPECT_EQ(to.Write(), from.Write());
}

TEST_F(DsSequenceTest, QueueCompactsAfterMoreThanHalfIsDequeued) {
  CDS_Queue q;
  for (int i = 0; i < 40; ++i) q.Enqueue(V(Val(std::to_string(i).c_str())));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Val::Of(q.Dequeue()).str(), std::to_string(i));
  EXPECT_EQ(q.HeadIndex(), 20);
  // The 21st dequeue moves the remaining 19 to the front; the removed value
  // is still read correctly from its slot.
  EXPECT_EQ(Val::Of(q.Dequeue()).str(), "20");
  EXPECT_EQ(q.HeadIndex(), 0);
  EXPECT_EQ(q.TailIndex(), 19);
  EXPECT_EQ(Val::Of(q.Head()).str(), "21");
  EXPECT_EQ(Val::Of(q.Tail()).str(), "39");
  for (int i = 21; i < 40; ++i) EXPECT_EQ(Val::Of(q.Dequeue()).str(), std::to_string(i));
  EXPECT_EQ(q.Dequeue(), nullptr);
  EXPECT_TRUE(q.Empty());
}

TEST_F(DsSequenceTest, ListAddGrowthSteps) {
  CDS_List l;
  std::vector<int> capacities;
  for (int i = 0; i < 200; ++i) {
    l.Add(V(Val(i)));
    if (capacities.empty() || capacities.back() != l.Capacity()) capacities.push_back(l.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int>{16, 32, 48, 64, 80, 96, 112, 128, 144, 162, 182, 204}));
}

TEST_F(DsSequenceTest, ListPositionEdges) {
  CDS_List l;
  for (int i = 0; i < 3; ++i) l.Add(V(Val(i)));
  l.Insert(3, V(Val(3)));  // at count: appends
  l.Insert(5, V(Val(9)));  // past count: nothing
  l.Insert(-1, V(Val(9)));
  l.Replace(4, V(Val(9)));
  l.Delete(-1);
  l.Delete(4);
  ASSERT_EQ(l.Size(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(l.GetItem(i)->real, i);
  l.Insert(0, V(Val("first")));
  EXPECT_EQ(Val::Of(l.GetItem(0)).str(), "first");
  EXPECT_EQ(l.GetItem(4)->real, 3);
  l.Delete(0);
  EXPECT_EQ(l.GetItem(0)->real, 0);
  EXPECT_EQ(l.GetItem(4), nullptr);
}

TEST_F(DsSequenceTest, ListSetExtendsWithWhatStorageHeld) {
  CDS_List fresh;
  fresh.Set(5, V(Val("x")), nullptr);
  ASSERT_EQ(fresh.Size(), 6);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(fresh.GetItem(i)->kind, KIND_NUMBER);
    EXPECT_EQ(fresh.GetItem(i)->real, 0);
  }
  CDS_List cleared;
  for (int i = 0; i < 10; ++i) cleared.Add(V(Val("s")));
  cleared.Clear();
  Val previous;
  cleared.Set(5, V(Val(1)), &previous.v);
  ASSERT_EQ(cleared.Size(), 6);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(cleared.GetItem(i)->kind, KIND_UNDEFINED);
  EXPECT_TRUE(previous.undefined());
  cleared.Set(-1, V(Val(1)), nullptr);
  EXPECT_EQ(cleared.Size(), 6);
}

TEST_F(DsSequenceTest, ListFindIndexUsesThePrecision) {
  CDS_List l;
  l.Add(V(Val(0.3)));
  l.Add(V(Val(1)));
  EXPECT_EQ(l.FindIndex(V(Val(0.1 + 0.2))), 0);
  EXPECT_EQ(l.FindIndex(V(Val("1"))), -1);
  EXPECT_EQ(l.FindIndex(V(Val::Int32(1))), 1);
  Ds_SetPrecision(0);
  EXPECT_EQ(l.FindIndex(V(Val(0.1 + 0.2))), -1);
}

TEST_F(DsSequenceTest, ListSortIsStableAscendingAndReversesEqualsDescending) {
  const double a = 1.0;
  const double b = 1.0 + 1e-9;  // equal to a under the precision
  CDS_List l;
  for (double d : {3.0, a, 2.0, b}) l.Add(V(Val(d)));
  l.Sort(true);
  std::vector<double> got;
  for (int i = 0; i < l.Size(); ++i) got.push_back(l.GetItem(i)->real);
  EXPECT_EQ(got, (std::vector<double>{a, b, 2.0, 3.0}));
  l.Sort(false);
  got.clear();
  for (int i = 0; i < l.Size(); ++i) got.push_back(l.GetItem(i)->real);
  EXPECT_EQ(got, (std::vector<double>{3.0, 2.0, b, a}));
}

TEST_F(DsSequenceTest, ListShuffleDrawsEightPairsPerElement) {
  CDS_List one;
  one.Add(V(Val(7)));
  RandomSetSeed(11);
  one.Shuffle();
  const uint32_t afterShuffle = RandomNext();
  RandomSetSeed(11);
  for (int i = 0; i < 16; ++i) RandomNext();
  EXPECT_EQ(RandomNext(), afterShuffle);
  EXPECT_EQ(one.GetItem(0)->real, 7);

  // Same seed, same order; the elements are a permutation.
  auto shuffled = [](int seed) {
    CDS_List l;
    for (int i = 0; i < 20; ++i) l.Add(V(Val(i)));
    RandomSetSeed(seed);
    l.Shuffle();
    std::vector<double> out;
    for (int i = 0; i < l.Size(); ++i) out.push_back(l.GetItem(i)->real);
    return out;
  };
  const std::vector<double> first = shuffled(5);
  EXPECT_EQ(first, shuffled(5));
  std::vector<double> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
}

TEST_F(DsSequenceTest, PriorityTiesGoToTheLowestIndex) {
  CDS_Priority p;
  p.Add(V(Val("first")), V(Val(5)));
  p.Add(V(Val("second")), V(Val(1)));
  p.Add(V(Val("third")), V(Val(1)));
  EXPECT_EQ(Val::Of(p.FindMin()).str(), "second");
  EXPECT_EQ(Val::Of(p.FindMax()).str(), "first");
  Val out;
  p.DeleteMin(&out.v);
  EXPECT_EQ(out.str(), "second");
  // The last pair moved into index 1 and is the next minimum.
  EXPECT_EQ(Val::Of(p.ValueAt(1)).str(), "third");
  EXPECT_EQ(Val::Of(p.FindMin()).str(), "third");
  EXPECT_EQ(Val::Of(p.FindPriority(V(Val("first")))).real(), 5);
  p.ChangePriority(V(Val("first")), V(Val(0)));
  EXPECT_EQ(Val::Of(p.FindMin()).str(), "first");
  p.DeleteValue(V(Val("first")));
  p.DeleteValue(V(Val("absent")));
  ASSERT_EQ(p.Size(), 1);
  p.DeleteMax(&out.v);
  EXPECT_EQ(out.str(), "third");
  p.DeleteMin(&out.v);  // empty: real 0
  EXPECT_EQ(out.kind(), KIND_NUMBER);
  EXPECT_EQ(out.real(), 0);
  EXPECT_EQ(p.FindMin(), nullptr);
}

TEST_F(DsSequenceTest, PriorityDeleteOfTheLastPairKeepsOthersIntact) {
  CDS_Priority p;
  p.Add(V(Val("a")), V(Val(1)));
  p.Add(V(Val("b")), V(Val(2)));
  p.DeleteValue(V(Val("b")));
  p.Add(V(Val("c")), V(Val(0)));
  EXPECT_EQ(p.Size(), 2);
  EXPECT_EQ(Val::Of(p.FindMin()).str(), "c");
  EXPECT_EQ(Val::Of(p.FindMax()).str(), "a");
}

}  // namespace
}  // namespace kv::test
