// Fixture for the tests of objects, variables and code: fresh name tables
// and built-in variable table, collector mode off, fatal errors thrown, and
// a check that every object a test made was freed again.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/builtin_variables.h"
#include "engine/core/collector.h"
#include "engine/core/globals.h"
#include "engine/core/object_base.h"
#include "engine/core/variable_names.h"
#include "tests/engine/core/value_test_support.h"

namespace kv::test {

class ObjectsTest : public ScriptErrorsThrow {
 protected:
  void SetUp() override {
    ScriptErrorsThrow::SetUp();
    Collector_SetMode(false);
    Variable_FreeTables();
    BuiltinVariable_Init();
    Variable_ResetSlotFlags();
    tableCountAtStart_ = ObjectTable_Count();
  }
  void TearDown() override {
    if (TWObjectBase* global = Variable_GlobalObject()) {
      Variable_SetGlobalObject(nullptr);
      FreeObjectBase(global);
    }
    Variable_SetScopeHead(nullptr);
    Collector_SetMode(false);
    EXPECT_EQ(ObjectTable_Count(), tableCountAtStart_) << "objects left in the object table";
    BuiltinVariable_FreeAll();
    Variable_FreeTables();
    Variable_ResetSlotFlags();
    ScriptErrorsThrow::TearDown();
  }

 private:
  int tableCountAtStart_ = 0;
};

}  // namespace kv::test
