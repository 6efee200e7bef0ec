#include "engine/core/code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/function_table.h"
#include "tests/engine/core/value_test_support.h"

namespace kv {
namespace {

CInstance* const kSelf = reinterpret_cast<CInstance*>(0x1000);
CInstance* const kOther = reinterpret_cast<CInstance*>(0x2000);

struct Call {
  CInstance* self;
  CInstance* other;
};
std::vector<Call> g_calls;

void EventFn(CInstance* self, CInstance* other) {
  g_calls.push_back({self, other});
  ErrorPendingFlag() = true;  // left set: the next run clears it
}
RValue* ScriptFn(CInstance* self, CInstance* other, RValue* result, int argc, RValue**) {
  g_calls.push_back({self, other});
  MakeReal(result, 40.0 + argc);
  return result;
}

const CompiledFunctionRow kRows[] = {
    {"qvs_Object_obj_player_Step_0", EventFn, nullptr},
    {"qvs_Script_scr_answer", nullptr, ScriptFn},
};

class CodeTest : public test::ScriptErrorsThrow {
 protected:
  void SetUp() override {
    ScriptErrorsThrow::SetUp();
    Code_SetCompiledFunctionTable(kRows, 2);
    g_calls.clear();
  }
};

TEST_F(CodeTest, AConstantCodeObjectGivesIndependentCopies) {
  CCode code(-1, 0);
  test::Val text;
  MakeString(&text, "constant");
  code.SetConstant(&text);
  EXPECT_EQ(code.kind, CODE_KIND_CONSTANT);
  EXPECT_EQ(text->str->refCount, 2);

  test::Val first, second;
  MakeReal(&first, 1.0);
  EXPECT_TRUE(Code_Execute(kSelf, kOther, &code, &first, 0));
  EXPECT_TRUE(Code_Execute(kSelf, kOther, &code, &second, 0));
  EXPECT_EQ(text->str->refCount, 4) << "one reference per copy";
  ClearValue(&first);  // releasing one copy leaves the other and the constant intact
  EXPECT_EQ(text->str->refCount, 3);
  EXPECT_EQ(test::TextOf(&second), "constant");
  EXPECT_EQ(test::TextOf(&code.constValue), "constant");
}

TEST_F(CodeTest, CodeTableEntries) {
  const int empty = Code_Add(-1, 0);
  EXPECT_EQ(Code_Get(empty), nullptr);
  const int event = Code_Add(0, 0);
  const int script = Code_Add(1, 1);
  const int outside = Code_Add(7, 0);
  EXPECT_EQ(event, empty + 1);
  ASSERT_NE(Code_Get(event), nullptr);
  EXPECT_STREQ(Code_Get(event)->name, "qvs_Object_obj_player_Step_0");
  EXPECT_EQ(Code_Get(event)->kind, CODE_KIND_RUNNABLE);
  EXPECT_EQ(Code_Get(script)->kind, CODE_KIND_RUNNABLE_FLAGGED);
  EXPECT_EQ(Code_Get(outside)->compiledRow, nullptr);
  EXPECT_EQ(Code_Get(-1), nullptr);
  EXPECT_EQ(Code_Get(Code_Count()), nullptr);
  EXPECT_EQ(Code_ListHead(), Code_Get(outside));

  // Bytecode mode without loaded code: no code objects at all.
  Function_SetCompiledCodeMode(false);
  EXPECT_EQ(Code_Get(Code_Add(0, 0)), nullptr);

  for (int i = 0; i < 100; ++i) Code_Add(0, 0);  // growth keeps earlier entries
  EXPECT_STREQ(Code_Get(event)->name, "qvs_Object_obj_player_Step_0");
}

TEST_F(CodeTest, CompiledRowsAreCalledWithSelfAndOther) {
  CCode event(0, 0);
  CCode script(1, 0);
  ErrorPendingFlag() = true;
  test::Val result;
  EXPECT_TRUE(Code_Execute(kSelf, kOther, &event, &result, 0));
  EXPECT_TRUE(ErrorPendingFlag()) << "set by the event itself";
  EXPECT_TRUE(Code_Execute(kOther, kSelf, &script, &result, 3));
  EXPECT_FALSE(ErrorPendingFlag()) << "cleared before the run";
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].self, kSelf);
  EXPECT_EQ(g_calls[0].other, kOther);
  EXPECT_EQ(g_calls[1].self, kOther);
  EXPECT_EQ(result->real, 40.0);

  Code_SetExecutionEnabled(false);
  EXPECT_TRUE(Code_Execute(kSelf, kOther, &event, &result, 0));
  EXPECT_EQ(g_calls.size(), 2u);
  EXPECT_TRUE(Code_Execute(kSelf, kOther, nullptr, &result, 0));
}

int g_interpreted = 0;
bool FakeInterpreter(CCode*, CInstance*, CInstance*, RValue* result, int, RValue*) {
  ++g_interpreted;
  ClearValue(result);
  MakeReal(result, 5.0);
  return true;
}

TEST_F(CodeTest, BytecodeWithoutAnInterpreterIsReportedNotRun) {
  Function_SetCompiledCodeMode(false);
  CCode code(3, 0);
  code.name = "qvs_Script_scr_old";
  VMBuffer* fake = reinterpret_cast<VMBuffer*>(&code);  // any non-null buffer
  code.vmBuffer = fake;

  test::Val result;
  EXPECT_FALSE(Code_Execute(kSelf, kOther, &code, &result, 0));
  EXPECT_NE(std::string(Code_ErrorText()).find("no interpreter"), std::string::npos);
  EXPECT_FALSE(Code_ExecuteWithErrorResult(kSelf, kOther, &code, &result, 0));
  EXPECT_EQ(test::TextOf(&result), "ERROR");
  ErrorPendingFlag() = true;
  EXPECT_FALSE(Code_ExecuteReporting(kSelf, kOther, &code, &result, 0));
  EXPECT_FALSE(ErrorPendingFlag());

  g_interpreted = 0;
  Code_SetInterpreterHooks({nullptr, FakeInterpreter, nullptr});
  EXPECT_TRUE(Code_Execute(kSelf, kOther, &code, &result, 0));
  EXPECT_EQ(g_interpreted, 1);
  EXPECT_EQ(result->real, 5.0);
  code.vmBuffer = nullptr;
}

struct ExtensionCall {
  int index;
  int argc;
  int refCountSeen;
  std::string firstText;
};
std::vector<ExtensionCall> g_extensionCalls;

int KindOfExtension(int index) { return index == 1 ? 2 : (index == 0 ? 0 : 7); }
void LibraryCall(int index, int argc, RValue* args, RValue* result) {
  g_extensionCalls.push_back({index, argc, args[0].str->refCount, StringValueText(&args[0])});
  MakeReal(result, 11.0);
}
void DispatcherCall(int id, CInstance*, CInstance*, int argc, RValue*, RValue* result) {
  g_extensionCalls.push_back({id, argc, 0, ""});
  MakeReal(result, 22.0);
}

TEST_F(CodeTest, ExtensionFunctionsGetCountedCopiesOfTheirArguments) {
  Code_SetExtensionCallHooks({KindOfExtension, LibraryCall, DispatcherCall});
  g_extensionCalls.clear();
  test::Val text;
  MakeString(&text, "arg");
  RValue* args[1] = {&text};
  test::Val result;
  EXPECT_EQ(CallExtensionById(kSelf, kOther, &result, 1, 500000, args), &result);
  EXPECT_EQ(result->real, 11.0);
  CallExtensionById(kSelf, kOther, &result, 1, 500001, args);
  EXPECT_EQ(result->real, 22.0);
  MakeReal(&result, 0.0);
  CallExtensionById(kSelf, kOther, &result, 1, 500002, args);  // another kind: nothing
  CallExtensionById(kSelf, kOther, &result, 1, 499999, args);  // not an extension id
  EXPECT_EQ(result->real, 0.0);

  ASSERT_EQ(g_extensionCalls.size(), 2u);
  EXPECT_EQ(g_extensionCalls[0].index, 0);
  EXPECT_EQ(g_extensionCalls[0].refCountSeen, 2);
  EXPECT_EQ(g_extensionCalls[0].firstText, "arg");
  EXPECT_EQ(g_extensionCalls[1].index, 500001);
  EXPECT_EQ(text->str->refCount, 1) << "the copies were released";
}

}  // namespace
}  // namespace kv
