// Variables by name: the global and instance forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/globals.h"
#include "engine/core/object_base.h"
#include "engine/world/event_builtins.h"
#include "world_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv {
namespace {

struct Args {
  Args() = default;
  Args(const Args&) = delete;
  Args& operator=(const Args&) = delete;
  ~Args() {
    for (RValue& v : values) FreeValue(&v);
  }
  Args& Num(double d) {
    values.emplace_back();
    MakeReal(&values.back(), d);
    return *this;
  }
  Args& Str(const char* s) {
    values.emplace_back();
    MakeString(&values.back(), s);
    return *this;
  }
  std::vector<RValue> values;
};

// The result of a built-in, released by the holder.
struct Result {
  RValue v;
  Result() { MakeUndefined(&v); }
  Result(const Result&) = delete;
  ~Result() { FreeValue(&v); }
  uint32_t kind() const { return KindOf(&v); }
};

void Call(Result& out, const char* name, Args& args, CInstance* self = nullptr) {
  test_support::CallBuiltinInto(&out.v, name, args.values, self, self);
}

bool Flag(const char* name, Args& args, CInstance* self = nullptr) {
  Result r;
  Call(r, name, args, self);
  EXPECT_EQ(r.kind(), KIND_BOOL) << name;
  return r.v.real != 0;
}

class VariableBuiltinsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Function_Misc_Register();
    Variable_RegisterName("lives_left", kVariableScopeGlobal, 0);
    Variable_RegisterName("event_user", kVariableScopeGlobal, 1);  // also a built-in function's name
    Variable_RegisterName("hp", kVariableScopeSelf, 0);
    Variable_RegisterName("speed_bonus", kVariableScopeSelf, 1);
    Variable_CreateGlobalObject(4);
    MakeObject(0, "obj_actor");
    MakeObject(1, "obj_hero", 0);
  }
};

TEST_F(VariableBuiltinsTest, GlobalsByName) {
  EXPECT_FALSE(Flag("variable_global_exists", Args().Str("lives_left")));  // a slot never assigned
  EXPECT_FALSE(Flag("variable_global_exists", Args().Str("never_used")));
  EXPECT_FALSE(Flag("variable_global_exists", Args().Str("event_user")));
  Result missing;
  Call(missing, "variable_global_get", Args().Str("never_used"));
  EXPECT_EQ(missing.kind(), KIND_UNDEFINED);
  Result unassigned;
  Call(unassigned, "variable_global_get", Args().Str("lives_left"));
  EXPECT_EQ(unassigned.kind(), KIND_UNDEFINED);

  Result none;
  Call(none, "variable_global_set", Args().Str("new_global").Str("hello"));
  Call(none, "variable_global_set", Args().Str("lives_left").Num(3));
  EXPECT_TRUE(Flag("variable_global_exists", Args().Str("new_global")));
  Result text;
  Call(text, "variable_global_get", Args().Str("new_global"));
  EXPECT_STREQ(StringValueText(&text.v), "hello");
  Result lives;
  Call(lives, "variable_global_get", Args().Str("lives_left"));
  EXPECT_EQ(lives.v.real, 3);

  // Instance built-ins are not globals; global built-ins go to their accessors.
  Call(none, "variable_global_set", Args().Str("x").Num(5));
  Result x;
  Call(x, "variable_global_get", Args().Str("x"));
  EXPECT_EQ(x.kind(), KIND_UNDEFINED);
  Result steps;
  Call(steps, "variable_global_get", Args().Str("transition_steps"));
  EXPECT_EQ(steps.kind(), KIND_NUMBER);
  EXPECT_TRUE(Flag("variable_global_exists", Args().Str("transition_steps")));
}

TEST_F(VariableBuiltinsTest, InstanceVariablesByIdAndName) {
  CInstance* hero = Instance_Create(10, 20, 1);
  Result none;
  Call(none, "variable_instance_set", Args().Num(hero->id).Str("hp").Num(7));
  Call(none, "variable_instance_set", Args().Num(hero->id).Str("mana").Str("full"));  // a new name
  Call(none, "variable_instance_set", Args().Num(hero->id).Str("x").Num(33));        // a built-in
  Call(none, "variable_instance_set", Args().Num(999999).Str("hp").Num(1));           // no instance
  EXPECT_FLOAT_EQ(hero->x, 33);

  struct Case {
    double id;
    const char* name;
    uint32_t kind;
    double value;
  } cases[] = {
      {static_cast<double>(hero->id), "hp", KIND_NUMBER, 7},
      {static_cast<double>(hero->id), "x", KIND_NUMBER, 33},
      {static_cast<double>(hero->id), "speed_bonus", KIND_UNDEFINED, 0},  // never assigned
      {static_cast<double>(hero->id), "unknown_name", KIND_UNDEFINED, 0},
      {1, "hp", KIND_UNDEFINED, 0},  // an object index names no instance
      {-1, "hp", KIND_UNDEFINED, 0},
  };
  for (const Case& c : cases) {
    Result r;
    Call(r, "variable_instance_get", Args().Num(c.id).Str(c.name));
    EXPECT_EQ(r.kind(), c.kind) << c.name << " of " << c.id;
    if (c.kind == KIND_NUMBER) {
      EXPECT_EQ(r.v.real, c.value) << c.name;
    }
  }
  Result mana;
  Call(mana, "variable_instance_get", Args().Num(hero->id).Str("mana"));
  EXPECT_STREQ(StringValueText(&mana.v), "full");

  Result names;
  Call(names, "variable_instance_get_names", Args().Num(hero->id));
  ASSERT_EQ(names.kind(), KIND_ARRAY);
  std::vector<std::string> got;
  for (int k = 0; k < std::max(0, ArrayRowLength(&names.v, 0)); ++k) {
    got.emplace_back(StringValueText(ArrayElementIfPresent(&names.v, k)));
  }
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"hp", "mana"}));
  Result noNames;
  Call(noNames, "variable_instance_get_names", Args().Num(-4));
  EXPECT_EQ(noNames.kind(), KIND_ARRAY);
  EXPECT_EQ(ArrayRowLength(&noNames.v, 0), -1);
}

TEST_F(VariableBuiltinsTest, InstanceExistsWalksTheTarget) {
  CInstance* actor = Instance_Create(0, 0, 0);
  CInstance* hero = Instance_Create(0, 0, 1);
  MakeReal(hero->GetVarRef(0), 1);  // hp of the hero only
  struct Case {
    double target;
    const char* name;
    CInstance* self;
    bool expected;
  } cases[] = {
      {0, "hp", nullptr, true},  // the object with its descendants
      {static_cast<double>(actor->id), "hp", nullptr, false},
      {static_cast<double>(hero->id), "hp", nullptr, true},
      {-3, "hp", nullptr, true},
      {-1, "hp", actor, false},
      {-1, "hp", hero, true},
      {-1, "x", actor, true},  // built-ins always have a value
      {0, "nothing", nullptr, false},
      {7, "hp", nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Flag("variable_instance_exists", Args().Num(c.target).Str(c.name), c.self), c.expected)
        << c.target << " " << c.name;
  }
  hero->marked = true;
  EXPECT_FALSE(Flag("variable_instance_exists", Args().Num(0).Str("hp")));
  hero->marked = false;
  hero->deactivated = true;
  EXPECT_FALSE(Flag("variable_instance_exists", Args().Num(hero->id).Str("hp")));
  hero->deactivated = false;
}

}  // namespace
}  // namespace kv
