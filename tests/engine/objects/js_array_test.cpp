// Array objects: layout and length rules, construction, element names and
// every Array.prototype method.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/js_array.h"
#include "tests/engine/objects/js_test_support.h"

namespace kv {
namespace {

class JsArrayTest : public test::JsTest {
 protected:
  TWObjectBase* Arr(std::vector<RValue> values) {
    RValue r = Undef();
    Array_NewFromArguments(r, nullptr, nullptr, static_cast<int>(values.size()), values.data());
    return r.obj;
  }
  // Elements as text, a hole as "_".
  static std::string Items(TWObjectBase* array) {
    TWObjectBase* store = Array_Store(array);
    std::string s;
    for (int i = 0; i < store->slotCount; ++i) {
      if (i > 0) s += ",";
      s += KindOf(&store->slots[i]) == KIND_UNSET ? "_" : Text(&store->slots[i]);
    }
    return s;
  }
  RValue Call(BuiltinRoutine routine, TWObjectBase* self, std::vector<RValue> args = {}) {
    RValue r = Undef();
    routine(r, JS_AsSelf(self), JS_AsSelf(self), static_cast<int>(args.size()), args.data());
    results_.push_back(r);
    return r;
  }
  std::string Thrown(const std::function<void()>& fn) {
    RValue thrown;
    if (!test::CatchIn(fn, &thrown)) return "";
    return Text(&thrown);
  }
  void TearDown() override {
    for (RValue& r : results_) FreeValue(&r);
    test::JsTest::TearDown();
  }

 private:
  std::vector<RValue> results_;
};

TEST_F(JsArrayTest, ConstructionAndLengthRules) {
  struct Case { std::vector<RValue> args; const char* items; const char* error; };
  const Case cases[] = {
      {{Num(3)}, "_,_,_", ""},
      {{I32(2)}, "_,_", ""},
      {{Num(3.5)}, "", "RangeError: NoMessage"},
      {{Num(-1)}, "", "RangeError: NoMessage"},
      {{Num(std::nan(""))}, "", "RangeError: NoMessage"},
      {{Num(4294967296.0)}, "", "RangeError: NoMessage"},
      {{I64(-1)}, "", "RangeError: NoMessage"},
      {{Str("abc")}, "abc", ""},
      {{Num(1), Num(2)}, "1,2", ""},
      {{}, "", ""},
  };
  for (const Case& c : cases) {
    RValue r = Undef();
    std::vector<RValue> args = c.args;
    const std::string error = Thrown([&] { Array_Construct(r, nullptr, nullptr, static_cast<int>(args.size()), args.data()); });
    EXPECT_EQ(error, c.error);
    if (error.empty()) {
      ASSERT_EQ(KindOf(&r), KIND_OBJECT);
      EXPECT_EQ(Items(r.obj), c.items);
      EXPECT_EQ(r.obj->prototype, JsRuntime().arrayPrototype);
    }
  }
  // "@@NewArray@@" keeps 8 slots; writing element 8 grows them by half.
  TWObjectBase* a = Arr({Num(1), Num(2), Num(3)});
  TWObjectBase* store = Array_Store(a);
  EXPECT_EQ(store->slotCapacity, 8);
  RValue v = Num(9);
  Object_Put(a, &v, "8", false);
  EXPECT_EQ(store->slotCapacity, 12);
  EXPECT_EQ(Items(a), "1,2,3,_,_,_,_,_,9");
  // Writing element 10 of an empty array makes the length 11.
  TWObjectBase* e = Arr({});
  Object_Put(e, &v, "10", false);
  RValue length;
  MakeUnset(&length);
  Object_GetValue(e, &length, "length");
  EXPECT_EQ(length.real, 11);
}

TEST_F(JsArrayTest, SettingLengthTruncatesAndExtends) {
  TWObjectBase* a = Arr({Str("a"), Str("b"), Str("c")});
  RValue one = Num(1);
  Object_Put(a, &one, "length", false);
  EXPECT_EQ(Items(a), "a");
  EXPECT_EQ(Array_Store(a)->slotCapacity, 1);
  RValue got;
  MakeUnset(&got);
  Object_GetOwnProperty(a, &got, "2");
  EXPECT_EQ(KindOf(&got), KIND_UNDEFINED);  // at or past the length
  RValue five = Num(5);
  Object_Put(a, &five, "length", false);
  EXPECT_EQ(Items(a), "a,undefined,undefined,undefined,undefined");
  // Length equal to the capacity: slots past the old length become undefined.
  TWObjectBase* b = Arr({Num(1)});
  RValue eight = Num(8);
  Object_Put(b, &eight, "length", false);
  EXPECT_EQ(Items(b), "1,undefined,undefined,undefined,undefined,undefined,undefined,undefined");
  // "length" is not enumerable and survives as an accessor.
  RValue own;
  MakeUnset(&own);
  Object_GetOwnProperty(b, &own, "length");
  EXPECT_TRUE(JS_IsAccessorProperty(&own));
  EXPECT_EQ(own.flags, 6u);
}

TEST_F(JsArrayTest, ElementNames) {
  TWObjectBase* a = Arr({Num(10), Num(11), Num(12), Num(13), Num(14), Num(15), Num(16), Num(17)});
  struct Case { const char* name; uint32_t kind; double value; };
  const Case cases[] = {{"0", KIND_NUMBER, 10}, {"007", KIND_NUMBER, 17}, {"", KIND_NUMBER, 10},
                        {"-1", KIND_UNSET, 0}, {"1.5", KIND_UNSET, 0}, {"8", KIND_UNDEFINED, 0}};
  for (const Case& c : cases) {
    RValue v;
    MakeUnset(&v);
    Object_GetProperty(a, &v, c.name);
    EXPECT_EQ(KindOf(&v), c.kind) << c.name;
    if (c.kind == KIND_NUMBER) { EXPECT_EQ(v.real, c.value) << c.name; }
  }
  RValue x = Num(1);
  Object_Put(a, &x, "-1", false);
  Object_Put(a, &x, "1.5", false);
  EXPECT_EQ(Array_Store(a)->slotCount, 8);
  // A hole reads as absent through the chain.
  TWObjectBase* h = Arr({});
  Object_Put(h, &x, "2", false);
  RValue hole;
  MakeUnset(&hole);
  Object_GetProperty(h, &hole, "1");
  EXPECT_EQ(KindOf(&hole), KIND_UNSET);
}

TEST_F(JsArrayTest, IsArray) {
  RValue r = Undef();
  Array_isArray(r, nullptr, nullptr, 0, nullptr);
  EXPECT_FALSE(r.real != 0);
  RValue strObj = Undef();
  RValue s = Str("x");
  F_JS_ToObject(&strObj, &s);
  RValue engineArray;
  MakeUndefined(&engineArray);
  engineArray.kind = KIND_ARRAY;
  const RValue values[] = {Obj(Arr({})), Obj(Plain()), strObj, engineArray, Obj(JsRuntime().arrayPrototype)};
  const bool expect[] = {true, false, false, false, false};
  for (int i = 0; i < 5; ++i) {
    RValue v = values[i];
    Array_isArray(r, nullptr, nullptr, 1, &v);
    EXPECT_EQ(r.real != 0, expect[i]) << i;
  }
}

TEST_F(JsArrayTest, IndexOfAndLastIndexOf) {
  TWObjectBase* a = Arr({Num(1), Num(2), Num(1)});
  struct Case { BuiltinRoutine f; std::vector<RValue> args; double expect; };
  const Case cases[] = {
      {Array_indexOf, {Num(1)}, 0}, {Array_indexOf, {Num(1), Num(1)}, 2}, {Array_indexOf, {Num(1), Num(-1)}, -1},
      {Array_indexOf, {Num(1), Num(std::nan(""))}, 0}, {Array_lastIndexOf, {Num(1)}, 2},
      {Array_lastIndexOf, {Num(1), Num(1)}, 0}, {Array_lastIndexOf, {Num(1), Num(10)}, 2},
      {Array_lastIndexOf, {Num(1), Num(-1)}, -1}, {Array_indexOf, {Str("1")}, -1}, {Array_indexOf, {}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Call(c.f, a, c.args).real, c.expect);
  EXPECT_EQ(Call(Array_indexOf, Arr({}), {Num(1), Num(5)}).real, -1);
  EXPECT_EQ(Call(Array_indexOf, Arr({Num(std::nan(""))}), {Num(std::nan(""))}).real, -1);
  EXPECT_EQ(Call(Array_indexOf, Arr({Num(0), Undef()}), {}).real, 1);
}

TEST_F(JsArrayTest, UnshiftPushPopShift) {
  TWObjectBase* a = Arr({Num(3)});
  EXPECT_EQ(Call(Array_unshift, a).real, 1);
  EXPECT_EQ(Call(Array_unshift, a, {Num(1), Num(2)}).real, 3);
  EXPECT_EQ(Items(a), "1,2,3");
  EXPECT_EQ(Call(Array_push, a, {Num(4)}).real, 4);
  EXPECT_EQ(Call(Array_push, a, {Num(5), Num(6)}).real, 6);
  EXPECT_EQ(Call(Array_pop, a).real, 6);
  EXPECT_EQ(Call(Array_shift, a).real, 1);
  EXPECT_EQ(Items(a), "2,3,4,5");
  TWObjectBase* empty = Arr({});
  EXPECT_EQ(Call(Array_pop, empty).kind, KIND_UNDEFINED);
  EXPECT_EQ(Call(Array_shift, empty).kind, KIND_UNDEFINED);
  EXPECT_EQ(Items(empty), "");
}

TEST_F(JsArrayTest, JoinReverseConcatSliceSplice) {
  TWObjectBase* holey = Arr({Num(1)});
  RValue three = Num(3);
  Object_Put(holey, &three, "2", false);  // 1, hole, 3
  struct Case { TWObjectBase* a; std::vector<RValue> args; const char* text; };
  const Case joins[] = {
      {Arr({}), {}, ""}, {Arr({Num(1), Num(2)}), {Undef()}, "1undefined2"}, {holey, {}, "1,3"},
      {Arr({Num(1), Undef(), Num(3)}), {}, "1,,3"}, {Arr({Num(1), Null()}), {}, "1,"},
      {Arr({Str("a"), Str("b")}), {Str("-")}, "a-b"},
  };
  for (const Case& c : joins) EXPECT_EQ(TextOf(Call(Array_join, c.a, c.args)), c.text);
  EXPECT_EQ(TextOf(Call(Array_toString, Arr({Num(1), Num(2)}))), "1,2");

  TWObjectBase* r = Arr({Str("a"), Str("b"), Str("c")});
  EXPECT_EQ(Call(Array_reverse, r).obj, r);
  EXPECT_EQ(Items(r), "c,b,a");
  TWObjectBase* rh = Arr({Num(1), Num(2)});
  Object_Put(rh, &three, "3", false);  // 1, 2, hole, 3
  Call(Array_reverse, rh);
  EXPECT_EQ(Items(rh), "3,undefined,2,1");  // deleting an element leaves undefined

  TWObjectBase* c = Call(Array_concat, Arr({Num(1), Num(2)}), {Num(3), Obj(holey)}).obj;
  EXPECT_EQ(Items(c), "1,2,3,1,3");
  RValue three3 = Undef();
  MakeUnset(&three3);
  Object_GetProperty(c, &three3, "2");
  EXPECT_EQ(KindOf(&three3), KIND_STRING);  // a non-array item goes in as its text

  TWObjectBase* five = Arr({Num(0), Num(1), Num(2), Num(3), Num(4)});
  EXPECT_EQ(Items(Call(Array_slice, five, {Num(-2)}).obj), "3,4");
  EXPECT_EQ(Items(Call(Array_slice, five, {Num(3), Num(1)}).obj), "");
  EXPECT_EQ(Items(Call(Array_slice, five, {Num(1), Num(3)}).obj), "1,2");

  struct Splice { std::vector<RValue> args; const char* removed; const char* after; };
  const Splice splices[] = {
      {{Num(1), Num(2)}, "b,c", "a,d"},
      {{Num(1), Num(0), Str("x")}, "", "a,x,b,c,d"},
      {{Num(0), Num(1)}, "a", "b,c,d"},
      {{Num(4), Num(0), Str("y")}, "", "a,b,c,d,y"},
      {{Num(-1), Num(1)}, "d", "a,b,c"},
      {{Num(3), Num(5), Str("p"), Str("q")}, "d", "a,b,c,p,q"},
  };
  for (const Splice& s : splices) {
    TWObjectBase* a = Arr({Str("a"), Str("b"), Str("c"), Str("d")});
    EXPECT_EQ(Items(Call(Array_splice, a, s.args).obj), s.removed);
    EXPECT_EQ(Items(a), s.after);
  }
}

std::vector<std::pair<double, double>> g_compared;
void NumericCompare(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  g_compared.emplace_back(args[0].real, args[1].real);
  FreeValue(&result);
  MakeReal(&result, args[0].real - args[1].real);
}
void Half(RValue& result, CInstance*, CInstance*, int, RValue*) { FreeValue(&result); MakeReal(&result, 0.5); }

TEST_F(JsArrayTest, Sort) {
  TWObjectBase* a = Arr({Num(10), Undef(), Num(9), Num(1)});
  Call(Array_sort, a);
  EXPECT_EQ(Items(a), "1,10,9,undefined");  // numbers as text, undefined last
  g_compared.clear();
  TWObjectBase* b = Arr({Num(3), Num(1), Num(2)});
  Call(Array_sort, b, {Obj(Fn(NumericCompare))});
  EXPECT_EQ(Items(b), "1,2,3");
  const std::vector<std::pair<double, double>> expected = {{3, 1}, {2, 1}, {2, 3}};
  EXPECT_EQ(g_compared, expected);
  // Not stable: 1.1 and 1.2 compare equal (the answer -0.1 truncates to 0)
  // and come out swapped.
  TWObjectBase* u = Arr({Num(1.1), Num(1.2), Num(0)});
  Call(Array_sort, u, {Obj(Fn(NumericCompare))});
  EXPECT_EQ(Items(u), "0,1.2,1.1");
  g_compared.clear();
  Call(Array_sort, Arr({Num(5)}), {Obj(Fn(NumericCompare))});
  EXPECT_TRUE(g_compared.empty());
  // A non-callable comparison throws before anything moves.
  TWObjectBase* c = Arr({Num(2), Num(1)});
  EXPECT_EQ(Thrown([&] { Call(Array_sort, c, {Undef()}); }),
            "TypeError: Could not call comparison function from Array.prototype.sort");
  EXPECT_EQ(Items(c), "2,1");
  // Equal answers (0.5 truncates to 0): every element stays, each once.
  std::vector<RValue> many;
  for (int i = 0; i < 3000; ++i) many.push_back(Num(i % 3));
  TWObjectBase* m = Arr(many);
  Call(Array_sort, m, {Obj(Fn(Half))});
  double sum = 0;
  for (int i = 0; i < 3000; ++i) sum += Array_Store(m)->slots[i].real;
  EXPECT_EQ(sum, 3000);
}

std::vector<double> g_indexes;
void RecordIndex(RValue& result, CInstance*, CInstance*, int argc, RValue* args) {
  g_indexes.push_back(args[argc == 4 ? 2 : 1].real);
  FreeValue(&result);
  if (argc == 4) {
    MakeReal(&result, args[0].real + args[1].real);
  } else {
    MakeReal(&result, args[0].real * 2);
  }
}
void IsOdd(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  FreeValue(&result);
  MakeBool(&result, static_cast<int>(args[0].real) % 2 == 1);
}

TEST_F(JsArrayTest, CallbackMethods) {
  EXPECT_EQ(Call(Array_every, Arr({}), {Obj(Fn(IsOdd))}).real, 1.0);
  EXPECT_EQ(Call(Array_some, Arr({}), {Obj(Fn(IsOdd))}).real, 0.0);
  TWObjectBase* nums = Arr({Num(1), Num(2), Num(3)});
  EXPECT_EQ(Call(Array_every, nums, {Obj(Fn(IsOdd))}).real, 0.0);
  EXPECT_EQ(Call(Array_some, nums, {Obj(Fn(IsOdd))}).real, 1.0);
  EXPECT_EQ(Items(Call(Array_filter, nums, {Obj(Fn(IsOdd))}).obj), "1,3");
  g_indexes.clear();
  EXPECT_EQ(Items(Call(Array_map, nums, {Obj(Fn(RecordIndex))}).obj), "2,4,6");
  EXPECT_EQ(g_indexes, (std::vector<double>{0, 1, 2}));
  TWObjectBase* holey = Arr({Num(1)});
  RValue three = Num(3);
  Object_Put(holey, &three, "2", false);
  EXPECT_EQ(Items(Call(Array_map, holey, {Obj(Fn(RecordIndex))}).obj), "2,_,6");
  g_indexes.clear();
  EXPECT_EQ(Call(Array_reduce, nums, {Obj(Fn(RecordIndex))}).real, 6);
  EXPECT_EQ(g_indexes, (std::vector<double>{1, 2}));
  EXPECT_EQ(Call(Array_reduce, nums, {Obj(Fn(RecordIndex)), Num(10)}).real, 16);
  g_indexes.clear();
  EXPECT_EQ(Call(Array_reduceRight, nums, {Obj(Fn(RecordIndex))}).real, 6);
  EXPECT_EQ(g_indexes, (std::vector<double>{1, 0}));
  EXPECT_EQ(Call(Array_reduce, Arr({}), {Obj(Fn(RecordIndex))}).kind, KIND_UNSET);
  EXPECT_EQ(Thrown([&] { Call(Array_forEach, nums, {Num(1)}); }),
            "TypeError: Could not call comparison function from Array.prototype.forEach");
}

}  // namespace
}  // namespace kv
