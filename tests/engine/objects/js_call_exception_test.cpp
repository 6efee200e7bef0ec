// Method calls, accessors, Arguments objects, error objects and exceptions
// of the script-object runtime.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/code.h"
#include "engine/objects/js_error.h"
#include "engine/objects/js_object_prototype.h"
#include "tests/engine/objects/js_test_support.h"

namespace kv {
namespace {

class JsCallTest : public test::JsTest {
 protected:
  // A function object running script code (a detached code object).
  CScriptRef* ScriptFn(double length, int codeFlags, const CompiledFunctionRow* row = nullptr) {
    codes_.push_back(std::make_unique<CCode>(-1, 0));
    CCode* code = codes_.back().get();
    code->codeFlags = codeFlags;
    code->compiledRow = row;
    RValue v;
    CScriptRef* fn = CreateScriptRefValue(&v);
    JS_SetUpPlain(fn);
    fn->prototype = JsRuntime().functionPrototype;
    fn->className = "Function";
    fn->code = code;
    fn->AddRealProperty("length", length, 0);
    return fn;
  }

 private:
  std::vector<std::unique_ptr<CCode>> codes_;
};

struct Seen {
  int argc = -1;
  std::vector<RValue> args;
  TWObjectBase* self = nullptr;
  TWObjectBase* other = nullptr;
  TWObjectBase* arguments = nullptr;
} g_seen;

void RecordingExecutor(JsScriptRun& run) {
  g_seen.argc = run.argc;
  g_seen.args.assign(run.args, run.args + run.argc);
  g_seen.self = run.self;
  g_seen.arguments = run.argumentsObject;
}

void RecordingRoutine(RValue&, CInstance* self, CInstance* other, int argc, RValue* args) {
  g_seen.argc = argc;
  g_seen.args.assign(args, args + argc);
  g_seen.self = JS_SelfObject(self);
  g_seen.other = JS_SelfObject(other);
}

TEST_F(JsCallTest, ScriptCallsPadToTheirLengthAndRoutinesGetExactCounts) {
  JS_SetScriptExecutor(RecordingExecutor);
  RValue three[3] = {Num(1), Num(2), Num(3)};
  struct Case { double length; int argc; int flags; int seenArgc; double argumentsLength; };
  const Case cases[] = {
      {3, 1, 1, 3, 3}, {1, 3, 1, 3, 3}, {3, 1, 0, 3, -1}, {std::nan(""), 1, 0, 1, -1}, {2.7, 1, 0, 2, -1},
  };
  for (const Case& c : cases) {
    g_seen = Seen{};
    CScriptRef* fn = ScriptFn(c.length, c.flags);
    RValue result = Undef();
    EXPECT_EQ(Method_Call(nullptr, &result, fn, c.argc, three), 0);
    EXPECT_EQ(g_seen.argc, c.seenArgc) << c.length;
    for (int i = c.argc; i < g_seen.argc; ++i) { EXPECT_EQ(KindOf(&g_seen.args[i]), KIND_UNDEFINED); }
    if (c.argumentsLength < 0) {
      EXPECT_EQ(g_seen.arguments, nullptr);
    } else {
      ASSERT_NE(g_seen.arguments, nullptr);
      EXPECT_EQ(Cell(g_seen.arguments, "length")->real, c.argumentsLength);
    }
  }
  g_seen = Seen{};
  CScriptRef* routine = Fn(RecordingRoutine, 5);
  RValue result = Undef();
  TWObjectBase* me = Plain();
  Method_Call(me, &result, routine, 1, three);
  EXPECT_EQ(g_seen.argc, 1);
  EXPECT_EQ(g_seen.self, me);
  EXPECT_EQ(g_seen.other, me);
}

TEST_F(JsCallTest, BoundSelfAndNonFunctions) {
  CScriptRef* fn = Fn(RecordingRoutine);
  TWObjectBase* bound = Plain();
  MakeObject(&fn->boundSelf, bound);
  RValue result = Undef();
  Method_Call(Plain(), &result, fn, 0, nullptr);
  EXPECT_EQ(g_seen.self, bound);
  EXPECT_EQ(g_seen.other, bound);
  const RValue notFunctions[] = {Num(1), Str("f"), Obj(Plain())};
  for (const RValue& v : notFunctions) {
    RValue r = Num(42);
    EXPECT_EQ(CallMethodValue(nullptr, &r, &v, 0, nullptr), 1);
    EXPECT_EQ(r.real, 42);
  }
}

TEST_F(JsCallTest, ArgumentsObjectShape) {
  CScriptRef* fn = ScriptFn(0, 1);
  RValue args[2] = {Str("a"), Num(2)};
  RValue value;
  CreateArgumentsObject(&value, fn, 2, args, false);
  TWObjectBase* g = value.obj;
  EXPECT_STREQ(g->className, "Arguments");
  EXPECT_EQ(Cell(g, "length")->flags, 6u);
  EXPECT_EQ(Cell(g, "callee")->flags, 6u);
  EXPECT_EQ(Cell(g, "callee")->obj, fn);
  for (const char* name : {"0", "1"}) {
    RValue e;
    MakeUnset(&e);
    Object_GetOwnProperty(g, &e, name);
    EXPECT_EQ(e.flags, 7u) << name;  // borrowed: not released
  }
  RValue strict;
  CreateArgumentsObject(&strict, fn, 0, nullptr, true);
  EXPECT_EQ(Cell(strict.obj, "callee"), nullptr);
}

RValue g_compareValue;
void Comparator(RValue& result, CInstance*, CInstance*, int, RValue*) { FreeValue(&result); CopyValue(&result, &g_compareValue); }
void ThrowingComparator(RValue&, CInstance*, CInstance*, int, RValue*) { JS_ThrowTypeError("cmp"); }

TEST_F(JsCallTest, SortComparator) {
  RValue cmp = Obj(Fn(Comparator));
  RValue a = Num(1), b = Num(2);
  struct Case { RValue r; int expect; };
  const Case cases[] = {{Num(0.7), 0}, {Num(-0.7), 0}, {Num(-3), -1}, {Num(9), 1}, {Bool(true), 1}, {Str("5"), 0}};
  for (const Case& c : cases) {
    g_compareValue = c.r;
    EXPECT_EQ(Sort_CallComparator(&cmp, &a, &b), c.expect) << Text(&c.r);
  }
  RValue notFn = Num(1);
  EXPECT_EQ(Sort_CallComparator(&notFn, &a, &b), -5);
  RValue throwing = Obj(Fn(ThrowingComparator));
  RValue thrown;
  int status = 0;
  EXPECT_TRUE(test::CatchIn([&] { status = Sort_CallComparator(&throwing, &a, &b); }, &thrown));
  EXPECT_EQ(status, -4);
}

TEST_F(JsCallTest, ArrayToStringFallsBackToObjectToString) {
  TWObjectBase* a = Plain();
  a->className = "Array";
  Put(a, "join", Num(3), 7);
  RValue r = Undef();
  Array_toString(r, JS_AsSelf(a), nullptr, 0, nullptr);
  EXPECT_EQ(Text(&r), "[object Array]");
  FreeValue(&r);
  Put(a, "join", Obj(Fn(ObjectPrototype_toString)), 7);
  a->className = "Joined";
  Array_toString(r, JS_AsSelf(a), nullptr, 0, nullptr);
  EXPECT_EQ(Text(&r), "[object Joined]");
  FreeValue(&r);
}

TEST_F(JsCallTest, ErrorObjectsOfEveryKind) {
  for (int k = 0; k < JS_ERROR_KIND_COUNT; ++k) {
    const JsErrorKind kind = static_cast<JsErrorKind>(k);
    RValue args[2] = {Str("bad"), Str("ignored")};
    RValue e = Undef();
    JS_ErrorConstructRoutine(kind)(e, nullptr, nullptr, 2, args);
    ASSERT_EQ(KindOf(&e), KIND_OBJECT);
    EXPECT_STREQ(e.obj->className, "Error");
    EXPECT_EQ(e.obj->prototype, JsRuntime().errorPrototypes[k]);
    for (const char* name : {"message", "name", "callstack"}) {
      ASSERT_NE(Cell(e.obj, name), nullptr) << name;
      EXPECT_EQ(Cell(e.obj, name)->flags, 0u) << name;
    }
    EXPECT_EQ(Text(Cell(e.obj, "name")), JS_ErrorKindName(kind));
    EXPECT_EQ(Text(&e), std::string(JS_ErrorKindName(kind)) + ": bad");
    RValue empty = Undef();
    JS_ErrorConstructRoutine(kind)(empty, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(Text(&empty), JS_ErrorKindName(kind));
  }
  // The prototype object itself is no error instance.
  RValue r = Undef();
  RValue thrown;
  EXPECT_TRUE(test::CatchIn([&] {
    JS_ErrorToString(r, JS_AsSelf(JsRuntime().errorPrototypes[JS_ERROR]), nullptr, 0, nullptr);
  }, &thrown));
  EXPECT_EQ(Text(Cell(thrown.obj, "message")), "NoMessage");
  EXPECT_EQ(JsRuntime().errorPrototypes[JS_RANGE_ERROR]->prototype, JsRuntime().errorPrototypes[JS_ERROR]);
}

// --- exceptions --------------------------------------------------------

// Compiled script code that throws a TypeError.
RValue* DeepThrower(CInstance*, CInstance*, RValue* result, int, RValue**) {
  JS_ThrowTypeError("deep failure");
  return result;
}
const CompiledFunctionRow kDeepRow = {"deep", nullptr, DeepThrower};

CScriptRef* g_inner = nullptr;
int g_middleStatus = -1;
bool g_middleWentOn = false;
// An engine routine between the handler and the throw.
void Middle(RValue& result, CInstance* self, CInstance*, int, RValue*) {
  g_middleStatus = Method_Call(JS_SelfObject(self), &result, g_inner, 0, nullptr);
  if (g_middleStatus == 2) return;
  g_middleWentOn = true;
}

TEST_F(JsCallTest, AThrownErrorCaughtTwoCallsUpKeepsItsMessageAndCallStack) {
  g_inner = ScriptFn(0, 0, &kDeepRow);
  CScriptRef* middle = Fn(Middle);
  g_middleWentOn = false;
  RValue thrown;
  int outerStatus = -1;
  ASSERT_TRUE(test::CatchIn([&] {
    RValue r = Undef();
    outerStatus = Method_Call(nullptr, &r, middle, 0, nullptr);
  }, &thrown));
  EXPECT_EQ(g_middleStatus, 2);
  EXPECT_EQ(outerStatus, 2);
  EXPECT_FALSE(g_middleWentOn);
  EXPECT_FALSE(JS_Exceptions().unwinding);
  EXPECT_FALSE(JS_Exceptions().exceptionPending);  // finished by the catch
  ASSERT_EQ(KindOf(&thrown), KIND_OBJECT);
  EXPECT_EQ(Text(Cell(thrown.obj, "message")), "deep failure");
  EXPECT_EQ(Text(Cell(thrown.obj, "name")), "TypeError");
  ASSERT_NE(Cell(thrown.obj, "callstack"), nullptr);
  EXPECT_EQ(KindOf(Cell(thrown.obj, "callstack")), KIND_STRING);
  EXPECT_EQ(Text(Cell(thrown.obj, "callstack")), ObjectCreationSiteName());
  EXPECT_EQ(Text(&thrown), "TypeError: deep failure");
}

TEST_F(JsCallTest, UncaughtThrowsAreFatalWithTheirText) {
  EXPECT_EQ(FatalOf([] { JS_ThrowTypeError("nobody listens"); }),
            "Unable to find a handler for exception TypeError: nobody listens\n\n");
  RValue s = Str("boom");
  RValue r = Undef();
  EXPECT_EQ(FatalOf([&] { F_JS_Throw(r, nullptr, nullptr, 1, &s); }),
            "Unable to find a handler for exception boom\nNO CALLSTACK\n");
  // A value with no text: no error, the exception stays pending.
  TWObjectBase* mute = Plain();
  Put(mute, "toString", Num(0), 6);
  Put(mute, "valueOf", Num(0), 6);
  RValue m = Obj(mute);
  EXPECT_EQ(FatalOf([&] { F_JS_Throw(r, nullptr, nullptr, 1, &m); }), "");
  EXPECT_TRUE(JS_Exceptions().exceptionPending);
}

TEST_F(JsCallTest, FinallyRethrowsToTheNextHandlerOut) {
  RValue dummy = Undef();
  JsFrame outer;
  JsFrameScope outerScope(&outer);
  RValue outerPositions[2] = {Num(30), Num(-1)};
  F_JS_TryHook(dummy, nullptr, nullptr, 2, outerPositions);
  {
    JsFrame inner;
    JsFrameScope innerScope(&inner);
    RValue finallyOnly[2] = {Num(-1), Num(20)};
    F_JS_TryHook(dummy, nullptr, nullptr, 2, finallyOnly);
    RValue five = Num(5);
    F_JS_Throw(dummy, nullptr, nullptr, 1, &five);
    RValue got;
    ASSERT_TRUE(JS_ResumeInHandler(&inner, &got));
    EXPECT_EQ(inner.position, 20);
    EXPECT_EQ(got.real, 5);
    EXPECT_TRUE(JS_Exceptions().exceptionPending);
    F_JS_TryUnhook(dummy, nullptr, nullptr, 0, nullptr);
    RValue finished = Undef();
    F_JS_FinishFinally(finished, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(finished.real, 5);  // a copy of the value travelling on
    EXPECT_FALSE(JS_ResumeInHandler(&inner, &got));  // this frame stops
  }
  RValue got;
  ASSERT_TRUE(JS_ResumeInHandler(&outer, &got));
  EXPECT_EQ(outer.position, 30);
  EXPECT_EQ(got.real, 5);
  F_JS_FinishCatch(dummy, nullptr, nullptr, 0, nullptr);
  // A finally entered without a throw does nothing.
  RValue untouched = Num(1);
  F_JS_FinishFinally(untouched, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(untouched.real, 1);
  F_JS_TryUnhook(dummy, nullptr, nullptr, 0, nullptr);
}

TEST_F(JsCallTest, NestedCallsArePoppedDownToTheHandlersCall) {
  RValue dummy = Undef();
  JsFrame frame;
  JsFrameScope scope(&frame);
  frame.record.stackPosition = 4;
  RValue positions[2] = {Num(10), Num(-1)};
  F_JS_TryHook(dummy, nullptr, nullptr, 2, positions);
  JsCallRecord first, second;
  JS_PushCall(&frame, &first, 7);
  JS_PushCall(&frame, &second, 9);
  RValue first1 = Str("one");
  F_JS_Throw(dummy, nullptr, nullptr, 1, &first1);
  EXPECT_EQ(frame.nestedDepth, 0);
  EXPECT_EQ(JS_Exceptions().resumeStack, 4);
  RValue got;
  ASSERT_TRUE(JS_ResumeInHandler(&frame, &got));
  EXPECT_EQ(Text(&got), "one");
  // A second throw before the catch finishes replaces the held value.
  RValue second2 = Str("two");
  F_JS_Throw(dummy, nullptr, nullptr, 1, &second2);
  ASSERT_TRUE(JS_ResumeInHandler(&frame, &got));
  EXPECT_EQ(Text(&got), "two");
  F_JS_FinishCatch(dummy, nullptr, nullptr, 0, nullptr);
}

TEST_F(JsCallTest, TryHooksWithoutAFrameDoNothing) {
  RValue dummy = Undef();
  RValue positions[2] = {Num(1), Num(2)};
  F_JS_TryHook(dummy, nullptr, nullptr, 2, positions);
  F_JS_TryUnhook(dummy, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(JS_CurrentFrame(), nullptr);
}

}  // namespace
}  // namespace kv
