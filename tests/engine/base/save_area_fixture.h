// A scratch tree for the save-area tests: <root>/game is the program folder
// and the working directory, <root>/save the save folder, <root>/elsewhere a
// folder outside every root. The process runs in <root>/game by default.
// Console lines of the save layer are collected in `messages`.
#pragma once
#include <dirent.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/base_reset.h"
#include "engine/base/file_system.h"
#include "engine/base/save_area.h"
#include "engine/base/save_messages.h"

namespace kv::testing {

inline std::vector<std::string>& CapturedMessages() {
  static std::vector<std::string> lines;
  return lines;
}

inline void CaptureMessage(const char* text) { CapturedMessages().emplace_back(text); }

inline void WriteText(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in a folder (without "." and ".."), sorted.
inline std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(dir)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// A scratch save area ("game", "save" and "elsewhere" below a new folder,
// the working directory in "game") on an engine reset by the fixture's
// ResetEngine: the base layer's reset here, a higher layer's in fixtures of
// higher layers.
class SaveAreaTest : public ::testing::Test {
 protected:
  virtual void ResetEngine() { Base_Reset(); }

  void SetUp() override {
    char pattern[] = "/tmp/kv_save_test_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    char real[PATH_MAX];
    ASSERT_NE(::realpath(pattern, real), nullptr);
    root_ = real;
    for (const char* sub : {"game", "save", "elsewhere"}) ASSERT_TRUE(Directory_Create(P(sub)));
    char cwd[PATH_MAX];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    previousDirectory_ = cwd;
    ASSERT_EQ(::chdir(P("game").c_str()), 0);
    ResetEngine();
    SaveArea_SetProgramFolder(P("game") + "/");
    SaveArea_SetWorkingDirectory(P("game") + "/");
    SaveArea_SetSaveFolder(P("save"));
    CapturedMessages().clear();
    SaveArea_SetMessageHook(&CaptureMessage);
  }

  void TearDown() override {
    ResetEngine();
    ASSERT_EQ(::chdir(previousDirectory_.c_str()), 0);
    ::chmod(root_.c_str(), 0700);
    Directory_RemoveRecursive(root_);
  }

  // A path below the scratch root.
  std::string P(const std::string& relative) const { return relative.empty() ? root_ : root_ + "/" + relative; }

  bool MessageContains(const std::string& text) const {
    for (const std::string& line : CapturedMessages()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::string root_;
  std::string previousDirectory_;
};

}  // namespace kv::testing
