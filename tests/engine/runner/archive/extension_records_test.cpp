// The extension records: defaults, bounds, resizing and lookups.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/runner/archive/extension_packages.h"

namespace kv {
namespace {

TEST(ExtensionRecords, NewRecordsHaveTheirInitialValues) {
  CExtensionPackage pkg;
  EXPECT_EQ(pkg.GetFile(0), nullptr);
  ASSERT_EQ(pkg.idName.rfind("temp", 0), 0u);
  EXPECT_LT(std::atoi(pkg.idName.c_str() + 4), 999);
  CExtensionFunction fn;
  EXPECT_EQ(fn.kind, 0);
  EXPECT_EQ(fn.argCount, -1);
  EXPECT_EQ(fn.ArgType(0), 2);
  fn.SetArgType(15, 1);
  fn.SetArgType(16, 1);
  fn.SetArgType(-1, 1);
  EXPECT_EQ(fn.ArgType(15), 1);
  EXPECT_EQ(fn.ArgType(16), 2);
}

TEST(ExtensionRecords, ResizingKeepsDestroysAndAdds) {
  CExtensionFile file;
  file.SetFunctionCount(30);
  for (int i = 0; i < 30; ++i) file.GetFunction(i)->name = "f" + std::to_string(i);
  CExtensionFunction* kept = file.GetFunction(9);
  file.SetFunctionCount(10);
  EXPECT_EQ(file.GetFunction(9), kept);
  EXPECT_EQ(file.GetFunction(10), nullptr);
  EXPECT_EQ(file.GetFunction(-1), nullptr);
  file.SetFunctionCount(30);
  EXPECT_EQ(file.GetFunction(9)->name, "f9");
  EXPECT_EQ(file.GetFunction(29)->name, "");
  EXPECT_EQ(file.GetFunction(29)->argCount, -1);
  file.SetConstantCount(-4);
  EXPECT_EQ(file.constants.size(), 0u);
  file.SetConstantCount(1);
  EXPECT_NE(file.GetConstant(0), nullptr);
  EXPECT_EQ(file.GetConstant(1), nullptr);
}

TEST(ExtensionRecords, FindFunctionTakesTheEarlierFile) {
  CExtensionPackage pkg;
  pkg.SetFileCount(2);
  for (int f = 0; f < 2; ++f) {
    pkg.GetFile(f)->SetFunctionCount(1);
    pkg.GetFile(f)->GetFunction(0)->name = "gog_init";
    pkg.GetFile(f)->GetFunction(0)->id = f + 1;
  }
  ASSERT_NE(pkg.FindFunction("gog_init"), nullptr);
  EXPECT_EQ(pkg.FindFunction("gog_init")->id, 1);
  EXPECT_EQ(pkg.FindFunction("GOG_INIT"), nullptr);  // case counts
  EXPECT_EQ(pkg.FindFunction(nullptr), nullptr);
}

}  // namespace
}  // namespace kv
