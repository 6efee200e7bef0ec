#include "engine/base/os/temp_directory.h"

#include <cstdlib>

namespace kv {
namespace {

std::string& TempFolder() {
  static std::string folder;
  return folder;
}
bool& TempFolderMade() {
  static bool made = false;
  return made;
}

}  // namespace

void TempDirectory_Init() {
  static const char* const kNames[] = {"TMPDIR", "TEMP", "TMP"};
  std::string folder = "/tmp";
  for (const char* name : kNames) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') {
      folder = value;
      break;
    }
  }
  TempFolder() = folder;
  TempFolderMade() = true;
}

std::string TempDirectory_Get() {
  if (!TempFolderMade()) TempDirectory_Init();
  return TempFolder();
}

void ShellServices_Init() { TempDirectory_Init(); }
void ShellServices_Shutdown() {
  TempFolder().clear();
  TempFolderMade() = false;
}

}  // namespace kv
