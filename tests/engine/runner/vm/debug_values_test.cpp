// The debugger's value writers: the value encoding, the bounded ranges of
// every data structure, the grid's column rule, the setters' bounds, and the
// frame state of running bytecode.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/buffer/buffer.h"
#include "engine/data/ds/ds_grid.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_queue.h"
#include "engine/data/ds/ds_stack.h"
#include "engine/vm/debug_values.h"
#include "tests/engine/runner/vm/vm_fixture.h"

namespace kv::vm_test {
namespace {

// Reads back what a writer wrote.
class Reader {
 public:
  explicit Reader(Buffer* b) : b_(b) { b_->Seek(BUFFER_SEEK_START, 0); }
  int64_t U32() { return Int(BUFFER_U32); }
  int64_t S32() { return Int(BUFFER_S32); }
  uint64_t U64() { return static_cast<uint64_t>(Int(BUFFER_U64)); }
  double F64() { return Num(BUFFER_F64); }
  std::string Text() {
    const int64_t n = U32();
    RValue v;
    MakeUndefined(&v);
    b_->Read(BUFFER_STRING, &v);
    std::string s = StringValueText(&v) != nullptr ? StringValueText(&v) : "";
    FreeValue(&v);
    EXPECT_EQ(static_cast<size_t>(n), s.size() + 1);
    return s;
  }
  bool AtEnd() const { return b_->Tell() == end_; }
  void SetEnd(int32_t end) { end_ = end; }

 private:
  int64_t Int(int type) {
    RValue v;
    MakeUndefined(&v);
    b_->Read(type, &v);
    const int64_t r = KindOf(&v) == KIND_INT64 ? v.i64 : KindOf(&v) == KIND_INT32 ? v.i32 : static_cast<int64_t>(v.real);
    FreeValue(&v);
    return r;
  }
  double Num(int type) {
    RValue v;
    MakeUndefined(&v);
    b_->Read(type, &v);
    const double r = v.real;
    FreeValue(&v);
    return r;
  }
  Buffer* b_;
  int32_t end_ = 0;
};

class DebugValuesTest : public VMTest {
 protected:
  void SetUp() override {
    VMTest::SetUp();
    buffer_ = new Buffer_Standard(64, BUFFER_GROW, 1);
  }
  void TearDown() override {
    delete buffer_;
    VMTest::TearDown();
  }
  Reader Read() {
    const int32_t end = buffer_->Tell();
    Reader r(buffer_);
    r.SetEnd(end);
    return r;
  }
  void Reset() { buffer_->Seek(BUFFER_SEEK_START, 0); }
  static int NewList(int n) {
    const int id = DsList_AllocIndex();
    auto* list = new CDS_List();
    for (int i = 0; i < n; ++i) {
      RValue v;
      MakeReal(&v, i);
      list->Add(&v);
    }
    DsListTable().Entries()[id] = list;
    return id;
  }
  Buffer* buffer_ = nullptr;
};

TEST_F(DebugValuesTest, ValuesAreTheirKindWordAndPayload) {
  RValue v[4];
  MakeUndefined(&v[0]);
  v[1].str = nullptr;  // a string without text
  v[1].flags = 0;
  v[1].kind = KIND_STRING;
  MakeReal(&v[2], 2.5);
  MakeInt32(&v[3], -7);
  for (RValue& x : v) Debug_WriteValue(&x, buffer_);
  Reader r = Read();
  EXPECT_EQ(r.U32(), KIND_UNDEFINED);  // nothing more
  EXPECT_EQ(r.U32(), KIND_STRING);
  EXPECT_EQ(r.Text(), "<null>");
  EXPECT_EQ(r.U32(), KIND_NUMBER);
  EXPECT_EQ(r.F64(), 2.5);
  EXPECT_EQ(r.U32(), KIND_INT32);
  EXPECT_EQ(r.S32(), -7);
  EXPECT_TRUE(r.AtEnd());
}

TEST_F(DebugValuesTest, ListRangesAreCappedAtFifty) {
  const int id = NewList(60);
  struct Case {
    int start;
    int count;
    int first;
  };
  for (const Case& c : {Case{-1, 0, 0}, Case{0, 50, 0}, Case{55, 5, 55}}) {
    SCOPED_TRACE(c.start);
    Reset();
    Debug_WriteList(buffer_, id, c.start);
    Reader r = Read();
    EXPECT_EQ(r.U32(), 60);
    EXPECT_EQ(r.U32(), c.count);
    if (c.count > 0) {
      EXPECT_EQ(r.U32(), KIND_NUMBER);
      EXPECT_EQ(r.F64(), c.first);
    }
  }
  Reset();
  const int small = NewList(3);
  Debug_WriteList(buffer_, small, -1);  // small structures go out whole
  Reader r = Read();
  EXPECT_EQ(r.U32(), 3);
  EXPECT_EQ(r.U32(), 3);
}

TEST_F(DebugValuesTest, StacksStartAtTheTopAndFreedQueuesAreNone) {
  const int stack = DsStack_Create();
  for (int i = 0; i < 3; ++i) {
    RValue v;
    MakeReal(&v, i);
    DsStack_Get(stack)->Push(&v);
  }
  Debug_WriteStack(buffer_, stack, 0);
  Reader r = Read();
  EXPECT_EQ(r.U32(), 3);
  EXPECT_EQ(r.U32(), 3);
  r.U32();
  EXPECT_EQ(r.F64(), 2);  // the top first

  Reset();
  Debug_WriteQueue(buffer_, 12345, 0);
  Reader none = Read();
  EXPECT_EQ(none.U32(), 0xFFFFFFFFu);
  EXPECT_TRUE(none.AtEnd());
  RValue v;
  MakeReal(&v, 9);
  EXPECT_FALSE(Debug_SetQueueValue(12345, 0, &v));
  const int queue = DsQueue_CreateHandle();
  DsQueue_Get(queue)->Enqueue(&v);
  EXPECT_FALSE(Debug_SetQueueValue(queue, 1, &v));  // position == size
  EXPECT_TRUE(Debug_SetStackValue(stack, 0, &v));
  EXPECT_EQ(DsStack_Get(stack)->Top()->real, 9);
}

TEST_F(DebugValuesTest, GridsSendEveryColumnOnlyWhenSmall) {
  struct Case {
    int w, h;
    int columns;
  };
  for (const Case& c : {Case{20, 20, 20}, Case{30, 20, 0}}) {
    Reset();
    const int grid = DsGrid_Create(c.w, c.h);
    Debug_WriteGrid(buffer_, grid, -1);
    Reader r = Read();
    EXPECT_EQ(r.U32(), c.w);
    EXPECT_EQ(r.U32(), c.h);
    EXPECT_EQ(r.U32(), c.columns);
  }
  RValue v;
  MakeReal(&v, 1);
  EXPECT_FALSE(Debug_SetGridValue(DsGrid_Create(2, 2), 2, 0, &v));
}

Buffer*& StateTarget() {
  static Buffer* target = nullptr;
  return target;
}
KV_BUILTIN(F_test_state) { Debug_WriteFrameState(StateTarget(), kDebugWithLocals | kDebugWithScriptFrames); }

TEST_F(DebugValuesTest, FrameStateOfRunningBytecode) {
  StateTarget() = buffer_;
  BuiltinFamilies_Add("state", [] {
    static const BuiltinRow kRows[] = {{"test_state", F_test_state, 0, 0}};
    RegisterBuiltinRows(kRows);
  });
  Load(".code main\npush.d 4\npop.v.d local.a\ncall.i test_state 0\nret.v\n");
  RValue result = Run("main");
  FreeValue(&result);
  Reader r = Read();
  EXPECT_NE(r.U64(), 0u);  // the code's identity
  EXPECT_EQ(r.U32(), 28);  // the position after the call: push.d 12 bytes, pop 8, call 8
  EXPECT_EQ(r.U32(), 0);   // no self
  EXPECT_EQ(r.U32(), 0);   // no other
  const int64_t locals = r.U32();
  ASSERT_GE(locals, 1);    // the locals object's slots
  EXPECT_EQ(r.S32(), 0);   // slot 0 is a
  EXPECT_EQ(r.U32(), KIND_NUMBER);
  EXPECT_EQ(r.F64(), 4);
}

}  // namespace
}  // namespace kv::vm_test
