// A world at its start state for each test: fatal script errors throw,
// the built-in variable table holds the instance accessors, no objects, no
// instances, default modes and no services.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/builtin_variables.h"
#include "engine/core/error.h"
#include "engine/core/variable_names.h"
#include "engine/world/instance.h"
#include "engine/world/instance_builtin_variables.h"
#include "engine/world/instance_registry.h"
#include "engine/world/object_table.h"
#include "engine/world/world_reset.h"
#include "engine/world/world_state.h"

namespace kv {

class WorldTest : public ::testing::Test {
 protected:
  // The world's reset; fixtures of higher layers reset theirs.
  virtual void ResetEngine() { World_Reset(); }

  void SetUp() override {
    ResetEngine();
    SetFatalErrorHook(ThrowScriptErrorHook);
    Variable_InitTables(0, kInstanceSlots);
    BuiltinVariable_Init();
    InstallInstanceVariableAccessors();
  }
  void TearDown() override { ResetEngine(); }

  // Between the cases of one test: the fixture's start state again.
  void StartOver() {
    TearDown();
    SetUp();
  }

  // An object record with a name, a parent and a default sprite.
  static CObject* MakeObject(int index, const char* name, int parent = -1, int sprite = -1) {
    CObject* o = Object_Insert(index);
    o->SetName(name);
    o->parent = parent;
    o->sprite = sprite;
    Object_LinkParents();
    return o;
  }

  static constexpr int kInstanceSlots = 16;
};

inline double Real(const RValue& v) { return v.real; }

}  // namespace kv
