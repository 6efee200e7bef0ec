// push and pop of every scope: the stored values and the error texts of
// bad reads and stores.
#include "engine/core/builtin_variables.h"
#include "engine/core/collector.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/instance_variables.h"
#include "tests/engine/runner/vm/vm_fixture.h"

namespace kv::vm_test {
namespace {

struct ErrorCase {
  const char* what;
  const char* listing;  // the body of code "main"
  std::string message;
};

TEST_F(VMTest, BadPushesAndPopsRaiseTheirTexts) {
  const std::string outOfRange = "DoPushBuiltin :: variable index is out of range 9999 max is " +
                                 std::to_string(BuiltinVariable_Count());
  const ErrorCase cases[] = {
      {"unset instance variable", "push.v self.never\nret.v",
       "Variable obj.never(100000, -2147483648) not set before reading it."},
      {"unset local through push", "push.v local.never\nret.v",
       "Variable <unknown_object>.never(100000, -2147483648) not set before reading it."},
      {"unset local through push.l", "pushloc.v local.never\nret.v",
       "local variable never(100000, -2147483648) not set before reading it."},
      {"unset global through push.g", "pushglb.v global.never\nret.v",
       "global variable name 'never' index (100000) not set before reading it."},
      {"object without instances", "push.v 1.hp\nret.v",
       "Unable to find any instance for object index '1' name 'obj_empty'"},
      {"index out of range", "pushi.e -1\npushi.e 0\npush.d 1\npop.i.d stack.arr[]\npushi.e -1\npushi.e 5\npush.v stack.arr[]\nret.v",
       "Push :: Execution Error - Variable Index [0,5] out of range [1,1] - -1.arr(100000,5)"},
      {"built-in index out of range", "word 0xC3050000\nword 9999\nret.v", outOfRange},
      {"store to every instance", "push.d 1\npop.v.d all.hp\nexit.i",
       "Pop :: Execution Error - Variable references invalid object (-3).hp"},
      {"malformed pop", "push.d 1\npop.d.d self.hp\nexit.i", "Pop :: Execution Error - Instruction malformed"},
      {"read-only built-in", "push.d 1\npop.v.d self.@id\nexit.i",
       "Pop :: Execution Error - Variable set failed id - read only variable?"},
      {"negative array index", "pushi.e -1\nbreak -1\nexit.i", "Array index must be positive"},
      {"array index too large", "push.i 32000\nbreak -1\nexit.i", "Array index must be < 32000"},
      {"dup swap of ints", "pushi.e 1\npushi.e 2\ndup.i swap 1 1\nexit.i",
       "Argument type 2 currently unhandled by DoDup swap mode"},
      {"popz of unset", "push.v unset.x\npopz.v\nexit.i", "DoPopNull : Could not find variable"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Load(std::string(".code main\n") + c.listing + "\n");
    MakeObject(0, "obj");
    MakeObject(1, "obj_empty");
    CInstance* self = Instance_Create(0, 0, 0);
    if (std::string(c.what) == "popz of unset") {
      // Collector mode lets the unset value reach popz.
      Collector_SetMode(true);
    }
    EXPECT_EQ(RunError("main", self), c.message);
    Collector_SetMode(false);
    EXPECT_EQ(VM_FrameDepth(), 0);
  }
}

TEST_F(VMTest, PopValueOrderAndTheLongExceptionStoreTheSameValues) {
  Load(R"(
.code main
  push.l 5
  pop.v.l self.last        ; value below the reference: an int64
  pushi.e -1
  push.l 5
  pop.i.l stack.first      ; value on top: a number
  push.b true
  pop.v.b self.flag
  push.v self.last
  push.v self.first
  push.v self.flag
  call.i test_log 3
  ret.v
)");
  MakeObject(0, "obj");
  CInstance* self = Instance_Create(0, 0, 0);
  RValue r = Run("main", self);
  FreeValue(&r);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0], "1,5,5");
  RValue last;
  MakeUndefined(&last);
  GetInstanceVariable(self, Variable_FindSlot("last") + 100000, kNoArrayIndex, &last);
  EXPECT_EQ(KindOf(&last), KIND_INT64);
  RValue first;
  MakeUndefined(&first);
  GetInstanceVariable(self, Variable_FindSlot("first") + 100000, kNoArrayIndex, &first);
  EXPECT_EQ(KindOf(&first), KIND_NUMBER);
}

TEST_F(VMTest, DupSwapAndPopzWorkOnTheItemsTheBytecodeSizes) {
  Load(R"(
.code main
  push.s "a"
  push.s "b"
  conv.s.v
  dup.v 0                  ; b b
  call.i test_log 1        ; logs b
  popz.v
  pushi.e 7
  pushi.e 8
  dup.l 0                  ; two int32 items are one 8-byte item: 7 8 7 8
  call.i test_log 4
  popz.v
  push.s "x"
  conv.s.v
  push.s "y"
  conv.s.v
  pop.e.v 4                ; the top value moves below the next 16 bytes: y x
  call.i test_log 2
  ret.v
)");
  RValue r = Run("main");
  FreeValue(&r);
  EXPECT_TRUE(ok_);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"b", "8,7,8,7", "x,y"}));
}

TEST_F(VMTest, ArgumentsAreWritableAndCallsReleaseThem) {
  Load(R"(
.code twice_code
.script twice
.args 1
  push.v arg.0
  push.v arg.0
  add.v.v
  pop.v.v arg.0            ; arguments can be written
  push.v arg.0
  ret.v
.code main
  push.s "ab"
  conv.s.v
  call.i twice 1
  ret.v
)");
  EXPECT_EQ(Text(Run("main")), "abab");
}

TEST_F(VMTest, ScriptExecuteCallsTheScriptWhoseNumberIsOnTop) {
  Load(R"(
.code echo_code
.script echo
.args 2
  push.v arg.1
  push.v arg.0
  call.i test_log 2
  ret.v
.code main
  push.s "second"
  push.s "first"
  push.d 0                 ; script number 0
  call.i 499999 3
  ret.v
)");
  RValue r = Run("main");
  EXPECT_DOUBLE_EQ(r.real, 2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"first,second"}));
}

TEST_F(VMTest, CallErrors) {
  const ErrorCase cases[] = {
      {"missing script", "call.i 100099 0\nret.v", "call to non-existent script\n"},
      {"calling a number", "push.d 1\npush.d 2\ncall.v 0\nret.v", "Invalid callv target #2"},
      {"bad call type", "word 0x99020000\nret.v", "DoCall :: Execution Engine type error"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Load(std::string(".code main\n") + c.listing + "\n");
    EXPECT_EQ(RunError("main"), c.message);
  }
}

}  // namespace
}  // namespace kv::vm_test
