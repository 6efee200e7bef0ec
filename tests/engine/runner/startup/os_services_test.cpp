#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/os/locale_info.h"
#include "engine/base/os/process.h"
#include "engine/base/os/runner_tuning.h"
#include "engine/base/os/system_info.h"
#include "engine/base/os/temp_directory.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

class ScratchFolder {
 public:
  ScratchFolder() {
    path_ = fs::temp_directory_path() / ("kv_os_test_" + std::to_string(getpid()));
    fs::create_directories(path_);
  }
  ~ScratchFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(LocaleInfo, LanguageTableAndLocaleNames) {
  EXPECT_EQ(LanguageTable_Count(), 120);
  EXPECT_STREQ(LanguageCodeForPrimaryId(6), "da");
  EXPECT_STREQ(LanguageCodeForPrimaryId(46), "dsb") << "the first row of an id wins";
  EXPECT_STREQ(LanguageCodeForPrimaryId(3), "ca");
  EXPECT_STREQ(LanguageCodeForPrimaryId(999), "--");

  EXPECT_EQ(LanguageCodeFromLocale("da_DK.UTF-8"), "da");
  EXPECT_EQ(LanguageCodeFromLocale("en_GB@euro"), "en");
  EXPECT_EQ(LanguageCodeFromLocale("C"), "--");
  EXPECT_EQ(LanguageCodeFromLocale("xx_YY"), "--");
  EXPECT_EQ(RegionCodeFromLocale("da_DK.UTF-8"), "DK");
  EXPECT_EQ(RegionCodeFromLocale("pt_br"), "BR");
  EXPECT_EQ(RegionCodeFromLocale("C.UTF-8"), "");
}

TEST(SystemInfo, MachineIdAndVersion) {
  ScratchFolder dir;
  std::string idFile = (dir.path() / "machine-id").string();
  std::ofstream(idFile) << "0123456789abcdef0123456789abcdef\n";
  EXPECT_EQ(MachineGuidFromFiles({(dir.path() / "missing").string(), idFile}), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(MachineGuidFromFiles({(dir.path() / "missing").string()}), "NOT SUPPORTED");
  std::ofstream(idFile) << "";
  EXPECT_EQ(MachineGuidFromFiles({idFile}), "NOT SUPPORTED");

  EXPECT_EQ(OSVersionFromRelease("6.1.0-13-amd64"), 6 * 65536 + 1);
  EXPECT_EQ(OSVersionFromRelease("10"), 10 * 65536);
  EXPECT_EQ(OSVersionFromRelease("unknown"), -1);
  EXPECT_GT(Platform_OSVersion(), 0);
  EXPECT_EQ(Platform_DpiX(), 96) << "no display in tests";
}

TEST(SystemInfo, MachineDescriptionListsAdaptersLastFirst) {
  MachineFacts facts;
  facts.cpuBrand = "Brand";
  facts.cores = 4;
  facts.logical = 8;
  facts.system64 = true;
  facts.availablePhysical = 0x1234;
  facts.memoryLoad = 42;
  facts.adapters = {{1920, 1080, 60, 32, "first", 0x100}, {800, 600, 75, 16, "second", 0}};
  EXPECT_EQ(FormatMachineDescription(facts),
            "\"cpu\" : \"Brand\",\"cpuN\" : \"4,8\",\"w64\" : \"64\",\"phyM\" : \"0x0000000000001234\","
            "\"ldM\" : \"42\",\"mon\" : \"2,(800,600,75,16,'second',0x00000000,)"
            "(1920,1080,60,32,'first',0x00000100,)\",");
  int cores = 0, logical = 0;
  GetProcessorCounts(&cores, &logical);
  EXPECT_GE(logical, 1);
  EXPECT_GE(cores, 1);
  EXPECT_LE(cores, logical);
}

TEST(TempDirectory, FromTheEnvironment) {
  const char* saved = std::getenv("TMPDIR");
  std::string keep = saved != nullptr ? saved : "";
  setenv("TMPDIR", "/scratch/space/", 1);
  TempDirectory_Init();
  EXPECT_EQ(TempDirectory_Get(), "/scratch/space/") << "kept as given";
  unsetenv("TMPDIR");
  unsetenv("TEMP");
  unsetenv("TMP");
  TempDirectory_Init();
  EXPECT_EQ(TempDirectory_Get(), "/tmp");
  if (saved != nullptr) setenv("TMPDIR", keep.c_str(), 1);
  TempDirectory_Init();
}

TEST(Process, UrlNormalisationAndArgumentSplitting) {
  EXPECT_EQ(NormaliseUrl("http:\\\\example.com\\a\\b"), "http://example.com/a/b");
  EXPECT_EQ(NormaliseUrl("http://example.com//a///b"), "http://example.com/a/b");
  EXPECT_EQ(NormaliseUrl("///x"), "/x");
  EXPECT_EQ(NormaliseUrl("http://e.com/?q=\"hi\""), "http://e.com/?q=%22hi%22");

  std::vector<std::string> expected{"-a", "two words", "b"};
  EXPECT_EQ(SplitArgumentText("  -a \"two words\"\tb "), expected);
}

int g_pumps = 0;
void CountPump() { ++g_pumps; }

TEST(Process, ExecuteWaitsInTheGivenFolderAndKeepsPumping) {
  ScratchFolder dir;
  OsServices_SetMessagePump(CountPump);
  g_pumps = 0;
  EXPECT_TRUE(ExecuteProcess("/bin/sh", "-c \"sleep 0.12; echo done > marker.txt\"", dir.path().c_str(), true));
  EXPECT_TRUE(fs::exists(dir.path() / "marker.txt")) << "the wait ended only after the program";
  EXPECT_GE(g_pumps, 1);
  OsServices_SetMessagePump(nullptr);

  EXPECT_FALSE(ExecuteProcess(nullptr, nullptr, nullptr, true));
  EXPECT_FALSE(ExecuteProcess("/no/such/program", nullptr, nullptr, true));
}

TEST(RunnerTuning, WindowsSectionRespectsTheCommandLine) {
  auto lookup = [](std::map<std::string, std::string> values) {
    return [values](const char* key) -> std::optional<std::string> {
      auto it = values.find(key);
      if (it == values.end()) return std::nullopt;
      return it->second;
    };
  };
  RunnerTuning t;
  Options_ApplyWindowsSection(lookup({{"SleepMargin", "-5"}, {"VertexBufferMethod", "7"}, {"CreateTexturesOnDemand", "1"}}),
                              t);
  EXPECT_EQ(t.sleepMargin, 0);
  EXPECT_EQ(t.vertexBufferMethod, VertexBufferMethod::Single) << "7 changes nothing";
  EXPECT_TRUE(t.texturesOnDemand);

  RunnerTuning locked;
  locked.sleepMargin = 3;
  locked.sleepMarginLocked = true;
  locked.alternateSyncLocked = true;
  locked.vertexBufferLocked = true;
  Options_ApplyWindowsSection(
      lookup({{"SleepMargin", "20"}, {"AlternateSyncMethod", "1"}, {"VertexBufferMethod", "2"}}), locked);
  EXPECT_EQ(locked.sleepMargin, 3);
  EXPECT_FALSE(locked.alternateSync);
  EXPECT_EQ(locked.vertexBufferMethod, VertexBufferMethod::Single);
}

}  // namespace
}  // namespace kv
