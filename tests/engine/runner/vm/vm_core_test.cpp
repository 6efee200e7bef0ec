// The interpreter's loop, stack, frames, variables, with-bodies and calls,
// run from listings through the real loader.
#include "engine/core/globals.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/instance_variables.h"
#include "tests/engine/runner/vm/vm_fixture.h"

namespace kv::vm_test {
namespace {

TEST_F(VMTest, ArithmeticLocalsAndGlobalsRunThroughTheLoader) {
  Load(R"(
.code main
  push.d 2.5
  pop.v.d local.a          ; a = 2.5
  pushi.e 4
  pop.v.i local.b          ; b = 4 (a number)
  push.v local.a
  push.v local.b
  mul.v.v                  ; a * b
  pop.v.v global.total
  push.v global.total
  push.d 0.5
  add.d.v
  ret.v
)");
  RValue r = Run("main");
  EXPECT_TRUE(ok_);
  EXPECT_EQ(KindOf(&r), KIND_NUMBER);
  EXPECT_DOUBLE_EQ(r.real, 10.5);
}

TEST_F(VMTest, ArgumentsReachTheCodeAndStringConstantsComeFromTheStringTable) {
  Load(R"(
.code main
  push.v arg.1
  push.s "-"
  add.s.v
  push.v arg.0
  add.v.v
  ret.v
)");
  EXPECT_EQ(Text(Run("main", nullptr, nullptr, {Str("tail"), Str("head")})), "head-tail");
}

TEST_F(VMTest, InstanceVariablesThroughSelfOtherAndObjectTargets) {
  Load(R"(
.code main
  pushi.e 7
  pop.v.i self.hp          ; self.hp = 7
  pushi.e 1
  pop.v.i other.hp         ; other.hp = 1
  pushi.e 3
  pop.v.i 0.armour         ; every instance of object 0
  push.v self.hp
  push.v other.hp
  add.v.v
  push.v 0.armour
  add.v.v
  push.v self.@x           ; the built-in x
  add.v.v
  ret.v
)");
  MakeObject(0, "obj_guard");
  CInstance* a = Instance_Create(100, 5, 0);
  CInstance* b = Instance_Create(200, 6, 0);
  RValue r = Run("main", a, b);
  EXPECT_TRUE(ok_);
  EXPECT_DOUBLE_EQ(r.real, 7 + 1 + 3 + 100);
  RValue armour;
  MakeUndefined(&armour);
  ASSERT_TRUE(GetInstanceVariable(b, Variable_FindSlot("armour") + kVariableIdBase, kNoArrayIndex, &armour));
  EXPECT_DOUBLE_EQ(armour.real, 3);
}

TEST_F(VMTest, WithVisitsThreeInstancesLastFirstAndTwoInListOrder) {
  Load(R"(
.code each
  pushi.e 0                ; the object's instances
  pushenv done
body:
  call.i test_self 0
  call.i test_log 1
  popz.v
done:
  popenv body
  exit.i
)");
  MakeObject(0, "obj_guard");
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(0, 0, 0);
  RValue r = Run("each", nullptr, nullptr);
  FreeValue(&r);
  EXPECT_EQ(Calls(), (std::vector<std::string>{Id(a), Id(b)}));  // two: in the order collected
  Calls().clear();
  CInstance* c = Instance_Create(0, 0, 0);
  r = Run("each", nullptr, nullptr);
  FreeValue(&r);
  EXPECT_EQ(Calls(), (std::vector<std::string>{Id(c), Id(b), Id(a)}));  // three: last first, then backwards
}

TEST_F(VMTest, WithRestoresSelfAndOtherAndSkipsBodiesWithoutInstances) {
  Load(R"(
.code main
  pushi.e -4               ; noone: the body never runs
  pushenv skip
again:
  push.s "never"
  call.i test_log 1
  popz.v
skip:
  popenv again
  pushi.e 1                ; an object without instances
  pushenv skip2
again2:
  push.s "never"
  call.i test_log 1
  popz.v
skip2:
  popenv again2
  pushi.e 0
  pushenv last
once:
  call.i test_self 0
  call.i test_log 1
  popz.v
  popenv exit              ; leaves the body early
  b after
last:
  popenv once
after:
  call.i test_self 0
  ret.v
)");
  MakeObject(0, "obj_a");
  MakeObject(1, "obj_b");
  CInstance* self = Instance_Create(0, 0, 0);
  Instance_Create(0, 0, 0);
  Instance_Create(0, 0, 0);
  RValue r = Run("main", self, nullptr);
  EXPECT_TRUE(ok_);
  EXPECT_EQ(Calls().size(), 1u);  // left after the first instance
  EXPECT_DOUBLE_EQ(r.real, self->id);
}

TEST_F(VMTest, WithOnGlobalOrLocalIsAnError) {
  Load(R"(
.code g
  pushi.e -5
  pushenv x
y:
x:
  popenv y
  exit.i
.code l
  pushi.e -7
  pushenv x
y:
x:
  popenv y
  exit.i
)");
  EXPECT_EQ(RunError("g"), "Cannot use global in with statement");
  EXPECT_EQ(RunError("l"), "Cannot use local in with statement");
}

TEST_F(VMTest, ArraysAreWrittenAndReadThroughIndexedReferences) {
  Load(R"(
.code main
  pushi.e -1               ; instance
  pushi.e 2                ; index
  push.d 9
  pop.i.d stack.list[]     ; value first, then index, then instance
  pushi.e -1
  pushi.e 32001            ; [1, 1]
  push.s "x"
  pop.i.s stack.list[]
  pushi.e -1
  pushi.e 2
  push.v stack.list[]
  pushi.e -1
  pushi.e 32001
  push.v stack.list[]
  call.i test_log 2
  popz.v
  push.v self.list
  call.i test_log 1
  ret.v
)");
  MakeObject(0, "obj");
  CInstance* self = Instance_Create(0, 0, 0);
  RValue r = Run("main", self);
  EXPECT_TRUE(ok_);
  FreeValue(&r);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0], "x,9");  // argument 0 is the value pushed last
  EXPECT_EQ(Calls()[1], "{ { 0,0,9 }, { 0,x },  }");
}

TEST_F(VMTest, BuiltinsGetTheirArgumentsInOrderAndUndefinedPastThem) {
  Load(R"(
.code main
  push.s "c"
  push.d 2
  push.s "a"
  call.i test_log 3        ; argument 0 is nearest the top
  push.d 1
  call.i test_spare 1
  add.v.v
  ret.v
)");
  RValue r = Run("main");
  EXPECT_DOUBLE_EQ(r.real, 4);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a,2,c"}));
}

TEST_F(VMTest, ScriptsCallScriptsOnTheSameStack) {
  Load(R"(
.code fib_code
.script fib
.args 1
.flags 4
  push.v arg.0
  pushi.e 2
  set.i.v lt
  bf recurse
  push.v arg.0
  ret.v
recurse:
  push.v arg.0
  pushi.e 1
  sub.i.v
  call.i fib 1
  push.v arg.0
  pushi.e 2
  sub.i.v
  call.i fib 1
  add.v.v
  ret.v
.code main
  push.d 20
  call.i fib 1
  ret.v
.code noret
.script noret
  push.d 5
  popz.v
.code calls_noret
  call.i noret 0
  ret.v
)");
  RValue r = Run("main");
  EXPECT_TRUE(ok_);
  EXPECT_DOUBLE_EQ(r.real, 6765);
  r = Run("calls_noret");
  EXPECT_EQ(KindOf(&r), KIND_NUMBER);  // a script that ends without ret returns 0
  EXPECT_DOUBLE_EQ(r.real, 0);
}

TEST_F(VMTest, BackBranchesPumpMessagesOnceEvery4096) {
  Load(R"(
.code main
  pushi.e 0
  pop.v.i local.i
loop:
  push.v local.i
  pushi.e 1
  add.i.v
  pop.v.v local.i
  push.v local.i
  push.i 4096
  set.i.v lt
  bt loop
  exit.i
)");
  VM_ResetCounters();
  RValue r = Run("main");
  FreeValue(&r);
  EXPECT_TRUE(ok_);
  EXPECT_EQ(VM_MessagePumpCount(), 1u);  // 4096 branches (4095 taken, the last falls through)
}

TEST_F(VMTest, DeepRecursionEndsWithTheStackOverflowError) {
  Load(R"(
.code down_code
.script down
.args 1
  push.v arg.0
  call.i down 1
  ret.v
.code main
  push.d 1
  call.i down 1
  ret.v
)");
  EXPECT_EQ(RunError("main"), "Stack overflow detected - down_code");
  EXPECT_EQ(VM_FrameDepth(), 0);  // every frame was unwound
}

TEST_F(VMTest, CaughtErrorsEndTheCodeAndLeaveTheErrorPending) {
  Load(R"(
.code main
  push.v self.missing
  push.s "after"
  call.i test_log 1
  ret.v
)");
  MakeObject(0, "obj");
  CInstance* self = Instance_Create(0, 0, 0);
  ErrorCatchFlag() = true;
  RValue r = Run("main", self);
  EXPECT_FALSE(ok_);
  EXPECT_TRUE(ErrorPendingFlag());
  EXPECT_TRUE(Calls().empty());
  FreeValue(&r);
}

}  // namespace
}  // namespace kv::vm_test
