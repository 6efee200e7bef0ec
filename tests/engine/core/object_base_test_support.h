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
    BuiltinVariable_Init();
  }
  void TearDown() override {
    Variable_ResetGlobals();  // the test's global object; any other object left is a leak
    EXPECT_EQ(ObjectTable_Count(), 0) << "objects left in the object table";
    ScriptErrorsThrow::TearDown();
  }
};

}  // namespace kv::test
