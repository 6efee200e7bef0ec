#include "engine/data/files/machine_id.h"

#include <optional>

#include "engine/runner/base/file_io.h"

namespace kv {

namespace {

std::optional<std::string>& Override() {
  static std::optional<std::string> text;
  return text;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

std::string MachineId_ReadFrom(const char* path) {
  std::optional<FileBytes> bytes = path != nullptr ? LoadSave_ReadFile(path) : std::nullopt;
  if (!bytes) return kMachineIdUnsupported;
  std::string text(bytes->begin(), bytes->end());
  // The identifier is one line; a zero byte ends it as it ends any text.
  text = text.substr(0, text.find('\0'));
  size_t first = 0;
  while (first < text.size() && IsSpace(text[first])) ++first;
  size_t last = text.size();
  while (last > first && IsSpace(text[last - 1])) --last;
  if (last == first) return kMachineIdUnsupported;
  return text.substr(first, last - first);
}

const std::string& MachineId_Get() {
  if (Override()) return *Override();
  static const std::string id = MachineId_ReadFrom("/etc/machine-id");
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
