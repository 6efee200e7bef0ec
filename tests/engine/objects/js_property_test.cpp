// Property lookup along prototype chains, definitions, writes, deletion and
// descriptors of the script-object runtime.
#include <gtest/gtest.h>

#include "engine/objects/js_equality.h"
#include "engine/objects/js_error.h"
#include "tests/engine/objects/js_test_support.h"

namespace kv {
namespace {

class JsPropertyTest : public test::JsTest {};

// Getter routine: the text of this's "tag" property.
void TagGetter(RValue& result, CInstance* self, CInstance*, int, RValue*) {
  RValue tag;
  MakeUnset(&tag);
  Object_GetValue(JS_SelfObject(self), &tag, "tag");
  FreeValue(&result);
  CopyValue(&result, &tag);
}

RValue g_setterSeen;
TWObjectBase* g_setterThis = nullptr;
void RecordSetter(RValue& result, CInstance* self, CInstance*, int argc, RValue* args) {
  g_setterThis = JS_SelfObject(self);
  g_setterSeen = argc > 0 ? args[0] : RValue{};
}

TEST_F(JsPropertyTest, LookupThroughAThreeLevelChain) {
  TWObjectBase* grand = Plain();
  TWObjectBase* parent = Plain();
  TWObjectBase* child = Plain();
  parent->prototype = grand;
  child->prototype = parent;
  Put(grand, "g", Num(1), 7);
  Put(grand, "shadowed", Num(10), 7);
  Put(parent, "p", Num(2), 7);
  Put(parent, "shadowed", Num(20), 7);
  Put(child, "c", Num(3), 7);
  Put(child, "u", Undef(), 7);
  PutAccessor(grand, "who", Fn(TagGetter), nullptr, 3);
  Put(child, "tag", Str("child"), 7);
  Put(grand, "tag", Str("grand"), 7);

  struct Case { const char* name; uint32_t ownKind; uint32_t getKind; double number; const char* text; };
  const Case cases[] = {
      {"c", KIND_NUMBER, KIND_NUMBER, 3, nullptr},
      {"p", KIND_UNSET, KIND_NUMBER, 2, nullptr},
      {"g", KIND_UNSET, KIND_NUMBER, 1, nullptr},
      {"shadowed", KIND_UNSET, KIND_NUMBER, 20, nullptr},  // the nearest wins
      {"u", KIND_UNDEFINED, KIND_UNDEFINED, 0, nullptr},   // present, holding undefined
      {"absent", KIND_UNSET, KIND_UNSET, 0, nullptr},
      {"who", KIND_UNSET, KIND_STRING, 0, "child"},        // getter runs with the start object as this
  };
  for (const Case& c : cases) {
    RValue own;
    Object_GetOwnProperty(child, &own, c.name);
    EXPECT_EQ(KindOf(&own), c.ownKind) << c.name;
    RValue got;
    MakeUnset(&got);
    Object_GetValue(child, &got, c.name);
    ASSERT_EQ(KindOf(&got), c.getKind) << c.name;
    if (c.getKind == KIND_NUMBER) { EXPECT_EQ(got.real, c.number) << c.name; }
    if (c.text != nullptr) { EXPECT_EQ(Text(&got), c.text) << c.name; }
    FreeValue(&got);
  }
}

TEST_F(JsPropertyTest, HooksComeFromTheNearestPrototypeAndSeeTheObjectItself) {
  TWObjectBase* proto = Plain();
  TWObjectBase* bare = AllocObjectBase(0, KIND_UNSET, false);  // no hooks of its own
  bare->prototype = proto;
  Put(proto, "x", Num(1), 7);
  RValue v = Num(5);
  v.flags = 7;
  EXPECT_EQ(Object_DefineOwnProperty(bare, "y", &v, false), 1);
  RValue own;
  Object_GetOwnProperty(bare, &own, "y");  // proto's hook, called on bare
  EXPECT_EQ(KindOf(&own), KIND_NUMBER);
  Object_GetOwnProperty(bare, &own, "x");
  EXPECT_EQ(KindOf(&own), KIND_UNSET);
  TWObjectBase* orphan = AllocObjectBase(0, KIND_UNSET, false);
  Object_GetOwnProperty(orphan, &own, "y");
  EXPECT_EQ(KindOf(&own), KIND_UNSET);
}

TEST_F(JsPropertyTest, GetterAndSetterSlots) {
  TWObjectBase* o = Plain();
  PutAccessor(o, "setOnly", nullptr, Fn(RecordSetter), 3);
  TWObjectBase* acc = JS_NewAccessorObject();
  RValue* g = JS_InternalSlot(acc, 0);  // "get" given as undefined
  g->obj = nullptr; g->flags = 0; g->kind = KIND_ACCESSOR;
  RValue d = Obj(acc);
  d.flags = 3;
  Object_DefineOwnProperty(o, "undefinedGetter", &d, false);
  for (const char* name : {"setOnly", "undefinedGetter"}) {
    RValue got;
    MakeUnset(&got);
    Object_GetValue(o, &got, name);
    EXPECT_EQ(KindOf(&got), KIND_UNDEFINED) << name;
  }
  // A setter on a prototype runs with the writing object as this.
  TWObjectBase* child = Plain();
  child->prototype = o;
  RValue seven = Num(7);
  Object_Put(child, &seven, "setOnly", false);
  EXPECT_EQ(g_setterThis, child);
  EXPECT_EQ(g_setterSeen.real, 7);
  RValue own;
  Object_GetOwnProperty(child, &own, "setOnly");
  EXPECT_EQ(KindOf(&own), KIND_UNSET);  // no own property made
}

TEST_F(JsPropertyTest, CanPutAndPutFollowTheAttributeRules) {
  TWObjectBase* proto = Plain();
  TWObjectBase* o = Plain();
  o->prototype = proto;
  Put(o, "ro", Num(1), FLAG_ENUMERABLE);
  Put(o, "rw", Num(1), 7);
  Put(o, "u", Undef(), FLAG_ENUMERABLE);  // undefined counts as absent for [[CanPut]]
  Put(proto, "inheritedRo", Num(1), 0);
  PutAccessor(proto, "inheritedGetter", Fn(TagGetter), nullptr, 3);
  struct Case { const char* name; bool extensible; bool canPut; };
  const Case cases[] = {
      // An own undefined is found again by the inherited look-up, so the
      // extensible flag decides.
      {"ro", true, false}, {"rw", true, true}, {"u", true, true}, {"new", true, true}, {"new", false, false},
      {"inheritedRo", true, false}, {"inheritedGetter", true, true}, {"inheritedGetter", false, false},
  };
  for (const Case& c : cases) {
    if (c.extensible) o->flags |= OBJECT_EXTENSIBLE; else o->flags &= ~OBJECT_EXTENSIBLE;
    EXPECT_EQ(Object_CanPut(o, c.name), c.canPut) << c.name << " extensible " << c.extensible;
  }
  o->flags |= OBJECT_EXTENSIBLE;
  // Silent refusal with throw off; the value stays.
  RValue two = Num(2);
  Object_Put(o, &two, "ro", false);
  EXPECT_EQ(Cell(o, "ro")->real, 1);
  // With throw on: TypeError "NoMessage", caught by a handler.
  RValue thrown;
  ASSERT_TRUE(test::CatchIn([&] { Object_Put(o, &two, "ro", true); }, &thrown));
  RValue message;
  MakeUnset(&message);
  Object_GetValue(thrown.obj, &message, "message");
  EXPECT_EQ(Text(&message), "NoMessage");
  RValue name;
  MakeUnset(&name);
  Object_GetValue(thrown.obj, &name, "name");
  EXPECT_EQ(Text(&name), "TypeError");
  EXPECT_EQ(Cell(o, "ro")->real, 1);
  // A writable property keeps its flags; a new one gets flags 7.
  Put(o, "keep", Num(1), FLAG_WRITABLE);
  Object_Put(o, &two, "keep", false);
  EXPECT_EQ(Cell(o, "keep")->flags, FLAG_WRITABLE);
  EXPECT_EQ(Cell(o, "keep")->real, 2);
  Object_Put(o, &two, "fresh", false);
  EXPECT_EQ(Cell(o, "fresh")->flags, 7u);
}

TEST_F(JsPropertyTest, DefineOwnPropertyTable) {
  struct Case {
    const char* what;
    RValue existing;
    uint32_t existingFlags;  // 0xFF: absent
    RValue desc;
    uint32_t descFlags;
    int expect;              // with throw off
    uint32_t flagsAfter;
    double valueAfter;       // NaN: undefined after
  };
  const double U = std::nan("");
  const Case cases[] = {
      {"new on extensible", Num(0), 0xFF, Num(4), 5, 1, 5, 4},
      {"same value and flags", Num(3), 0, Num(3), 0, 1, 0, 3},
      {"non-configurable made configurable", Num(3), 1, Num(3), 3, 0, 1, 3},
      {"non-configurable made enumerable", Num(3), 0, Num(3), 1, 0, 0, 3},
      {"non-configurable loses enumerable", Num(3), 5, Num(3), 4, 1, 4, 3},
      {"non-writable new value", Num(3), 0, Num(4), 0, 0, 0, 3},
      {"non-writable made writable", Num(3), 0, Num(3), 4, 0, 0, 3},
      {"configurable redefined by enumerable only", Num(5), 7, Undef(), 1, 1, 1, U},
      {"NaN is never the same value", Num(U), 0, Num(U), 0, 0, 0, U},
  };
  for (const Case& c : cases) {
    TWObjectBase* o = Plain();
    if (c.existingFlags != 0xFF) Put(o, "x", c.existing, c.existingFlags);
    RValue d = c.desc;
    d.flags = c.descFlags;
    EXPECT_EQ(Object_DefineOwnProperty(o, "x", &d, false), c.expect) << c.what;
    RValue d2 = c.desc;
    d2.flags = c.descFlags;
    if (c.expect == 0) { EXPECT_EQ(Object_DefineOwnProperty(o, "x", &d2, true), 2) << c.what; }
    RValue* cell = Cell(o, "x");
    ASSERT_NE(cell, nullptr) << c.what;
    EXPECT_EQ(cell->flags, c.flagsAfter) << c.what;
    if (std::isnan(c.valueAfter)) {
      EXPECT_TRUE(KindOf(cell) == KIND_UNDEFINED || std::isnan(cell->real)) << c.what;
    } else {
      EXPECT_EQ(cell->real, c.valueAfter) << c.what;
    }
  }
  // Non-extensible: absent and undefined-holding names are rejected.
  TWObjectBase* o = Plain();
  Put(o, "u", Undef(), 7);
  o->flags &= ~OBJECT_EXTENSIBLE;
  RValue one = Num(1);
  one.flags = 7;
  EXPECT_EQ(Object_DefineOwnProperty(o, "absent", &one, false), 0);
  EXPECT_EQ(Object_DefineOwnProperty(o, "u", &one, false), 0);
}

TEST_F(JsPropertyTest, DataAndAccessorConversionsAndTheDoubleAccessorError) {
  TWObjectBase* o = Plain();
  Put(o, "x", Num(1), FLAG_CONFIGURABLE);  // configurable, not enumerable
  TWObjectBase* acc = JS_NewAccessorObject();
  RValue d = Obj(acc);
  d.flags = FLAG_ENUMERABLE | FLAG_CONFIGURABLE;
  EXPECT_EQ(Object_DefineOwnProperty(o, "x", &d, false), 1);
  EXPECT_EQ(Cell(o, "x")->flags, static_cast<uint32_t>(FLAG_CONFIGURABLE));  // enumerable only when both had it
  TWObjectBase* acc2 = JS_NewAccessorObject();
  RValue d2 = Obj(acc2);
  d2.flags = FLAG_CONFIGURABLE;
  EXPECT_EQ(FatalOf([&] { Object_DefineOwnProperty(o, "x", &d2, false); }), "these are both accessors i guess??");
  ErrorCatchFlag() = true;  // the error-suppressing mode: the write goes on
  EXPECT_EQ(Object_DefineOwnProperty(o, "x", &d2, false), 1);
  EXPECT_EQ(Cell(o, "x")->obj, acc2);
  ErrorCatchFlag() = false;
  // Non-configurable data cannot become an accessor.
  Put(o, "fixed", Num(1), 0);
  EXPECT_EQ(Object_DefineOwnProperty(o, "fixed", &d, false), 0);
}

TEST_F(JsPropertyTest, DeleteTable) {
  TWObjectBase* o = Plain();
  Put(o, "conf", Str("gone"), 7);
  Put(o, "fixed", Num(1), FLAG_WRITABLE | FLAG_ENUMERABLE);
  struct Case { const char* name; bool strict; bool result; bool throws; bool presentAfter; };
  const Case cases[] = {
      {"absent", false, true, false, false},
      {"conf", false, true, false, false},
      {"fixed", false, false, false, true},
      {"fixed", true, false, true, true},
  };
  for (const Case& c : cases) {
    RValue out;
    MakeUndefined(&out);
    RValue thrown;
    const bool caught = test::CatchIn([&] { Object_DefaultDelete(o, &out, c.name, c.strict); }, &thrown);
    EXPECT_EQ(caught, c.throws) << c.name;
    if (caught) {
      RValue m;
      MakeUnset(&m);
      Object_GetValue(thrown.obj, &m, "message");
      EXPECT_EQ(Text(&m), "Trying to delete a non-configurable variable in a strict mode script.");
    }
    EXPECT_EQ(KindOf(&out), KIND_BOOL);
    EXPECT_EQ(out.real != 0, c.result) << c.name;
    EXPECT_EQ(o->HasProperty(c.name), c.presentAfter) << c.name;
  }
  // A deleted name is redefined in the same entry.
  RValue v = Num(9);
  v.flags = 7;
  const int key = Variable_FindSlotByName(o, "conf");
  Object_DefineOwnProperty(o, "conf", &v, false);
  EXPECT_EQ(Variable_FindSlotByName(o, "conf"), key);
  EXPECT_EQ(Cell(o, "conf")->real, 9);
}

// An Array-class object with `n` elements 0..n-1 (the element store in
// internal slot 1).
TWObjectBase* MakeArrayLike(TWObjectBase* o, const char* className, int n) {
  o->className = className;
  TWObjectBase* store = AllocObjectBase(n, KIND_UNDEFINED, true);
  for (int i = 0; i < n; ++i) {
    MakeReal(&store->slots[i], i * 10);
    store->slots[i].flags = 7;
  }
  MakeObject(JS_InternalSlot(o, 1), store);
  return store;
}

TEST_F(JsPropertyTest, ArrayAndArgumentsLookupAndDelete) {
  TWObjectBase* a = Plain();
  a->ownPropertyHook = Array_GetOwnProperty;
  MakeArrayLike(a, "Array", 5);
  Put(a, "1.5", Num(-1), 7);
  struct Case { const char* name; uint32_t kind; double value; };
  const Case cases[] = {
      {"3", KIND_NUMBER, 30}, {"003", KIND_NUMBER, 30}, {"", KIND_NUMBER, 0}, {"7", KIND_UNDEFINED, 0},
      {"99999999999", KIND_UNDEFINED, 0}, {"1.5", KIND_NUMBER, -1}, {"-1", KIND_UNSET, 0}, {"x", KIND_UNSET, 0},
  };
  for (const Case& c : cases) {
    RValue out;
    MakeUnset(&out);
    Object_GetOwnProperty(a, &out, c.name);
    EXPECT_EQ(KindOf(&out), c.kind) << c.name;
    if (c.kind == KIND_NUMBER) { EXPECT_EQ(out.real, c.value) << c.name; }
  }
  RValue target = Obj(a);
  struct KeyCase { RValue key; uint32_t kind; double value; };
  const KeyCase keys[] = {
      {Undef(), KIND_UNDEFINED, 0}, {Num(2.9), KIND_NUMBER, 20}, {Num(-1), KIND_UNDEFINED, 0},
      {Str("2"), KIND_NUMBER, 20}, {Str("length"), KIND_NUMBER, 0},
  };
  for (const KeyCase& k : keys) {
    RValue out;
    MakeUndefined(&out);
    EXPECT_TRUE(Object_GetIndexed(&target, &k.key, &out));
    EXPECT_EQ(KindOf(&out), k.kind);
    if (k.kind == KIND_NUMBER) { EXPECT_EQ(out.real, k.value); }
  }
  RValue out;
  MakeUndefined(&out);
  Object_DefaultDelete(a, &out, "3", false);
  EXPECT_EQ(out.real, 1.0);
  RValue e;
  MakeUnset(&e);
  Object_GetOwnProperty(a, &e, "3");
  EXPECT_EQ(KindOf(&e), KIND_UNDEFINED);  // a hole; the count stays
  Object_DefaultDelete(a, &out, "7", false);
  EXPECT_EQ(out.real, 0.0);
  Object_DefaultDelete(a, &out, "x", false);
  EXPECT_EQ(out.real, 1.0);

  // Arguments: past the count the named lookup answers.
  TWObjectBase* g = Plain();
  g->ownPropertyHook = Arguments_GetOwnProperty;
  MakeArrayLike(g, "Arguments", 2);
  Put(g, "5", Str("named"), 7);
  RValue got;
  MakeUnset(&got);
  Object_GetOwnProperty(g, &got, "1");
  EXPECT_EQ(got.real, 10);
  Object_GetOwnProperty(g, &got, "5");
  EXPECT_EQ(Text(&got), "named");
  // Writing element 1 changes the element; a digit name past the count is a named property.
  RValue w = Num(77);
  Object_Put(g, &w, "1", false);
  Object_GetOwnProperty(g, &got, "1");
  EXPECT_EQ(got.real, 77);
}

TEST_F(JsPropertyTest, DescriptorObjectsToAndFrom) {
  CScriptRef* f = Fn(TagGetter);
  struct Case {
    const char* what;
    std::function<void(TWObjectBase*)> fill;
    int result;
    bool accessor;
    uint32_t flags;
  };
  const Case cases[] = {
      {"empty", [](TWObjectBase*) {}, 0, false, 0},
      {"value and get", [&](TWObjectBase* d) { Put(d, "value", Num(1), 7); Put(d, "get", Obj(f), 7); }, 1, false, 0},
      {"writable false and set", [&](TWObjectBase* d) { Put(d, "writable", Bool(false), 7); Put(d, "set", Obj(f), 7); }, 1, false, 0},
      {"get undefined", [](TWObjectBase* d) { Put(d, "get", Undef(), 7); }, 0, true, 0},
      {"get 5", [](TWObjectBase* d) { Put(d, "get", Num(5), 7); }, 1, false, 0},
      {"get f, enumerable yes", [&](TWObjectBase* d) { Put(d, "get", Obj(f), 7); Put(d, "enumerable", Str("yes"), 7); }, 0, true, 1},
      {"enumerable 0, configurable, writable", [](TWObjectBase* d) { Put(d, "enumerable", Num(0), 7); Put(d, "configurable", Bool(true), 7); Put(d, "writable", Bool(true), 7); }, 0, false, 6},
  };
  for (const Case& c : cases) {
    TWObjectBase* d = Plain();
    c.fill(d);
    RValue in = Obj(d);
    RValue out;
    MakeUnset(&out);
    EXPECT_EQ(JS_ToPropertyDescriptor(&out, &in), c.result) << c.what;
    if (c.result != 0) continue;
    EXPECT_EQ(JS_IsAccessorProperty(&out), c.accessor) << c.what;
    EXPECT_EQ(out.flags, c.flags) << c.what;
  }
  // Fields found on the prototype count.
  TWObjectBase* proto = Plain();
  Put(proto, "value", Num(8), 7);
  TWObjectBase* d = Plain();
  d->prototype = proto;
  RValue in = Obj(d);
  RValue desc;
  ASSERT_EQ(JS_ToPropertyDescriptor(&desc, &in), 0);
  EXPECT_EQ(desc.real, 8);

  // From a data descriptor holding 3 with flags 5.
  RValue data = Num(3);
  data.flags = 5;
  RValue obj;
  JS_FromPropertyDescriptor(&obj, &data);
  struct Field { const char* name; const char* text; };
  const Field fields[] = {{"value", "3"}, {"writable", "true"}, {"enumerable", "true"}, {"configurable", "false"}};
  for (const Field& fd : fields) {
    RValue v;
    MakeUnset(&v);
    Object_GetValue(obj.obj, &v, fd.name);
    EXPECT_EQ(Text(&v), fd.text) << fd.name;
    EXPECT_EQ(Cell(obj.obj, fd.name)->flags, 7u) << fd.name;
  }
  // From an accessor with only a setter.
  TWObjectBase* acc = JS_NewAccessorObject();
  RValue* s = JS_InternalSlot(acc, 1);
  s->obj = f; s->flags = 0; s->kind = KIND_ACCESSOR;
  RValue a = Obj(acc);
  a.flags = 3;
  JS_FromPropertyDescriptor(&obj, &a);
  EXPECT_EQ(KindOf(Cell(obj.obj, "get")), KIND_UNDEFINED);
  EXPECT_EQ(Cell(obj.obj, "set")->obj, f);
  RValue undef = Undef();
  JS_FromPropertyDescriptor(&obj, &undef);
  EXPECT_EQ(KindOf(&obj), KIND_UNDEFINED);
}

}  // namespace
}  // namespace kv
