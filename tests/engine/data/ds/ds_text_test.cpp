// The text form of the six structures: exact images, round trips, old and
// legacy forms, and corrupt texts.
#include "engine/core/value_stream.h"
#include "engine/data/buffer/memory_stream.h"
#include "engine/data/ds/ds_grid.h"
#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_map.h"
#include "engine/data/ds/ds_priority.h"
#include "engine/data/ds/ds_queue.h"
#include "engine/data/ds/ds_slots.h"
#include "engine/data/ds/ds_stack.h"
#include "tests/engine/data/ds/ds_test_support.h"

namespace kv::test {
namespace {

using DsTextTest = DsTest;

TEST_F(DsTextTest, ListAndMapImagesAreExactAndReadBack) {
  CDS_List list;
  list.Add(V(1.0));
  EXPECT_EQ(list.Write(), "2E0100000100000000000000000000000000F03F");
  CDS_List list2;
  ASSERT_TRUE(list2.Read("2E0100000100000000000000000000000000F03F", false));
  ASSERT_EQ(list2.Size(), 1);
  EXPECT_EQ(list2.GetItem(0)->kind, KIND_NUMBER);
  EXPECT_EQ(list2.GetItem(0)->real, 1.0);
  EXPECT_TRUE(list2.Read("2e0100000100000000000000000000000000f03f", false));  // lower case
  EXPECT_EQ(list2.GetItem(0)->real, 1.0);

  CDS_Map map;
  map.Add(V("a"), V(1));
  EXPECT_EQ(map.Write(), "920100000100000001000000010000006100000000000000000000F03F");
  CDS_Map map2;
  ASSERT_TRUE(map2.Read("920100000100000001000000010000006100000000000000000000F03F", false));
  ASSERT_EQ(map2.Size(), 1);
  EXPECT_EQ(map2.Find(V("a"))->value.real, 1.0);
}

TEST_F(DsTextTest, EveryStructureRoundTrips) {
  CDS_Stack stack;
  stack.Push(V("bottom"));
  stack.Push(V(Val::Int64(1LL << 40)));
  CDS_Stack stack2;
  ASSERT_TRUE(stack2.Read(stack.Write().c_str(), false));
  EXPECT_EQ(stack2.Top()->kind, KIND_INT64);
  EXPECT_EQ(stack2.Top()->i64, 1LL << 40);
  EXPECT_EQ(stack2.Write(), stack.Write());

  CDS_Queue queue;
  for (int i = 0; i < 5; ++i) queue.Enqueue(V(i));
  queue.Dequeue();
  queue.Dequeue();
  CDS_Queue queue2;
  ASSERT_TRUE(queue2.Read(queue.Write().c_str(), false));
  EXPECT_EQ(queue2.HeadIndex(), 2);
  EXPECT_EQ(queue2.TailIndex(), 5);
  EXPECT_EQ(queue2.Capacity(), 16);
  EXPECT_EQ(queue2.Head()->real, 2);
  EXPECT_EQ(queue2.Write(), queue.Write());  // dequeued slots are carried too

  CDS_Priority prio;
  prio.Add(V("low"), V(1));
  prio.Add(V("high"), V(9));
  CDS_Priority prio2;
  ASSERT_TRUE(prio2.Read(prio.Write().c_str(), false));
  EXPECT_EQ(Val::Of(prio2.FindMax()).str(), "high");
  EXPECT_EQ(prio2.Size(), 2);

  CDS_Grid grid(2, 2);
  AssignValue(grid.Cell(1, 0), V("s"));
  AssignValue(grid.Cell(0, 1), V(Val::Int32(-4)));
  CDS_Grid grid2;
  ASSERT_TRUE(grid2.Read(grid.Write().c_str(), false));
  EXPECT_EQ(grid2.Width(), 2);
  EXPECT_EQ(Val::Of(grid2.Cell(1, 0)).str(), "s");
  EXPECT_EQ(grid2.Cell(0, 1)->i32, -4);
}

TEST_F(DsTextTest, GridCellsAreWrittenColumnByColumn) {
  CDS_Grid g(2, 3);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 3; ++y) AssignValue(g.Cell(x, y), V(10 * x + y));
  CStream s;
  s.FromHex(g.Write().c_str());
  EXPECT_EQ(StreamReadInt32(&s), 602);
  EXPECT_EQ(StreamReadInt32(&s), 2);
  EXPECT_EQ(StreamReadInt32(&s), 3);
  std::vector<double> order;
  for (int i = 0; i < 6; ++i) {
    Val v;
    ReadValue(&v.v, &s, 0);
    order.push_back(v.real());
  }
  EXPECT_EQ(order, (std::vector<double>{0, 1, 2, 10, 11, 12}));
}

TEST_F(DsTextTest, EmptyStackTextEmptiesAStack) {
  CDS_Stack empty;
  EXPECT_EQ(empty.Write(), "6600000000000000");
  CDS_Stack s;
  s.Push(V(1));
  ASSERT_TRUE(s.Read("6600000000000000", false));
  EXPECT_TRUE(s.Empty());
}

TEST_F(DsTextTest, WrongHeaderLeavesAListButAMapIsClearedFirst) {
  CDS_List l;
  l.Add(V(5));
  EXPECT_FALSE(l.Read("2F0100000000000000", false));  // header 303
  ASSERT_EQ(l.Size(), 1);
  EXPECT_EQ(l.GetItem(0)->real, 5);

  CDS_Map m;
  m.Add(V("k"), V(1));
  EXPECT_FALSE(m.Read("2F0100000000000000", false));
  EXPECT_TRUE(m.Empty());
}

TEST_F(DsTextTest, OldHeaderReadsOnlyRealsStringsAndArrays) {
  // Header 101, count 2: an int32 (payload not read) and a real 1.0.
  CDS_Stack s;
  ASSERT_TRUE(s.Read("65000000" "02000000" "07000000" "00000000" "000000000000F03F", false));
  ASSERT_EQ(s.Size(), 2);
  CDS_Stack copy;
  copy.Copy(&s);
  EXPECT_EQ(copy.Pop()->real, 1.0);
  const RValue* first = copy.Pop();
  EXPECT_EQ(first->kind, KIND_INT32);
  EXPECT_EQ(first->i32, 0);
}

TEST_F(DsTextTest, MarkedValuesAreWrittenAsTheirKindWordAndReadBackUndefined) {
  CDS_List l;
  l.Add(V(3));
  l.GetItem(0)->kind |= kDsMapMark;
  const std::string text = l.Write();
  EXPECT_EQ(text, "2E010000" "01000000" "00000080");
  l.GetItem(0)->kind = KIND_NUMBER;  // so that clearing destroys nothing
  CDS_List back;
  ASSERT_TRUE(back.Read(text.c_str(), false));
  EXPECT_EQ(back.GetItem(0)->kind, KIND_UNDEFINED);
}

TEST_F(DsTextTest, LegacyMapText) {
  CDS_Map m;
  ASSERT_TRUE(m.Read("1:61:3FF0", false));
  ASSERT_EQ(m.Size(), 1);
  EXPECT_EQ(m.Find(V("a"))->value.real, 1.0);

  ASSERT_TRUE(m.Read("3:6B:76,0:4000:4008,3:6B:77", false));
  EXPECT_EQ(m.Size(), 3);  // the repeated key gives two entries
  EXPECT_EQ(Val::Of(&m.Find(V("k"))->value).str(), "v");
  EXPECT_EQ(m.Find(V(2.0))->value.real, 3.0);
  int ks = 0;
  for (auto p = m.Hash()->Begin(); p.Valid(); p = m.Hash()->Next(p)) {
    if (m.Hash()->ElementAt(p)->key.kind == KIND_STRING) ++ks;
  }
  EXPECT_EQ(ks, 2);
}

TEST_F(DsTextTest, CorruptTextsNeitherCrashNorOverreach) {
  const char* texts[] = {
      "",
      "6",
      "zz",
      "66000000FFFFFF7F",                  // stack with a huge count
      "660000000A000000",                  // count beyond the text
      "CA000000050000000600000010000000",  // queue: head above tail
      "CA00000001000000000000000000007F",  // queue: huge capacity
      "5A020000FFFFFFFF01000000",          // grid with a negative width
      "5A020000FFFF0000FFFF0000",          // grid too large for the text
      "F6010000FFFFFF7F",                  // priority queue with a huge count
      "2E01000001000000020000000000FF7F",  // list: an array of huge row count
      "2E0100000100000001000000FFFFFF7F61",  // list: a string longer than the text
      "920100000300000001000000",          // map: entries missing
      "1:",
      "1:6",
      "3:6B:",
      "0:3FF0000000000000000000000000:1,",
      "1:ZZ:Q",
  };
  for (const char* t : texts) {
    CDS_Stack s;
    CDS_Queue q;
    CDS_List l;
    CDS_Map m;
    CDS_Priority p;
    CDS_Grid g;
    s.Read(t, false);
    q.Read(t, false);
    l.Read(t, false);
    m.Read(t, false);
    p.Read(t, true);
    g.Read(t, false);
    // Whatever was accepted is consistent with itself.
    EXPECT_LE(q.HeadIndex(), q.TailIndex()) << t;
    EXPECT_LE(q.TailIndex(), q.Capacity()) << t;
    EXPECT_GE(g.Width(), 0) << t;
    CDS_Stack s2;
    EXPECT_TRUE(s2.Read(s.Write().c_str(), false)) << t;
  }
  CDS_Stack s;
  EXPECT_FALSE(s.Read(nullptr, false));
  CDS_Map m;
  EXPECT_FALSE(m.Read(nullptr, false));
}

}  // namespace
}  // namespace kv::test
