// A scratch save area for one test: <root>/game is the program folder, the
// working directory and the current directory; <root>/save the save folder.
// Everything is put back and removed at the end of the scope.
#pragma once
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/file_system.h"
#include "engine/base/save_area.h"

namespace kv::test {

class ScratchSaveArea {
 public:
  ScratchSaveArea() {
    char pattern[] = "/tmp/kv_services_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    char real[PATH_MAX];
    if (::realpath(pattern, real) == nullptr) return;
    root_ = real;
    Directory_Create(root_ + "/game");
    Directory_Create(root_ + "/save");
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) != nullptr) previous_ = cwd;
    ok_ = ::chdir((root_ + "/game").c_str()) == 0;
    Apply();
  }
  // Makes the save area use these folders again (after an engine reset).
  void Apply() const {
    SaveArea_Reset();
    SaveArea_SetProgramFolder(root_ + "/game/");
    SaveArea_SetWorkingDirectory(root_ + "/game/");
    SaveArea_SetSaveFolder(root_ + "/save");
  }
  ~ScratchSaveArea() {
    SaveArea_Reset();
    if (!previous_.empty()) (void)::chdir(previous_.c_str());
    if (!root_.empty()) Directory_RemoveRecursive(root_);
  }
  ScratchSaveArea(const ScratchSaveArea&) = delete;
  ScratchSaveArea& operator=(const ScratchSaveArea&) = delete;

  bool ok() const { return ok_; }
  std::string Save(const std::string& relative) const { return root_ + "/save/" + relative; }
  std::string Game(const std::string& relative) const { return root_ + "/game/" + relative; }

  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string root_;
  std::string previous_;
  bool ok_ = false;
};

}  // namespace kv::test
