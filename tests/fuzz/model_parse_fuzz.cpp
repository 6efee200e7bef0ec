// libFuzzer target: any bytes as a model text. Besides the sanitizers'
// checks it holds two invariants:
//   - a refused text leaves the command list untouched and says why;
//   - an accepted text written back in the file form parses again to the
//     same commands, and that second text is identical to the first
//     written form (the writer and the reader agree).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/model_format.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

std::vector<kv::ModelCommand> Sentinel() { return std::vector<kv::ModelCommand>(1); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<kv::ModelCommand> commands = Sentinel();
  std::string reason;
  if (!kv::Model_Parse(data, size, &commands, &reason)) {
    Check(!reason.empty());
    Check(commands.size() == 1);
    return 0;
  }
  const std::string written = kv::Model_FileText(commands);
  std::vector<kv::ModelCommand> again;
  std::string why;
  Check(kv::Model_Parse(reinterpret_cast<const uint8_t*>(written.data()), written.size(), &again, &why));
  Check(again.size() == commands.size());
  Check(kv::Model_FileText(again) == written);
  return 0;
}
