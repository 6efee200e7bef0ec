#include "engine/core/builtin_variables.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/core/object_base_test_support.h"

namespace kv {
namespace {

class BuiltinVariablesTest : public test::ObjectsTest {};

TEST_F(BuiltinVariablesTest, TheStandardTableHasFixedIds) {
  EXPECT_EQ(BuiltinVariable_Count(), 210);
  EXPECT_EQ(FirstGlobalBuiltinId(), 86);
  struct Case {
    const char* name;
    int id;
  };
  const Case cases[] = {
      {"x", 0},         {"y", 1},           {"object_index", 13},     {"depth", 19},
      {"image_blend", 36}, {"async_load", 51}, {"phy_rotation", 54},    {"webgl_enabled", 84},
      {"layer", 85},    {"argument_relative", 86}, {"argument0", 88}, {"argument15", 103},
      {"room", 109},    {"background_color", 132}, {"view_xview", 154}, {"view_camera", 169},
      {"mouse_x", 170}, {"current_time", 187}, {"error_last", 201},   {"font_texture_page_size", 203},
      {"os_type", 204}, {"browser_height", 209},
      {"X", -1},        {"Layer", -1},      {"", -1},                 {"no_such_variable", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuiltinVariable_Find(c.name), c.id) << c.name;
    if (c.id >= 0) {
      EXPECT_STREQ(BuiltinVariable_GetName(c.id), c.name);
    }
  }
  for (int id : {-1, 210, 9999}) EXPECT_STREQ(BuiltinVariable_GetName(id), "<unknown built-in variable>");
  for (int id = 0; id < 210; ++id) EXPECT_EQ(BuiltinVariable_Find(BuiltinVariable_GetName(id)), id) << id;
}

TEST_F(BuiltinVariablesTest, PlaceholdersReadUndefinedAndRefuseWrites) {
  test::Val out;
  MakeString(&out, "old");
  const int x = BuiltinVariable_Find("x");
  EXPECT_TRUE(BuiltinVariable_IsPlaceholder(x));
  EXPECT_FALSE(BuiltinVariable_Read(nullptr, x, kNoArrayIndex, &out));
  EXPECT_EQ(KindOf(&out), KIND_UNDEFINED);

  test::Val value;
  MakeReal(&value, 5.0);
  EXPECT_EQ(BuiltinVariable_Get(x)->canSet, 1) << "x is writable once its owner installs it";
  EXPECT_FALSE(BuiltinVariable_Write(nullptr, x, kNoArrayIndex, &value));
  for (const char* readOnly : {"bbox_left", "mouse_x", "id", "fps", "argument_count"}) {
    const BuiltinVariable* e = BuiltinVariable_Get(BuiltinVariable_Find(readOnly));
    ASSERT_NE(e, nullptr) << readOnly;
    EXPECT_EQ(e->canSet, 0) << readOnly;
    EXPECT_EQ(e->setter, nullptr) << readOnly;
    EXPECT_FALSE(BuiltinVariable_Write(nullptr, BuiltinVariable_Find(readOnly), kNoArrayIndex, &value));
  }
  EXPECT_FALSE(BuiltinVariable_Read(nullptr, 210, kNoArrayIndex, &out));
}

double g_stored = 0;
bool GetStored(CInstance*, int, RValue* out) {
  MakeReal(out, g_stored);
  return true;
}
bool SetStored(CInstance*, int, RValue* value) {
  g_stored = ValueToReal(value);
  return true;
}

TEST_F(BuiltinVariablesTest, OwnersReplaceThePlaceholders) {
  EXPECT_TRUE(BuiltinVariable_SetAccessors("score", GetStored, SetStored));
  const int score = BuiltinVariable_Find("score");
  EXPECT_FALSE(BuiltinVariable_IsPlaceholder(score));
  test::Val value;
  MakeReal(&value, 12.0);
  EXPECT_TRUE(BuiltinVariable_Write(nullptr, score, kNoArrayIndex, &value));
  test::Val out;
  EXPECT_TRUE(BuiltinVariable_Read(nullptr, score, kNoArrayIndex, &out));
  EXPECT_EQ(out->real, 12.0);

  // Installing without a setter makes it read-only.
  EXPECT_TRUE(BuiltinVariable_SetAccessors(score, GetStored, nullptr));
  EXPECT_EQ(BuiltinVariable_Get(score)->canSet, 0);
  EXPECT_FALSE(BuiltinVariable_Write(nullptr, score, kNoArrayIndex, &value));

  EXPECT_FALSE(BuiltinVariable_SetAccessors("Score", GetStored, SetStored));
  EXPECT_FALSE(BuiltinVariable_SetAccessors(500, GetStored, SetStored));
  EXPECT_FALSE(BuiltinVariable_SetAccessors(score, nullptr, SetStored));
}

TEST_F(BuiltinVariablesTest, RunnerConstantsAreServedHere) {
  struct Case {
    const char* name;
    uint32_t kind;
    int64_t payload;  // for numbers: the value
  };
  const Case cases[] = {
      {"pointer_invalid", KIND_PTR, 0xFFFFFFFFll}, {"pointer_null", KIND_PTR, 0},
      {"undefined", KIND_UNDEFINED, 0},           {"webgl_enabled", KIND_NUMBER, 1},
      {"secure_mode", KIND_NUMBER, 0},            {"transition_steps", KIND_NUMBER, 0},
      {"os_type", KIND_NUMBER, 0},                {"os_device", KIND_NUMBER, -1},
      {"os_browser", KIND_NUMBER, -1},
  };
  for (const Case& c : cases) {
    test::Val out;
    MakeString(&out, "released first");
    ASSERT_TRUE(BuiltinVariable_Read(nullptr, BuiltinVariable_Find(c.name), kNoArrayIndex, &out)) << c.name;
    EXPECT_EQ(KindOf(&out), c.kind) << c.name;
    if (c.kind == KIND_NUMBER) {
      EXPECT_EQ(out->real, static_cast<double>(c.payload)) << c.name;
    } else if (c.kind == KIND_PTR) {
      EXPECT_EQ(out->i64, c.payload) << c.name;
    }
  }
  test::Val guid;
  ASSERT_TRUE(BuiltinVariable_Read(nullptr, BuiltinVariable_Find("game_guid"), kNoArrayIndex, &guid));
  EXPECT_EQ(test::TextOf(&guid), "");
  test::Val any;
  MakeReal(&any, 3.0);
  EXPECT_TRUE(BuiltinVariable_Write(nullptr, BuiltinVariable_Find("transition_steps"), kNoArrayIndex, &any));
}

TEST_F(BuiltinVariablesTest, TheFiveHundredFirstRegistrationIsDropped) {
  std::string names[300];
  for (int i = BuiltinVariable_Count(); i < kBuiltinVariableCapacity; ++i) {
    names[i - 210] = "extra_" + std::to_string(i);
    EXPECT_EQ(RegisterBuiltinVariable(names[i - 210].c_str(), nullptr, nullptr), i);
  }
  EXPECT_EQ(RegisterBuiltinVariable("one_too_many", nullptr, nullptr), -1);
  EXPECT_EQ(BuiltinVariable_Count(), kBuiltinVariableCapacity);
  EXPECT_EQ(BuiltinVariable_Find("one_too_many"), -1);
  // The table keeps its own copies of the names.
  names[0] = "overwritten";
  EXPECT_EQ(BuiltinVariable_Find("extra_210"), 210);
}

TEST_F(BuiltinVariablesTest, GlobalNamesForTheScriptObjectRuntime) {
  struct Case {
    const char* name;
    bool global;
  };
  const Case cases[] = {
      {"room_speed", true},       {"argument_relative", true}, {"font_texture_page_size", false},
      {"working_directory", false}, {"game_guid", false},      {"os_version", true},
      {"delta_time", true},       {"async_load", true},        {"transition_color", true},
      {"x", false},               {"event_data", false},       {"Room_speed", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsGlobalBuiltinVariableName(c.name), c.global) << c.name;
  int globals = 0;
  for (int id = 0; id < BuiltinVariable_Count(); ++id) globals += IsGlobalBuiltinVariableName(BuiltinVariable_GetName(id));
  EXPECT_EQ(globals, 125);  // 115 of the global list, 6 system, 4 of the instance list
}

}  // namespace
}  // namespace kv
