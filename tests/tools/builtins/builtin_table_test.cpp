// The built-in function table is part of the archive and compiled-code
// contract: a function id is its registration index, so names, argument
// counts, flags and their order must not move. The checked-in lists were
// written by `dump_builtins` and change only on purpose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/runner/startup/engine_reset.h"
#include "tools/builtins/builtin_dump.h"

namespace kv {
namespace {

std::string SourceDir() {
  if (const char* env = std::getenv("KV_SOURCE_DIR")) return env;
  const std::string f = __FILE__;  // <source>/tests/tools/builtins/builtin_table_test.cpp
  const size_t at = f.rfind("tests/tools/builtins/");
  return at == 0 || at == std::string::npos ? "." : f.substr(0, at - 1);
}

std::vector<std::string> Lines(std::istream& in) {
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each case registers from the engine's start state; the test leaves it so.
class BuiltinDumpTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine_Reset(); }
  void TearDown() override { Engine_Reset(); }
};

// Each list is the same however often, and after whichever other list, it
// is made: the dump starts from the engine's reset.
TEST_F(BuiltinDumpTest, RegistrationMatchesTheCheckedInTable) {
  struct Case {
    tools::BuiltinDumpOptions options;
    const char* file;
  };
  const Case kCases[] = {
      {{1, false}, "builtins_major1.tsv"},
      {{2, false}, "builtins_major2.tsv"},
      {{2, true}, "builtins_major2_restricted.tsv"},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message() << c.file << ", round " << round);
      std::ifstream file(SourceDir() + "/tests/tools/builtins/data/" + c.file);
      ASSERT_TRUE(file.good());
      const std::vector<std::string> expected = Lines(file);
      std::string table;
      std::string error;
      ASSERT_TRUE(tools::DumpBuiltins(c.options, &table, &error)) << error;
      std::istringstream in(table);
      const std::vector<std::string> actual = Lines(in);
      ASSERT_FALSE(expected.empty());
      // The first differing id names the entry that moved.
      for (size_t id = 0; id < expected.size() && id < actual.size(); ++id) {
        ASSERT_EQ(actual[id], expected[id]) << "function id " << id;
      }
      EXPECT_EQ(actual.size(), expected.size());
      // Every registered name can be called.
      for (int id = 0; id < Builtin_Count(); ++id) {
        EXPECT_NE(Builtin_Entry(id)->routine, nullptr) << Builtin_Entry(id)->name;
      }
    }
  }
}

}  // namespace
}  // namespace kv
