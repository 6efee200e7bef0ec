// Seed inputs a fuzz target makes for itself: run with KV_FUZZ_SEEDS_OUT set
// to a folder, a target that knows how to write valid inputs writes them
// there from LLVMFuzzerInitialize and ends (scripts/fuzz.sh does this before
// fuzzing). Without the variable nothing happens.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace kv::fuzz {

// The folder to write seeds to, or null when none was asked for.
inline const char* SeedFolder() {
  const char* folder = std::getenv("KV_FUZZ_SEEDS_OUT");
  return folder != nullptr && folder[0] != '\0' ? folder : nullptr;
}

inline void WriteSeed(const char* folder, const std::string& name, const std::string& bytes) {
  std::ofstream(std::string(folder) + "/" + name, std::ios::binary) << bytes;
}

inline void WriteSeed(const char* folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  WriteSeed(folder, name, std::string(bytes.begin(), bytes.end()));
}

}  // namespace kv::fuzz
