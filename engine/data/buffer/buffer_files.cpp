// Buffers to and from files of the save area and the game's read area.
#include <cstring>
#include <optional>

#include "engine/data/buffer/buffer.h"
#include "engine/base/file_io.h"

namespace kv {

namespace {

bool IsWebName(const char* name) {
  return std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0;
}

}  // namespace

bool Buffer::Save(const char* name, int32_t offset, int32_t size) const {
  if (name == nullptr) return false;
  const std::vector<uint8_t> bytes = CopyRange(offset, size);
  return LoadSave_WriteFile(name, bytes.data(), bytes.size());
}

bool Buffer::Load(const char* name, int32_t sourceOffset, int32_t size, int32_t destinationOffset) {
  if (name == nullptr || IsWebName(name)) return false;
  std::optional<FileBytes> bytes;
  if (LoadSave_SaveFileExists(name)) {
    bytes = LoadSave_ReadSaveFile(name);
  } else if (LoadSave_BundleFileExists(name)) {
    bytes = LoadSave_ReadBundleFile(name);
  }
  if (!bytes || bytes->size() > static_cast<size_t>(kBufferMaxSize)) return false;
  WriteFrom(bytes->data(), static_cast<int32_t>(bytes->size()), sourceOffset, size, destinationOffset);
  return true;
}

}  // namespace kv
