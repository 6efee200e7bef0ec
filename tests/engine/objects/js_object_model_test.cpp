// The runtime's start-up and global object, function objects and
// Function.prototype, the language hooks, for-in, the Object functions and
// Object.prototype methods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/code.h"
#include "engine/core/constants.h"
#include "engine/objects/js_array.h"
#include "engine/objects/js_global.h"
#include "engine/objects/js_hooks.h"
#include "engine/objects/js_iterator.h"
#include "engine/objects/js_object_functions.h"
#include "engine/objects/js_object_prototype.h"
#include "tests/engine/objects/js_test_support.h"

namespace kv {
namespace {

void TestBuiltin(RValue& result, CInstance*, CInstance*, int argc, RValue*) {
  FreeValue(&result);
  MakeReal(&result, argc);
}

class JsModelTest : public test::JsTest {
 protected:
  void SetUp() override {
    test::JsTest::SetUp();
    RegisterBuiltin("test_builtin", TestBuiltin, 2, 0);
    Constant_AddReal("c_test_constant", 5);
    JS_ShutdownRuntime();
    global_ = AllocObjectBase(0, KIND_UNSET, false);
    JS_StartRuntime(global_);
  }
  RValue Global(const char* name) {
    RValue v;
    MakeUnset(&v);
    Object_GetValue(global_, &v, name);
    return v;
  }
  // Calls a function value's routine with self.
  RValue Invoke(const RValue& fn, TWObjectBase* self, std::vector<RValue> args = {}) {
    RValue r = Undef();
    Method_Call(self, &r, static_cast<CScriptRef*>(fn.obj), static_cast<int>(args.size()), args.data());
    return r;
  }
  RValue Method(TWObjectBase* on, const char* name) {
    RValue v;
    MakeUnset(&v);
    Object_GetValue(on, &v, name);
    return v;
  }
  std::string Thrown(const std::function<void()>& fn) {
    RValue thrown;
    if (!test::CatchIn(fn, &thrown)) return "";
    return Text(&thrown);
  }
  // The names a for-in loop over the value gives, joined by commas.
  std::string ForIn(RValue value) {
    RValue it = Undef();
    F_JS_ForInIterator(it, nullptr, nullptr, 1, &value);
    std::string names;
    if (KindOf(&it) != KIND_ITERATOR) return "<none>";
    for (;;) {
      RValue name = Undef();
      F_JS_ForInIteratorGetNext(name, nullptr, nullptr, 1, &it);
      if (KindOf(&name) == KIND_UNDEFINED) break;
      if (!names.empty()) names += ",";
      names += JS_StringText(&name);
      FreeValue(&name);
    }
    RValue ignored = Undef();
    F_JS_ForInIteratorDelete(ignored, nullptr, nullptr, 1, &it);
    return names;
  }
  TWObjectBase* global_ = nullptr;
};

TEST_F(JsModelTest, TheGlobalObjectAfterStartUp) {
  struct Case { const char* name; uint32_t flags; };
  const Case bound[] = {
      {"undefined", 0}, {"NaN", 0}, {"Infinity", 0}, {"isNaN", 6}, {"isFinite", 6}, {"parseInt", 6},
      {"parseFloat", 6}, {"decodeURI", 6}, {"decodeURIComponent", 6}, {"encodeURI", 6}, {"encodeURIComponent", 6},
      {"kv", 1}, {"global", 1}, {"Function", 0}, {"Object", 0}, {"Array", 0}, {"String", 0}, {"Boolean", 0},
      {"Error", 0}, {"EvalError", 0}, {"RangeError", 0}, {"ReferenceError", 0}, {"SyntaxError", 0},
      {"TypeError", 0}, {"URIError", 0},
  };
  for (const Case& c : bound) {
    RValue* cell = Cell(global_, c.name);
    ASSERT_NE(cell, nullptr) << c.name;
    ASSERT_NE(KindOf(cell), KIND_UNSET) << c.name;
    EXPECT_EQ(cell->flags, c.flags) << c.name;
  }
  EXPECT_EQ(global_->prototype, nullptr);
  EXPECT_EQ(Cell(global_, "global")->obj, global_);
  TWObjectBase* kvObject = Cell(global_, "kv")->obj;
  EXPECT_EQ(global_->scopeLink, kvObject);
  EXPECT_EQ(kvObject->prototype, nullptr);
  RValue* fn = Cell(kvObject, "test_builtin");
  ASSERT_NE(fn, nullptr);
  EXPECT_EQ(fn->flags, 1u);
  EXPECT_EQ(Cell(fn->obj, "length")->real, 2);
  EXPECT_EQ(Invoke(*fn, nullptr, {Num(1), Num(2), Num(3)}).real, 3);
  EXPECT_EQ(Cell(kvObject, "c_test_constant")->real, 5);
  int accessors = 0;
  for (int id = 0; id < BuiltinVariable_Count(); ++id) {
    const BuiltinVariable* v = BuiltinVariable_Get(id);
    if (v == nullptr || !IsGlobalBuiltinVariableName(v->name)) continue;
    RValue* cell = Cell(kvObject, v->name);
    ASSERT_NE(cell, nullptr) << v->name;
    EXPECT_TRUE(JS_IsAccessorProperty(cell)) << v->name;
    ++accessors;
  }
  EXPECT_GT(accessors, 0);
  // Lengths and links of the two roots.
  TWObjectBase* objectFn = Cell(global_, "Object")->obj;
  EXPECT_EQ(Cell(objectFn, "length")->real, 1);
  EXPECT_EQ(Cell(Cell(objectFn, "keys")->obj, "length")->real, 1);
  EXPECT_EQ(Cell(Cell(objectFn, "defineProperty")->obj, "length")->real, 3);
  EXPECT_EQ(Cell(Cell(global_, "Function")->obj, "length")->real, 0);
  EXPECT_EQ(Cell(JsRuntime().objectPrototype, "constructor")->flags, 6u);
  EXPECT_EQ(Cell(JsRuntime().functionPrototype, "constructor")->flags, 0u);
  EXPECT_EQ(JsRuntime().functionPrototype->prototype, JsRuntime().objectPrototype);
  EXPECT_EQ(ForIn(Obj(objectFn)), "");
  EXPECT_EQ(Thrown([&] { Invoke(Global("decodeURI"), nullptr, {Str("x")}); }), "ReferenceError: unimplemented function");
}

TEST_F(JsModelTest, GlobalFunctions) {
  struct Case { const char* fn; std::vector<RValue> args; const char* expect; };
  const Case cases[] = {
      {"parseInt", {Str("  -0x1A")}, "-26"}, {"parseInt", {Str("0x1A"), Num(16)}, "26"}, {"parseInt", {Str("0x1A"), Num(10)}, "0"},
      {"parseInt", {Str("08")}, "8"}, {"parseInt", {Str("z"), Num(36)}, "35"}, {"parseInt", {Str("12px")}, "12"},
      {"parseInt", {Str("")}, "NaN"}, {"parseInt", {Str("-")}, "NaN"}, {"parseInt", {Str("\x0B 5")}, "NaN"},
      {"parseInt", {Str("10"), Num(1)}, "NaN"}, {"parseInt", {Str("10"), Num(37)}, "NaN"}, {"parseInt", {Str("10"), Num(0)}, "10"},
      {"parseInt", {Str("10"), Undef()}, "10"}, {"parseInt", {Str("10"), Num(2.9)}, "2"},
      {"parseInt", {Str("2147483648")}, "-2147483648"}, {"parseInt", {Str("4294967296")}, "0"},
      {"parseInt", {Str("-2147483648")}, "-2147483648"}, {"parseInt", {}, "NaN"},
      {"parseFloat", {Str("3.14abc")}, "3.14"}, {"parseFloat", {Str(".5")}, "0.5"}, {"parseFloat", {Str("-.5e1")}, "-5"},
      {"parseFloat", {Str("1d2")}, "100"}, {"parseFloat", {Str("Infinity")}, "NaN"}, {"parseFloat", {Str("1e400")}, "NaN"},
      {"parseFloat", {Str("-1e400")}, "NaN"}, {"parseFloat", {Str("1e-400")}, "0"}, {"parseFloat", {Str("0x10")}, "0"},
      {"isNaN", {Str("abc")}, "true"}, {"isNaN", {Str(" 12 ")}, "false"}, {"isNaN", {Undef()}, "true"}, {"isNaN", {}, "true"},
      {"isFinite", {Null()}, "true"}, {"isFinite", {Str("Infinity")}, "false"}, {"isFinite", {}, "false"},
  };
  for (const Case& c : cases) {
    RValue r = Invoke(Global(c.fn), nullptr, c.args);
    EXPECT_EQ(Text(&r), c.expect) << c.fn << " " << (c.args.empty() ? "" : Text(&c.args[0]));
    FreeValue(&r);
  }
}

void ReturnThisAndArgs(RValue& result, CInstance* self, CInstance*, int argc, RValue* args) {
  std::string s = JS_SelfObject(self) == nullptr ? "null" : JS_SelfObject(self)->className;
  for (int i = 0; i < argc; ++i) {
    RValue t;
    MakeUnset(&t);
    JS_ToString(&t, &args[i]);
    s += std::string(",") + JS_StringText(&t);
    FreeValue(&t);
  }
  FreeValue(&result);
  MakeString(&result, s.c_str());
}

TEST_F(JsModelTest, CallApplyAndBind) {
  RValue f = Obj(Fn(ReturnThisAndArgs, 3));
  TWObjectBase* o = Plain();
  o->className = "Mine";
  TWObjectBase* list = Plain();
  Put(list, "0", Str("a"), 7);
  Put(list, "1", Str("b"), 7);
  Put(list, "2", Str("c"), 7);
  Put(list, "length", Num(2.5), 7);
  TWObjectBase* negative = Plain();
  Put(negative, "length", Num(-1), 7);
  RValue call = Method(JsRuntime().functionPrototype, "call");
  RValue apply = Method(JsRuntime().functionPrototype, "apply");
  RValue bind = Method(JsRuntime().functionPrototype, "bind");
  struct Case { const RValue* method; std::vector<RValue> args; const char* expect; };
  const Case cases[] = {
      {&call, {Obj(o), Num(1), Num(2)}, "Mine,1,2"}, {&call, {Undef()}, "Object"}, {&call, {}, "Object"},
      {&call, {Num(5)}, "Number"}, {&apply, {Obj(o), Null()}, "Mine"}, {&apply, {Obj(o), Obj(list)}, "Mine,a,b"},
      {&apply, {Obj(o), Obj(negative)}, "Mine"},
  };
  for (const Case& c : cases) {
    RValue r = Invoke(*c.method, f.obj, c.args);
    EXPECT_EQ(Text(&r), c.expect);
    FreeValue(&r);
  }
  EXPECT_EQ(Thrown([&] { Invoke(apply, f.obj, {Obj(o), Str("ab")}); }),
            "TypeError: Second argument to Function.prototype.apply is not an object");
  EXPECT_EQ(Thrown([&] { Invoke(call, Plain(), {}); }), "TypeError: Using Function.prototype.call on a non-callable object");
  EXPECT_EQ(Thrown([&] { Invoke(bind, Plain(), {}); }), "TypeError: Using Function.prototype.bind on a non-callable object");
  // bind: length, bound self, bound arguments first.
  struct Bind { std::vector<RValue> args; double length; const char* calledWithX; };
  const Bind binds[] = {
      {{Obj(o), Num(1)}, 2, "Mine,1,x"}, {{Obj(o), Num(1), Num(2), Num(3), Num(4)}, 0, "Mine,1,2,3,4,x"},
      {{}, 3, "Object,x"}, {{Null()}, 3, "Object,x"}, {{Num(5)}, 3, "Number,x"},
  };
  for (const Bind& b : binds) {
    RValue bound = Invoke(bind, f.obj, b.args);
    ASSERT_EQ(KindOf(&bound), KIND_OBJECT);
    EXPECT_EQ(Cell(bound.obj, "length")->real, b.length);
    RValue r = Invoke(bound, Plain(), {Str("x")});
    EXPECT_EQ(Text(&r), b.calledWithX);
    FreeValue(&r);
    RValue caller;
    MakeUnset(&caller);
    EXPECT_EQ(Thrown([&] { Object_GetValue(bound.obj, &caller, "caller"); }), "TypeError: NoMessage");
  }
  // toString: a native method shows an address; Function.prototype refuses.
  RValue text = Invoke(Method(JsRuntime().functionPrototype, "toString"), apply.obj);
  EXPECT_EQ(Text(&text).rfind("function ", 0), 0u);
  EXPECT_EQ(Text(&text).substr(Text(&text).size() - 5), "() {}");
  FreeValue(&text);
  EXPECT_EQ(Thrown([&] { Invoke(Method(JsRuntime().functionPrototype, "toString"), JsRuntime().functionPrototype); }),
            "TypeError: NoMessage");
}

CCode* g_scriptCode = nullptr;
bool Lookup(int index, JsScriptInfo* out) {
  if (index != 4) return false;
  out->script = reinterpret_cast<CScript*>(g_scriptCode);  // never dereferenced by the runtime
  out->code = g_scriptCode;
  out->name = "scr_four";
  return true;
}

TEST_F(JsModelTest, ScriptFunctionsAndConstruction) {
  CCode code(-1, 0);
  code.argCount = 2;
  code.name = "scr_four";
  g_scriptCode = &code;
  JS_SetScriptLookup(Lookup);
  RValue r = Undef();
  RValue id = Num(100004);
  F_JS_ScriptRef(r, nullptr, nullptr, 1, &id);
  ASSERT_EQ(KindOf(&r), KIND_OBJECT);
  EXPECT_EQ(Cell(r.obj, "length")->real, 2);
  RValue t = Undef();
  F_JS_TypeOf(t, nullptr, nullptr, 1, &r);
  EXPECT_EQ(Text(&t), "function");
  RValue s = Invoke(Method(JsRuntime().functionPrototype, "toString"), r.obj);
  EXPECT_EQ(Text(&s), "function scr_four() {}");
  FreeValue(&s);
  RValue none = Undef();
  RValue badId = Num(100009);
  F_JS_ScriptRef(none, nullptr, nullptr, 1, &badId);
  EXPECT_EQ(KindOf(&none), KIND_UNDEFINED);
  // new: the object's prototype is the function's prototype slot.
  RValue args[1] = {r};
  RValue made = Undef();
  F_JS_New(made, nullptr, nullptr, 1, args);
  ASSERT_EQ(KindOf(&made), KIND_OBJECT);
  const RValue* protoSlot = JS_FindInternalSlot(r.obj, 0);
  EXPECT_EQ(made.obj->prototype, protoSlot->obj);
  EXPECT_STREQ(protoSlot->obj->className, "FunctionPrototype");
  RValue yes = Undef();
  RValue instanceArgs[2] = {r, made};
  F_JS_InstanceOf(yes, nullptr, nullptr, 2, instanceArgs);
  EXPECT_EQ(yes.real, 1.0);
  // A prototype slot holding a number: no prototype, and instanceof throws.
  MakeReal(JS_InternalSlot(r.obj, 0), 3);
  F_JS_New(made, nullptr, nullptr, 1, args);
  EXPECT_EQ(made.obj->prototype, nullptr);
  EXPECT_EQ(Thrown([&] { F_JS_InstanceOf(yes, nullptr, nullptr, 2, instanceArgs); }),
            "TypeError: Left-hand side of instanceof is not an object");
  // new on the wrong things.
  struct NewCase { RValue target; const char* error; };
  const NewCase news[] = {
      {Num(5), "TypeError: Trying to construct something which isn't an object"},
      {Obj(Plain()), "TypeError: Trying to construct something that isn't a function"},
      {Obj(JsRuntime().functionPrototype), "TypeError: Trying to construct something that does not have a constructor"},
  };
  for (const NewCase& n : news) {
    RValue a[1] = {n.target};
    RValue out = Undef();
    EXPECT_EQ(Thrown([&] { F_JS_New(out, nullptr, nullptr, 1, a); }), n.error);
  }
  RValue unset[1];
  MakeUnset(&unset[0]);
  RValue out = Undef();
  EXPECT_EQ(Thrown([&] { F_JS_New(out, nullptr, nullptr, 1, unset); }),
            "ReferenceError: Trying to find a constructor which does not exist");
  // new Object(), new Boolean(true), Function() and Array via @@new@@.
  RValue objectCtor[2] = {Global("Object"), Num(5)};
  F_JS_New(out, nullptr, nullptr, 2, objectCtor);
  EXPECT_STREQ(out.obj->className, "Number");
  RValue booleanCtor[2] = {Global("Boolean"), Bool(true)};
  F_JS_New(out, nullptr, nullptr, 2, booleanCtor);
  EXPECT_EQ(Text(&out), "true");
  RValue five = Num(5);
  RValue numberCtor = Global("Object");
  RValue notInstance[2] = {numberCtor, five};
  F_JS_InstanceOf(yes, nullptr, nullptr, 2, notInstance);
  EXPECT_EQ(yes.real, 0.0);
  RValue f = Undef();
  RValue functionCtor = Global("Function");
  F_JS_New(f, nullptr, nullptr, 1, &functionCtor);
  EXPECT_EQ(KindOf(&f), KIND_UNDEFINED);
}

TEST_F(JsModelTest, ForInOrderShadowingAndDeletion) {
  TWObjectBase* proto = Plain();
  Put(proto, "p1", Num(1), 7);
  Put(proto, "hidden", Num(1), 7);
  Put(proto, "same", Num(9), 7);
  Put(proto, "quiet", Num(1), 6);
  TWObjectBase* o = Plain();
  o->prototype = proto;
  Put(o, "a", Num(1), 7);
  Put(o, "hidden", Num(2), 6);  // non-enumerable own, different value: hides the prototype's
  Put(o, "same", Num(9), 7);    // same value at both levels: listed twice
  Put(o, "gone", Num(1), 7);
  RValue out = Undef();
  Object_DefaultDelete(o, &out, "gone", false);
  // Own names in map order, then the prototype's.
  std::vector<std::string> own, inherited;
  PropertyIterator it;
  it.Init(o, 1);
  RValue name = Undef();
  while (it.Next(&name)) own.emplace_back(JS_StringText(&name));
  it.Init(proto, 1);
  while (it.Next(&name)) {
    const std::string n = JS_StringText(&name);
    if (n != "hidden") inherited.push_back(n);
  }
  FreeValue(&name);
  std::string expected;
  for (const std::string& n : own) expected += (expected.empty() ? "" : ",") + n;
  for (const std::string& n : inherited) expected += "," + n;
  EXPECT_EQ(ForIn(Obj(o)), expected);
  EXPECT_EQ(expected.find("gone"), std::string::npos);
  EXPECT_EQ(expected.find("quiet"), std::string::npos);
  // Arrays list their element indexes, not "length"; error objects nothing.
  RValue arr = Undef();
  RValue three[3] = {Num(1), Num(2), Num(3)};
  Array_NewFromArguments(arr, nullptr, nullptr, 3, three);
  EXPECT_EQ(ForIn(arr), "0,1,2");
  RValue err = Undef();
  RValue msg = Str("m");
  JS_ErrorConstructRoutine(JS_TYPE_ERROR)(err, nullptr, nullptr, 1, &msg);
  EXPECT_EQ(ForIn(err), "");
  // Arguments objects: the elements only.
  RValue argsObj;
  CreateArgumentsObject(&argsObj, Fn(TestBuiltin), 2, three, false);
  EXPECT_EQ(ForIn(argsObj), "0,1");
  // Over undefined and null no loop runs; GetNext of undefined is an error.
  EXPECT_EQ(ForIn(Undef()), "<none>");
  EXPECT_EQ(ForIn(Null()), "<none>");
  RValue undef = Undef();
  RValue r = Undef();
  F_JS_ForInIteratorDelete(r, nullptr, nullptr, 1, &undef);
  EXPECT_EQ(FatalOf([&] { F_JS_ForInIteratorGetNext(r, nullptr, nullptr, 1, &undef); }),
            "For-in loop stack inbalance - expecting the iterator to be on top of the stack at this point");
  // Over a number: a Number wrapper's properties (none enumerable).
  EXPECT_EQ(ForIn(Num(5)), "");
  // Debugger's walk: internal and non-enumerable names, never unset ones.
  it.Init(err.obj, 0);
  it.includeInternal = false;
  std::vector<std::string> all;
  while (it.Next(&name)) all.emplace_back(JS_StringText(&name));
  FreeValue(&name);
  EXPECT_EQ(all.size(), 3u);  // message, name, callstack
}

TEST_F(JsModelTest, LanguageHooks) {
  RValue arr;
  MakeUndefined(&arr);
  arr.kind = KIND_ARRAY;
  RValue acc = Obj(JS_NewAccessorObject());
  RValue unset;
  MakeUnset(&unset);
  struct Case { RValue v; const char* type; };
  const Case types[] = {
      {I64(1), "number"}, {I32(1), "number"}, {Num(1), "number"}, {Str("s"), "string"}, {Bool(true), "boolean"},
      {Null(), "object"}, {Obj(Fn(TestBuiltin)), "function"}, {acc, "object"}, {arr, "[[unknown]]"},
      {unset, "undefined"}, {Undef(), "undefined"}, {Obj(nullptr), "object"},
  };
  for (const Case& c : types) {
    RValue v = c.v;
    RValue r = Undef();
    F_JS_TypeOf(r, nullptr, nullptr, 1, &v);
    EXPECT_EQ(Text(&r), c.type);
    FreeValue(&r);
  }
  RValue pairs[4] = {Str("x"), Num(1), Str("x"), Num(2)};
  RValue o = Undef();
  F_JS_NewObject(o, nullptr, nullptr, 4, pairs);
  EXPECT_EQ(Cell(o.obj, "x")->real, 2);
  EXPECT_EQ(Cell(o.obj, "x")->flags, 7u);
  EXPECT_EQ(o.obj->prototype, JsRuntime().objectPrototype);
  RValue items[3] = {Str("s"), Num(2), Num(3)};
  RValue q = Undef();
  F_JS_NewQVSArray(q, nullptr, nullptr, 3, items);
  EXPECT_EQ(ArrayRowLength(&q, 0), 3);
  FreeValue(&q);
  RValue getterOnly[2] = {Undef(), Obj(Fn(TestBuiltin))};
  RValue p = Undef();
  F_JS_NewProperty(p, nullptr, nullptr, 2, getterOnly);
  TWObjectBase* holder = Plain();
  Put(holder, "g", p, 7);
  RValue got;
  MakeUnset(&got);
  Object_GetValue(holder, &got, "g");
  EXPECT_EQ(got.real, 0);  // the getter ran (with no arguments)
  RValue w = Num(4);
  Object_Put(holder, &w, "g", false);
  EXPECT_TRUE(JS_IsAccessorProperty(Cell(holder, "g")));
  // Scope hooks.
  RValue r = Undef();
  F_JS_This(r, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(KindOf(&r), KIND_OBJECT);
  EXPECT_EQ(r.obj, nullptr);
  F_JS_GlobalScope(r, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(r.obj, global_);
  F_JS_Null(r, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(KindOf(&r), KIND_NULL);
  // delete empties its argument.
  RValue victim = Str("bye");
  RValue keep;
  CopyValue(&keep, &victim);  // the fixture's own reference stays
  F_JS_Delete(r, nullptr, nullptr, 1, &victim);
  EXPECT_EQ(KindOf(&victim), KIND_UNDEFINED);
  EXPECT_EQ(keep.str->refCount, 1);
  // The failure helpers raise their text literally.
  RValue percent = Str("100%");
  EXPECT_EQ(FatalOf([&] { F_JS_Fail(r, nullptr, nullptr, 1, &percent); }), "100%");
  // instanceof errors.
  RValue lhsUnset[2] = {Obj(Fn(TestBuiltin)), unset};
  EXPECT_EQ(Thrown([&] { F_JS_InstanceOf(r, nullptr, nullptr, 2, lhsUnset); }), "ReferenceError: lhs of instanceof does not exist");
  RValue notObject[2] = {Num(1), Num(1)};
  EXPECT_EQ(Thrown([&] { F_JS_InstanceOf(r, nullptr, nullptr, 2, notObject); }),
            "TypeError: Trying to look for instances of something which isn't an object");
  RValue plain[2] = {Obj(Plain()), Num(1)};
  EXPECT_EQ(Thrown([&] { F_JS_InstanceOf(r, nullptr, nullptr, 2, plain); }),
            "TypeError: Trying to find instances of something which isn't a function (2)");
  // Registration: the hooks in order, flag 1.
  Builtin_FreeTable();
  JS_RegisterLanguageHooks();
  EXPECT_EQ(Builtin_Count(), 26);
  EXPECT_STREQ(Builtin_Entry(0)->name, "$PRINT");
  EXPECT_STREQ(Builtin_Entry(25)->name, "@@ForInIteratorDelete@@");
  EXPECT_EQ(Builtin_Entry(8)->argc, 2);
  EXPECT_EQ(Builtin_Entry(8)->flag, 1);
}

TEST_F(JsModelTest, ObjectFunctions) {
  auto call = [&](BuiltinRoutine f, std::vector<RValue> args) {
    RValue r = Undef();
    f(r, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    return r;
  };
  // Object() and new Object().
  for (std::vector<RValue> args : {std::vector<RValue>{}, {Undef()}, {Null()}}) {
    RValue r = call(Object_Call, args);
    EXPECT_EQ(r.obj->prototype, JsRuntime().objectPrototype);
  }
  TWObjectBase* o = Plain();
  EXPECT_EQ(call(Object_Call, {Obj(o)}).obj, o);
  EXPECT_STREQ(call(Object_Construct, {Num(5)}).obj->className, "Number");
  RValue engineArray;
  MakeUndefined(&engineArray);
  engineArray.kind = KIND_ARRAY;
  EXPECT_STREQ(call(Object_Construct, {engineArray}).obj->className, "Object");
  EXPECT_EQ(call(Object_getPrototypeOf, {Obj(JsRuntime().objectPrototype)}).kind, KIND_NULL);
  EXPECT_EQ(Thrown([&] { call(Object_getPrototypeOf, {Num(5)}); }), "TypeError: NoMessage");
  // keys and getOwnPropertyNames.
  Put(o, "a", Num(1), 7);
  Put(o, "b", Num(2), 7);
  Put(o, "c", Num(3), 6);
  Put(o, "[[PrimitiveValue]]", Num(3), 7);
  EXPECT_EQ(Array_Store(call(Object_keys, {Obj(o)}).obj)->slotCount, 2);
  EXPECT_EQ(Array_Store(call(Object_getOwnPropertyNames, {Obj(o)}).obj)->slotCount, 3);
  EXPECT_EQ(Array_Store(call(Object_keys, {Obj(AllocObjectBase(0, KIND_UNSET, false))}).obj)->slotCount, 0);
  // defineProperty with an empty descriptor.
  TWObjectBase* d = Plain();
  call(Object_defineProperty, {Obj(d), Str("x"), Obj(Plain())});
  EXPECT_EQ(Cell(d, "x")->flags, 0u);
  EXPECT_EQ(KindOf(Cell(d, "x")), KIND_UNDEFINED);
  EXPECT_EQ(Thrown([&] { call(Object_defineProperty, {Num(5), Str("x"), Obj(Plain())}); }), "TypeError: NoMessage");
  // defineProperties converts every descriptor before defining any.
  TWObjectBase* props = Plain();
  TWObjectBase* good = Plain();
  Put(good, "value", Num(1), 7);
  TWObjectBase* bad = Plain();
  Put(bad, "get", Num(5), 7);
  Put(props, "ok", Obj(good), 7);
  Put(props, "broken", Obj(bad), 7);
  TWObjectBase* target = Plain();
  EXPECT_EQ(Thrown([&] { call(Object_defineProperties, {Obj(target), Obj(props)}); }), "TypeError: NoMessage");
  EXPECT_EQ(Cell(target, "ok"), nullptr);
  // create.
  EXPECT_EQ(call(Object_create, {Null()}).obj->prototype, nullptr);
  TWObjectBase* p = Plain();
  EXPECT_EQ(Thrown([&] { call(Object_create, {Obj(p), Undef()}); }), "TypeError: NoMessage");
  TWObjectBase* withX = Plain();
  Put(withX, "x", Obj(good), 7);
  RValue created = call(Object_create, {Obj(p), Obj(withX)});
  EXPECT_EQ(created.obj->prototype, p);
  EXPECT_EQ(Cell(created.obj, "x")->real, 1);
  EXPECT_EQ(Cell(p, "x"), nullptr);
  // getOwnPropertyDescriptor of an own undefined gives undefined.
  Put(o, "u", Undef(), 7);
  EXPECT_EQ(call(Object_getOwnPropertyDescriptor, {Obj(o), Str("u")}).kind, KIND_UNDEFINED);
  EXPECT_EQ(Text(Cell(call(Object_getOwnPropertyDescriptor, {Obj(o), Str("a")}).obj, "value")), "1");
  // seal, freeze and their tests.
  TWObjectBase* s = Plain();
  Put(s, "hiddenConfigurable", Num(1), 6);
  call(Object_preventExtensions, {Obj(s)});
  EXPECT_EQ(call(Object_isSealed, {Obj(s)}).real, 1.0);
  EXPECT_EQ(call(Object_isFrozen, {Obj(s)}).real, 1.0);
  TWObjectBase* f = Plain();
  Put(f, "n", Num(1), 7);
  Put(f, "t", Str("t"), 7);
  EXPECT_EQ(call(Object_isExtensible, {Obj(f)}).real, 1.0);
  call(Object_seal, {Obj(f)});
  EXPECT_EQ(call(Object_isSealed, {Obj(f)}).real, 1.0);
  EXPECT_EQ(call(Object_isFrozen, {Obj(f)}).real, 0.0);
  call(Object_freeze, {Obj(f)});
  EXPECT_EQ(call(Object_isFrozen, {Obj(f)}).real, 1.0);
  EXPECT_EQ(Thrown([&] { call(Object_freeze, {Obj(f)}); }), "");  // numbers and strings freeze again
  TWObjectBase* nan = Plain();
  Put(nan, "n", Num(std::nan("")), 7);
  call(Object_freeze, {Obj(nan)});
  EXPECT_EQ(Thrown([&] { call(Object_freeze, {Obj(nan)}); }), "TypeError: NoMessage");
}

TEST_F(JsModelTest, ObjectPrototypeMethods) {
  TWObjectBase* proto = Plain();
  Put(proto, "inherited", Num(1), 7);
  TWObjectBase* o = Plain();
  o->prototype = proto;
  Put(o, "x", Undef(), 7);
  Put(o, "e", Num(1), 7);
  Put(o, "n", Num(1), 6);
  auto call = [&](BuiltinRoutine f, TWObjectBase* self, std::vector<RValue> args) {
    RValue r = Undef();
    f(r, JS_AsSelf(self), nullptr, static_cast<int>(args.size()), args.data());
    return r;
  };
  struct Case { BuiltinRoutine f; TWObjectBase* self; std::vector<RValue> args; const char* expect; uint32_t kind; };
  RValue argsObj;
  CreateArgumentsObject(&argsObj, Fn(TestBuiltin), 0, nullptr, false);
  TWObjectBase* unrelated = Plain();
  const Case cases[] = {
      {ObjectPrototype_toString, o, {}, "[object Object]", KIND_STRING},
      {ObjectPrototype_toString, JsRuntime().objectPrototype, {}, "[object [[Object]]]", KIND_STRING},
      {ObjectPrototype_toString, argsObj.obj, {}, "[object Arguments]", KIND_STRING},
      {ObjectPrototype_hasOwnProperty, o, {Str("x")}, "true", KIND_BOOL},
      {ObjectPrototype_hasOwnProperty, o, {Str("inherited")}, "false", KIND_BOOL},
      {ObjectPrototype_hasOwnProperty, o, {}, "false", KIND_BOOL},
      {ObjectPrototype_propertyIsEnumerable, o, {Str("x")}, "0", KIND_NUMBER},
      {ObjectPrototype_propertyIsEnumerable, o, {Str("e")}, "1", KIND_NUMBER},
      {ObjectPrototype_propertyIsEnumerable, o, {Str("n")}, "0", KIND_NUMBER},
      {ObjectPrototype_isPrototypeOf, proto, {Obj(o)}, "true", KIND_BOOL},
      {ObjectPrototype_isPrototypeOf, o, {Obj(o)}, "false", KIND_BOOL},
      {ObjectPrototype_isPrototypeOf, JsRuntime().objectPrototype, {Obj(unrelated)}, "true", KIND_BOOL},
      {ObjectPrototype_isPrototypeOf, o, {Obj(unrelated)}, "false", KIND_BOOL},
      {ObjectPrototype_isPrototypeOf, o, {Num(5)}, "0", KIND_NUMBER},
      {ObjectPrototype_toLocaleString, o, {}, "[object Object]", KIND_STRING},
  };
  for (const Case& c : cases) {
    RValue r = call(c.f, c.self, c.args);
    EXPECT_EQ(Text(&r), c.expect);
    EXPECT_EQ(KindOf(&r), c.kind) << c.expect;
    FreeValue(&r);
  }
  EXPECT_EQ(call(ObjectPrototype_valueOf, o, {}).obj, o);
  // toLocaleString with toString an accessor, or none callable: TypeError.
  TWObjectBase* odd = Plain();
  odd->prototype = nullptr;
  PutAccessor(odd, "toString", Fn(TestBuiltin), nullptr, 6);
  EXPECT_EQ(Thrown([&] { call(ObjectPrototype_toLocaleString, odd, {}); }), "TypeError: NoMessage");
}

}  // namespace
}  // namespace kv
