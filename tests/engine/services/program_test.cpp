// load_csv, zip_unzip, parameters, environment and starting programs.
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/data/ds/ds_grid.h"
#include "engine/services/async/program_builtins.h"
#include "tests/engine/services/async_test_support.h"
#include "tests/engine/services/scratch_save_area.h"

namespace kv::test {
namespace {

class ProgramTest : public AsyncTest {};

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

TEST_F(ProgramTest, LoadCsvNeedsAFileNameString) {
  EXPECT_EQ(CallReal("load_csv", {Val(5)}), -1);
  EXPECT_TRUE(ErrorOccurred());
  EXPECT_NE(LastErrorText().find("load_csv - parameter should be a filename"), std::string::npos);
  ResetErrorState();
  EXPECT_EQ(CallReal("load_csv", {Val("missing.csv")}), -1);
  EXPECT_FALSE(ErrorOccurred());
}

TEST_F(ProgramTest, LoadCsvBuildsAGridOfStrings) {
  ScratchSaveArea area;
  ASSERT_TRUE(area.ok());
  ScratchSaveArea::Write(area.Game("table.csv"), "a,b,c\n\"x,y\",2\n");
  const int32_t grid = static_cast<int32_t>(CallReal("load_csv", {Val("table.csv")}));
  CDS_Grid* g = DsGrid_Get(grid);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Width(), 3);
  EXPECT_EQ(g->Height(), 2);
  EXPECT_STREQ(StringValueText(g->Cell(2, 0)), "c");
  EXPECT_STREQ(StringValueText(g->Cell(0, 1)), "x,y");
  EXPECT_STREQ(StringValueText(g->Cell(1, 1)), "2");
  EXPECT_EQ(KindOf(g->Cell(2, 1)), KIND_NUMBER);  // past the short line's end
}

std::string g_zipPath;
std::string g_zipFolder;

TEST_F(ProgramTest, ZipUnzipMapsBothPathsAndReturnsTheExtractorsResult) {
  ScratchSaveArea area;
  ASSERT_TRUE(area.ok());
  EXPECT_EQ(CallReal("zip_unzip", {Val("a.zip"), Val("out")}), 0);
  EXPECT_NE(TakeOutput().find("no zip extractor"), std::string::npos);

  SetZipExtractor([](const char* zip, const char* folder) {
    g_zipPath = zip;
    g_zipFolder = folder;
    return 4;
  });
  ScratchSaveArea::Write(area.Game("bundled.zip"), "PK");
  EXPECT_EQ(CallReal("zip_unzip", {Val("bundled.zip"), Val("out")}), 4);
  EXPECT_EQ(g_zipPath, area.Game("bundled.zip"));
  EXPECT_EQ(g_zipFolder, area.Save("out"));
  ScratchSaveArea::Write(area.Save("bundled.zip"), "PK");  // the save area comes first
  CallReal("zip_unzip", {Val("bundled.zip"), Val("out")});
  EXPECT_EQ(g_zipPath, area.Save("bundled.zip"));
  SetZipExtractor(nullptr);
}

TEST_F(ProgramTest, ParametersAndEnvironment) {
  const std::vector<std::string> saved = Program_Parameters();
  EXPECT_FALSE(saved.empty());  // the process's own arguments until the runner sets them
  Program_SetParameters({"game", "-debug"});
  EXPECT_EQ(CallReal("parameter_count"), 2);
  EXPECT_EQ(Call("parameter_string", {Val(1)}).str(), "-debug");
  for (int bad : {-1, 2}) EXPECT_EQ(Call("parameter_string", {Val(bad)}).str(), "");
  Program_SetParameters(saved);

  ::setenv("KV_SERVICES_TEST_VAR", "value 1", 1);
  EXPECT_EQ(Call("environment_get_variable", {Val("KV_SERVICES_TEST_VAR")}).str(), "value 1");
  ::unsetenv("KV_SERVICES_TEST_VAR");
  EXPECT_EQ(Call("environment_get_variable", {Val("KV_SERVICES_TEST_VAR")}).str(), "");
}

TEST_F(ProgramTest, ArgumentTextSplitsIntoWordsWithoutExpansion) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"  a  b ", {"a", "b"}},
      {"\"a b\" c", {"a b", "c"}},
      {"x\"y z\"w", {"xy zw"}},
      {"\\\"q\\\"", {"\"q\""}},
      {"$HOME;rm *", {"$HOME;rm", "*"}},
      {"\"\"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Program_SplitArguments(c.text), c.words) << c.text;
}

TEST_F(ProgramTest, ExecuteProgramRunsWithoutAShell) {
  ScratchSaveArea area;
  ASSERT_TRUE(area.ok());
  const std::string spaced = area.Game("a b.txt");
  const std::string literal = area.Game("$HOME;x");
  const std::string args = "\"" + spaced + "\" \"" + literal + "\"";
  EXPECT_EQ(CallReal("execute_program", {Val("touch"), Val(args.c_str()), Val(1)}), 0);
  EXPECT_TRUE(FileExists(spaced));
  EXPECT_TRUE(FileExists(literal));  // no shell expanded "$HOME" or split at ';'

  EXPECT_EQ(CallReal("execute_program", {Val("false"), Val(""), Val(1)}), 0);
  EXPECT_EQ(CallReal("execute_program", {Val("kv-no-such-program"), Val(""), Val(0)}), -1);
  EXPECT_EQ(TakeOutput(), "Cannot execute kv-no-such-program\n");

  // Without waiting, and through the open action of a program file.
  const std::string later = area.Game("later.txt");
  EXPECT_EQ(CallReal("execute_shell", {Val("touch"), Val(later.c_str())}), 0);
  for (int i = 0; i < 500 && !FileExists(later); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(FileExists(later));
}

}  // namespace
}  // namespace kv::test
