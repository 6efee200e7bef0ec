// Shared set-up of the loader tests: a clean loader and registries, the
// runtime console captured; the archive description that uses every chunk
// is the builder tests' one (tests/support/full_archive.h).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/function_table.h"
#include "engine/runner/archive/archive_loader.h"
#include "engine/runner/archive/builtin_families.h"
#include "engine/runner/archive/loader_state.h"
#include "engine/runner/archive/runner_ini.h"
#include "engine/runner/startup/engine_reset.h"
#include "tools/archive/archive_corrupt.h"
#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_writer.h"
#include "tests/support/full_archive.h"

namespace kv::loader_test {

using namespace kv::archive;

inline std::string& Captured() {
  static std::string text;
  return text;
}

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    Captured().clear();
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = [](const char* text) { Captured() += text; };
  }
  void TearDown() override { Engine_Reset(); }

  // Keeps the bytes, runs the pre-pass and the dispatcher.
  bool Load(std::vector<uint8_t> bytes) {
    error_.clear();
    if (!RunnerLoadGameBytes(std::move(bytes), "", &error_)) return false;
    if (!Code_Load()) {
      error_ = Loader().lastError;
      return false;
    }
    if (!LoadGameData()) {
      error_ = Loader().lastError;
      return false;
    }
    return true;
  }
  bool LoadDesc(const ArchiveDesc& d) { return Load(WriteArchive(d)); }

  std::string error_;
};

using test_support::FullDesc;
using test_support::ReadU32;
using test_support::Solid;

inline void WriteU32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) d.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}

inline const WrittenChunk* FindChunk(const BuiltArchive& b, const std::string& tag) {
  for (const WrittenChunk& c : b.chunks) {
    if (c.tag == tag) return &c;
  }
  return nullptr;
}

}  // namespace kv::loader_test
