// libFuzzer target: any bytes as a data archive through the whole loader
// (container, pre-pass, every chunk reader, preparation). A corrupt archive
// must fail with a message; AddressSanitizer catches any read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/function_table.h"
#include "engine/runner/archive/archive_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool init = [] {
    kv::GetConsoleSettings().headless = true;
    kv::Function_SetCompiledCodeMode(true);
    return true;
  }();
  (void)init;
  std::string error;
  if (kv::RunnerLoadGameBytes(std::vector<uint8_t>(data, data + size), "", &error) && kv::Code_Load()) {
    kv::Runner_PrepareGameData();
  }
  kv::Runner_FreeGameData();
  return 0;
}
