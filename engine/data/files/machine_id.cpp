#include "engine/data/files/machine_id.h"

#include <optional>

#include "engine/base/os/system_info.h"

namespace kv {

namespace {

std::optional<std::string>& Override() {
  static std::optional<std::string> text;
  return text;
}

}  // namespace

// The runner's reader of the identifier (engine/base/os/system_info.h)
// is the only one; these keep the secure maps' names for it.
std::string MachineId_ReadFrom(const char* path) {
  if (path == nullptr) return kMachineIdUnsupported;
  return MachineGuidFromFiles({path});
}

const std::string& MachineId_Get() {
  if (Override()) return *Override();
  static const std::string id = GetMachineGuid();
  return id;
}

void MachineId_SetOverride(const char* text) {
  if (text == nullptr) {
    Override().reset();
  } else {
    Override() = text;
  }
}

}  // namespace kv
