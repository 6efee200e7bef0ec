#include <gtest/gtest.h>

#include <string>

#include "engine/data/ds/ds_list.h"
#include "engine/data/ds/ds_map.h"
#include "engine/data/files/json.h"
#include "tests/engine/data/files/files_test_support.h"

namespace kv::test {
namespace {

using JsonTest = FilesTest;

// The value stored under a string key, or null.
const RValue* Member(double map, const char* key) {
  CDS_Map* m = DsMap_Get(static_cast<int32_t>(map));
  if (m == nullptr) return nullptr;
  Val k(key);
  MapEntry* e = m->Find(&k.v);
  return e != nullptr ? &e->value : nullptr;
}

std::string MemberText(double map, const char* key) {
  const RValue* v = Member(map, key);
  return v != nullptr && KindOf(v) == KIND_STRING ? StringValueText(v) : "<none>";
}

double Encoded(const Val& value) {
  const double m = CallReal("ds_map_create");
  Call("ds_map_add", {m, "v", value});
  return m;
}

TEST_F(JsonTest, EncodesMapsInTheSerialisersForm) {
  const double m = CallReal("ds_map_create");
  EXPECT_EQ(Call("json_encode", {m}).str(), "{ }");
  Call("ds_map_add", {m, "a", 1});
  EXPECT_EQ(Call("json_encode", {m}).str(), "{ \"a\": 1.000000 }");

  const double list = CallReal("ds_list_create");
  Call("ds_list_add", {list, 2.5, "x"});
  const double inner = CallReal("ds_map_create");
  Call("ds_map_add_list", {inner, "l", list});
  const double outer = CallReal("ds_map_create");
  Call("ds_map_add_map", {outer, "m", inner});
  EXPECT_EQ(Call("json_encode", {outer}).str(), "{ \"m\": { \"l\": [ 2.500000, \"x\" ] } }");
  EXPECT_EQ(Call("json_encode", {999}).str(), "");
  EXPECT_EQ(Call("json_encode", {-1}).str(), "");
}

TEST_F(JsonTest, EncodesEachValueKind) {
  Val array;
  ArraySetElement(&array.v, V(Val(1)), ArrayIndex(0, 0));
  ArraySetElement(&array.v, V(Val("b")), ArrayIndex(1, 0));
  ArraySetElement(&array.v, V(Val(3)), ArrayIndex(1, 1));
  Val boolean;
  MakeBool(&boolean.v, true);
  struct Case {
    const char* what;
    Val value;
    const char* json;
  };
  const Case cases[] = {
      {"escapes", Val("q\"\\/\b\f\n\r\t\x01\xC3\xA9"), "\"q\\\"\\\\\\/\\b\\u000c\\n\\r\\t\\u0001\xC3\xA9\""},
      {"int32", Val::Int32(-7), "-7"},
      {"int64 low word", Val::Int64(0x100000005LL), "5"},
      {"bool", boolean, "true"},
      {"undefined", Val(), "null"},
      {"array rows flattened", array, "[ 1.000000, \"b\", 3.000000 ]"},
      {"negative", Val(-0.5), "-0.500000"},
  };
  for (const Case& c : cases) {
    const double m = Encoded(c.value);
    EXPECT_EQ(Call("json_encode", {m}).str(), std::string("{ \"v\": ") + c.json + " }") << c.what;
  }
}

TEST_F(JsonTest, NumberKeysAreTruncatedAndCyclesDropped) {
  const double m = CallReal("ds_map_create");
  Call("ds_map_add", {m, 1, "one"});
  Call("ds_map_add", {m, 1.5, "other"});
  const std::string text = Call("json_encode", {m}).str();
  EXPECT_EQ(text.find("\"1\""), text.rfind("\"1\""));  // one member named 1
  EXPECT_NE(text.find("\"1\": "), std::string::npos);

  // A map that holds itself: the inner occurrence gives no value.
  const double self = CallReal("ds_map_create");
  Call("ds_map_add", {self, "k", 1});
  Call("ds_map_add_map", {self, "me", self});
  EXPECT_EQ(Call("json_encode", {self}).str(), "{ \"k\": 1.000000 }");
  Call("ds_map_delete", {self, "me"});  // so that destroying it does not recurse
}

TEST_F(JsonTest, DecodesIntoMarkedMapsAndLists) {
  const double m = CallReal("json_decode", {" {\"a\":null,\"n\":3,\"f\":1.5,\"b\":[1,null,true,\"s\"],\"c\":{\"d\":false}} "});
  ASSERT_GE(m, 0);
  EXPECT_EQ(Member(m, "a"), nullptr);
  EXPECT_EQ(Member(m, "n")->real, 3);
  EXPECT_EQ(Member(m, "f")->real, 1.5);
  const RValue* b = Member(m, "b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->kind, KIND_NUMBER | kDsListMark);
  CDS_List* list = DsList_Get(static_cast<int32_t>(b->real));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Size(), 4);
  EXPECT_EQ(list->GetItem(0)->real, 1);
  EXPECT_EQ(list->GetItem(1)->real, 0);
  EXPECT_EQ(KindOf(list->GetItem(2)), KIND_NUMBER);
  EXPECT_EQ(list->GetItem(2)->real, 1);
  EXPECT_STREQ(StringValueText(list->GetItem(3)), "s");
  const RValue* c = Member(m, "c");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, KIND_NUMBER | kDsMapMark);
  const double inner = c->real;
  EXPECT_EQ(KindOf(Member(inner, "d")), KIND_NUMBER);
  EXPECT_EQ(Member(inner, "d")->real, 0);

  const double listHandle = b->real;  // b lives in the map's entry, gone with the map
  Call("ds_map_destroy", {m});
  EXPECT_EQ(CallReal("ds_exists", {inner, 1}), 0);
  EXPECT_EQ(CallReal("ds_exists", {listHandle, 2}), 0);
}

TEST_F(JsonTest, WrapsTextsThatAreNotObjects) {
  double m = CallReal("json_decode", {"5"});
  EXPECT_EQ(MemberText(m, "default"), "5");
  m = CallReal("json_decode", {5});
  EXPECT_EQ(MemberText(m, "default"), "5.00");
  m = CallReal("json_decode", {"not json"});
  EXPECT_EQ(MemberText(m, "default"), "not json");
  m = CallReal("json_decode", {"[1, 2]"});
  const RValue* list = Member(m, "default");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->kind, KIND_NUMBER | kDsListMark);
  EXPECT_EQ(DsList_Get(static_cast<int32_t>(list->real))->Size(), 2);
}

TEST_F(JsonTest, RoundTripsThroughText) {
  const double m = CallReal("json_decode", {"{\"s\":\"a\\/b\\n\\u00e9\",\"l\":[{\"x\":[]},-2],\"e\":{}}"});
  const std::string text = Call("json_encode", {m}).str();
  const double again = CallReal("json_decode", {text.c_str()});
  EXPECT_EQ(Call("json_encode", {again}).str(), text);
  EXPECT_EQ(MemberText(again, "s"), "a/b\n\xC3\xA9");
}

// Corrupt, truncated and hostile texts: a map holding the text under
// "default", or -1; never a fault.
TEST_F(JsonTest, SurvivesCorruptAndTruncatedText) {
  struct Case {
    const char* what;
    std::string text;
    const char* defaultText;  // null: the result is -1
  };
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  const Case cases[] = {
      {"empty", "", ""},
      {"blank", " \t\n", " \t\n"},
      {"cut object", "{\"a\":1", nullptr},
      {"missing value", "{\"a\":}", nullptr},
      {"cut array", "[1,", "[1,"},
      {"lone brace", "{", "{"},
      {"control bytes", std::string("\x01\x02", 2), "\x01\x02"},
      {"nesting past the limit", deep, nullptr},
      {"quote inside", "a\"b", nullptr},
      {"bad escape in object", "{\"a\":\"\\x\"}", nullptr},
  };
  for (const Case& c : cases) {
    const double m = CallReal("json_decode", {c.text.c_str()});
    if (c.defaultText == nullptr) {
      EXPECT_EQ(m, -1) << c.what;
    } else {
      EXPECT_EQ(MemberText(m, "default"), c.defaultText) << c.what;
    }
  }
  EXPECT_EQ(Json_DecodeInto(nullptr, -1), -1);
  EXPECT_EQ(Json_DecodeInto("[1]", -1), -1);  // not an object
}

TEST_F(JsonTest, DecodeIntoAnExistingMapKeepsItsKeys) {
  const double m = CallReal("ds_map_create");
  Call("ds_map_add", {m, "a", "old"});
  EXPECT_EQ(Json_DecodeInto("{\"a\":{\"x\":1},\"b\":2}", static_cast<int32_t>(m)), -1);
  EXPECT_EQ(MemberText(m, "a"), "old");
  EXPECT_EQ(Member(m, "b")->real, 2);
  // The map made for the refused "a" did not stay behind.
  Call("ds_map_destroy", {m});
  for (int h = 0; h < 4; ++h) EXPECT_EQ(CallReal("ds_exists", {h, 1}), 0) << h;
}

}  // namespace
}  // namespace kv::test
