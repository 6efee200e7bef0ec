// A world with the action built-ins registered (plus position_destroy,
// which one of them runs), game values reset, the relative flag off, and
// calls by name on behalf of an instance.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/sound/audio_system.h"
#include "engine/core/builtin_function.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/runner/actions/action_builtins.h"
#include "engine/runner/commands/game_values.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/world/instance_builtins.h"
#include "tests/engine/world/collision_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv {

inline RValue Num(double d) {
  RValue v;
  MakeReal(&v, d);
  return v;
}
inline RValue Text(const char* text) {
  RValue v;
  MakeString(&v, text);
  return v;
}

class ActionTest : public CollisionTest {
 protected:
  void ResetEngine() override { Engine_Reset(); }
  void SetUp() override {
    CollisionTest::SetUp();
    GetConsoleSettings().headless = true;
    InitInstanceFunctions();
    Function_Action_Register();
  }

  // Calls the built-in by name on behalf of `self`; the arguments are
  // released afterwards. Strings in the result are not kept.
  RValue Call(const char* name, CInstance* self, std::vector<RValue> args = {}) {
    return test_support::CallBuiltinTaking(name, std::move(args), self);
  }
  // A question's answer: must be real 1 or 0.
  bool Ask(const char* name, CInstance* self, std::vector<RValue> args = {}) {
    const RValue r = Call(name, self, std::move(args));
    EXPECT_EQ(KindOf(&r), static_cast<uint32_t>(KIND_NUMBER)) << name;
    EXPECT_TRUE(r.real == 0.0 || r.real == 1.0) << name << " gave " << r.real;
    return r.real == 1.0;
  }
  static bool ErrorSaid(const char* text) { return LastErrorText().find(text) != std::string::npos; }

  // A plain instance of object 0 (16 x 16 sprite at its position).
  CInstance* Plain(float x = 100, float y = 100) {
    if (!Object_Exists(0)) SpriteObject(0, kSquare16);
    return Place(0, x, y);
  }};

}  // namespace kv
