// The benchmark programs (bench/vm_programs) compute what their Lua
// counterparts compute.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/globals.h"
#include "engine/core/variable_names.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/instance_variables.h"
#include "tests/engine/runner/vm/vm_fixture.h"

namespace kv::vm_test {
namespace {

TEST_F(VMTest, BenchmarkProgramsGiveTheirResults) {
  std::string listing;
  for (const char* p : {"numeric", "fib", "strings", "arrays", "instances"}) {
    std::ifstream in(std::string(std::getenv("KV_SOURCE_DIR") ? std::getenv("KV_SOURCE_DIR") : "..") +
                     "/bench/vm_programs/" + p + ".kvasm");
    std::stringstream text;
    text << in.rdbuf();
    listing += text.str();
  }
  Load(listing);
  MakeObject(0, "obj");
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(0, 0, 0);
  RValue zero = Num(0);
  const int hp = Variable_FindSlot("hp") + kVariableIdBase;
  SetInstanceVariable(a, hp, kNoArrayIndex, &zero);
  SetInstanceVariable(b, hp, kNoArrayIndex, &zero);
  EXPECT_EQ(Text(Run("numeric", nullptr, nullptr, {Num(10)})), "22.50");
  EXPECT_EQ(Text(Run("fib_main", nullptr, nullptr, {Num(15)})), "610");
  EXPECT_EQ(Text(Run("strings", nullptr, nullptr, {Num(5)})), "xxxxx");
  EXPECT_EQ(Text(Run("strings", nullptr, nullptr, {Num(5000)})).size(), 5000u);
  EXPECT_EQ(Text(Run("arrays", nullptr, nullptr, {Num(100)})), "4950");
  RValue r = Run("instances", nullptr, nullptr, {Num(3)});
  FreeValue(&r);
  RValue v;
  MakeUndefined(&v);
  GetInstanceVariable(b, hp, kNoArrayIndex, &v);
  EXPECT_EQ(v.real, 3);
}

}  // namespace
}  // namespace kv::vm_test
