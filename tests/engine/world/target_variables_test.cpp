#include "engine/world/instance_variables.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/globals.h"
#include "world_fixture.h"

namespace kv {
namespace {

constexpr int kScore = kVariableIdBase + 2;  // an own variable
const int kX = 0;                            // built-in ids
const int kId = 14;

class TargetVariablesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    MakeObject(0, "obj_enemy");
    MakeObject(1, "obj_bat", 0);
    MakeObject(2, "");  // an object without a name
  }
  static RValue Num(double d) {
    RValue v;
    MakeReal(&v, d);
    return v;
  }
  static std::string ErrorOf(int target) {
    RValue v = Num(1);
    try {
      SetTargetVariable(target, kScore, kNoArrayIndex, &v);
    } catch (const ScriptError& e) {
      return e.message();
    }
    return "no error";
  }
};

TEST_F(TargetVariablesTest, InstanceVariablesByIdAndSlot) {
  CInstance* a = Instance_Create(3, 4, 0);
  RValue out;
  MakeUndefined(&out);
  ASSERT_TRUE(GetInstanceVariable(a, kScore, kNoArrayIndex, &out));
  EXPECT_EQ(KindOf(&out), KIND_UNSET);
  RValue v = Num(12);
  EXPECT_TRUE(SetInstanceVariable(a, kScore, kNoArrayIndex, &v));
  ASSERT_TRUE(GetInstanceVariable(a, kScore, kNoArrayIndex, &out));
  EXPECT_EQ(out.real, 12);
  // Built-ins: x through its setter, id is read-only.
  v = Num(9);
  EXPECT_TRUE(SetInstanceVariable(a, kX, kNoArrayIndex, &v));
  EXPECT_EQ(a->x, 9.0f);
  EXPECT_FALSE(SetInstanceVariable(a, kId, kNoArrayIndex, &v));
  ASSERT_TRUE(GetInstanceVariable(a, kId, kNoArrayIndex, &out));
  EXPECT_EQ(out.real, a->id);
  // With a subscript the slot becomes an array.
  v = Num(4);
  EXPECT_TRUE(SetInstanceVariable(a, kScore, 3, &v));
  ASSERT_TRUE(GetInstanceVariable(a, kScore, 3, &out));
  EXPECT_EQ(out.real, 4);
  ASSERT_TRUE(GetInstanceVariable(a, kScore, kNoArrayIndex, &out));
  EXPECT_EQ(KindOf(&out), KIND_ARRAY);
  ClearValue(&out);
  // Ids that are no variable.
  EXPECT_FALSE(GetInstanceVariable(a, 50000, kNoArrayIndex, &out));
  EXPECT_FALSE(GetInstanceVariable(a, -1, kNoArrayIndex, &out));
  EXPECT_FALSE(SetInstanceVariable(a, 5000, kNoArrayIndex, &v));
  EXPECT_FALSE(GetInstanceVariable(nullptr, kScore, kNoArrayIndex, &out));
}

TEST_F(TargetVariablesTest, WritesReachEveryInstanceOfTheTarget) {
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* bat = Instance_Create(0, 0, 1);
  CInstance* other = Instance_Create(0, 0, 2);
  RValue v = Num(5);
  EXPECT_TRUE(SetTargetVariable(0, kScore, kNoArrayIndex, &v));  // object and descendants
  RValue out;
  MakeUndefined(&out);
  for (CInstance* i : {a, bat}) {
    ASSERT_TRUE(GetInstanceVariable(i, kScore, kNoArrayIndex, &out));
    EXPECT_EQ(out.real, 5);
  }
  GetInstanceVariable(other, kScore, kNoArrayIndex, &out);
  EXPECT_EQ(KindOf(&out), KIND_UNSET);

  v = Num(8);
  EXPECT_TRUE(SetTargetVariable(-3, kScore, kNoArrayIndex, &v));
  EXPECT_TRUE(GetTargetVariable(2, kScore, kNoArrayIndex, &out));
  EXPECT_EQ(out.real, 8);
  v = Num(1);
  EXPECT_TRUE(SetTargetVariable(bat->id, kX, kNoArrayIndex, &v));
  EXPECT_EQ(bat->x, 1.0f);
  EXPECT_FALSE(SetTargetVariable(-1, kScore, kNoArrayIndex, &v));  // quietly refused

  // Own-slot forms: exact object index on the pending arrays only.
  SetTargetOwnVariable(1, kScore - kVariableIdBase, kNoArrayIndex, &v);
  EXPECT_TRUE(GetTargetOwnVariable(bat->id, kScore - kVariableIdBase, kNoArrayIndex, &out));
  EXPECT_EQ(out.real, 1);
  EXPECT_TRUE(GetTargetOwnVariable(0, kScore - kVariableIdBase, kNoArrayIndex, &out));
  EXPECT_EQ(out.real, 8);  // a, first on obj_enemy's list
  EXPECT_FALSE(GetTargetOwnVariable(44, 0, kNoArrayIndex, &out));
}

TEST_F(TargetVariablesTest, ReadsSetTheNotFoundFlag) {
  RValue out;
  MakeUndefined(&out);
  EXPECT_FALSE(GetTargetVariable(-3, kScore, kNoArrayIndex, &out));
  EXPECT_TRUE(Variable_NotFoundFlag());
  CInstance* a = Instance_Create(0, 0, 0);
  EXPECT_TRUE(GetTargetVariable(-3, kX, kNoArrayIndex, &out));
  EXPECT_FALSE(Variable_NotFoundFlag());
  a->marked = true;
  EXPECT_FALSE(GetTargetVariable(a->id, kX, kNoArrayIndex, &out));
  EXPECT_TRUE(Variable_NotFoundFlag());
  EXPECT_FALSE(GetTargetVariable(-4, kX, kNoArrayIndex, &out));
  EXPECT_TRUE(Variable_NotFoundFlag());
}

TEST_F(TargetVariablesTest, WritesWithoutInstancesRaiseErrors) {
  EXPECT_EQ(ErrorOf(-3), "Unable to find any instance for object index '-3'");
  EXPECT_EQ(ErrorOf(0), "Unable to find any instance for object index '0' name 'obj_enemy'");
  EXPECT_EQ(ErrorOf(2), "Unable to find any instance for object index '2' name '(null)'");
  EXPECT_EQ(ErrorOf(640), "Unable to find any instance for object index '640' name '(null)'");
  CInstance* a = Instance_Create(0, 0, 0);
  const int32_t id = a->id;
  a->marked = true;
  EXPECT_EQ(ErrorOf(id), "Unable to find any instance for object index '" + std::to_string(id) + "'");
  Instance_Delete(a);
  EXPECT_EQ(ErrorOf(id), "Unable to find any instance for object index '" + std::to_string(id) + "'");
  EXPECT_EQ(ErrorOf(-4), "no error");
}

TEST_F(TargetVariablesTest, TargetObjectNames) {
  EXPECT_STREQ(Target_GetObjectName(-3), "<unknown_object>");
  EXPECT_TRUE(Variable_NotFoundFlag());
  CInstance* bat = Instance_Create(0, 0, 1);
  EXPECT_STREQ(Target_GetObjectName(-3), "obj_bat");
  EXPECT_STREQ(Target_GetObjectName(0), "obj_enemy");
  EXPECT_STREQ(Target_GetObjectName(9), "<undefined>");
  EXPECT_STREQ(Target_GetObjectName(bat->id), "obj_bat");
  EXPECT_STREQ(Target_GetObjectName(-1), "<unknown_object>");
}

TEST_F(TargetVariablesTest, BuiltinAccessorConversions) {
  CInstance* a = Instance_Create(0, 0, 0);
  auto set = [&](const char* name, double d, int index = kNoArrayIndex) {
    RValue v = Num(d);
    return SetInstanceVariable(a, BuiltinVariable_Find(name), index, &v);
  };
  auto get = [&](const char* name, int index = kNoArrayIndex) {
    RValue out;
    MakeUndefined(&out);
    EXPECT_TRUE(GetInstanceVariable(a, BuiltinVariable_Find(name), index, &out)) << name;
    return out.real;
  };
  set("alarm", 7.5, 12);  // rounded half to even, subscript 12 means alarm 0
  EXPECT_EQ(a->GetAlarm(0), 8);
  EXPECT_EQ(get("alarm", -1), 8);
  set("solid", -1);
  EXPECT_TRUE(a->solid);
  set("solid", 0.4);
  EXPECT_FALSE(a->solid);
  set("timeline_loop", -1);
  EXPECT_FALSE(a->timeline_loop);
  set("timeline_loop", 0.6);
  EXPECT_TRUE(a->timeline_loop);
  set("image_blend", 255);
  EXPECT_EQ(a->image_blend, 0xFF0000u);
  EXPECT_EQ(get("image_blend"), 255);
  a->image_blend = 0xFFFFFFFFu;
  EXPECT_EQ(get("image_blend"), 4294967295.0);
  set("direction", -30);
  EXPECT_EQ(get("direction"), 330);
  set("hspeed", 3);
  set("vspeed", -3);
  EXPECT_EQ(get("direction"), 45);
  EXPECT_FLOAT_EQ(get("speed"), 4.2426405f);
  set("path_position", 2);
  EXPECT_EQ(get("path_position"), 1);
  EXPECT_FALSE(set("path_index", 3));
  EXPECT_FALSE(set("object_index", 3));
  // Without an instance (the interpreter's read) nothing faults.
  RValue out;
  MakeReal(&out, 3);
  EXPECT_FALSE(BuiltinVariable_Read(nullptr, kX, kNoArrayIndex, &out));
  EXPECT_EQ(KindOf(&out), KIND_UNDEFINED);
  EXPECT_FALSE(BuiltinVariable_Write(nullptr, kX, kNoArrayIndex, &out));
  // A string value converts through the value runtime.
  RValue s;
  MakeString(&s, "12");
  EXPECT_TRUE(SetInstanceVariable(a, kX, kNoArrayIndex, &s));
  EXPECT_EQ(a->x, 12.0f);
  ReleaseValue(&s);
}

}  // namespace
}  // namespace kv
