// Breakpoints: the table's limits, and a break word standing in for an
// instruction with an operand that still runs after the pause.
#include "engine/vm/vm_breakpoints.h"
#include "engine/vm/vm_internal.h"
#include "tests/engine/runner/vm/vm_fixture.h"

namespace kv::vm_test {
namespace {

int& Pauses() {
  static int pauses = 0;
  return pauses;
}

TEST_F(VMTest, BreakpointsPauseAndRunTheInstructionTheyReplace) {
  Load(".code main\npush.d 2\npush.d 3\nadd.d.d\nconv.d.v\nret.v\n");
  CCode* code = Code("main");
  code->vmBuffer->BuildHandlerTable();
  Breakpoint_ClearAll();
  Pauses() = 0;
  Breakpoint_SetPauseHook([](const Breakpoint*) { ++Pauses(); });
  Breakpoint_Add(code->vmBuffer, 12, 0, nullptr);  // the second push.d (an 8-byte operand)
  Breakpoint_Add(code->vmBuffer, 12, 0, nullptr);  // the same place again: one entry
  EXPECT_EQ(Breakpoint_Count(), 1);
  Breakpoints_Insert();
  RValue result;
  MakeUndefined(&result);
  EXPECT_TRUE(VM_Execute(code, nullptr, nullptr, &result, nullptr, 0, nullptr));
  EXPECT_EQ(Pauses(), 1);
  EXPECT_EQ(result.real, 5);  // the replaced push ran with its operand
  Breakpoints_Restore();
  MakeUndefined(&result);
  VM_Execute(code, nullptr, nullptr, &result, nullptr, 0, nullptr);
  EXPECT_EQ(Pauses(), 1);  // restored: no break word any more
  Breakpoint_Remove(code->vmBuffer, 12);
  EXPECT_EQ(Breakpoint_Count(), 0);
  for (int i = 0; i < 300; ++i) Breakpoint_Add(code->vmBuffer, 4 * i, 0, nullptr);
  EXPECT_EQ(Breakpoint_Count(), kBreakpointSettable);  // the 256th and later are ignored
  Breakpoint_ClearAll();
  Breakpoint_SetPauseHook(nullptr);
  Breakpoint_PauseRequested() = false;
}

}  // namespace
}  // namespace kv::vm_test
