#include "engine/data/files/file_slots.h"

#include <cstring>

#include "engine/base/save_area.h"

namespace kv {

namespace {

// A stream that holds `bytes` and writes to the save path of `name` when it
// is closed with write-back. The cursor is left at the end of the bytes.
std::unique_ptr<LoadSave_File> StreamOver(const char* name, const void* bytes, size_t length) {
  std::unique_ptr<LoadSave_File> file = LoadSave_FOpen(name, "w");
  if (file && length > 0) LoadSave_FWrite(bytes, 1, length, file.get());
  return file;
}

bool HasSavePath(const char* name) { return name != nullptr && !LoadSave_MapSavePath(name).empty(); }

}  // namespace

std::array<TextFileSlot, kFileSlotCount>& TextFileSlots() {
  static std::array<TextFileSlot, kFileSlotCount> slots;
  return slots;
}

std::array<BinaryFileSlot, kFileSlotCount>& BinaryFileSlots() {
  static std::array<BinaryFileSlot, kFileSlotCount> slots;
  return slots;
}

void File_InitTextSlots() {
  for (TextFileSlot& s : TextFileSlots()) s = TextFileSlot{};
}

void File_InitBinarySlots() {
  for (BinaryFileSlot& s : BinaryFileSlots()) s = BinaryFileSlot{};
}

void File_CloseAll() {
  for (BinaryFileSlot& s : BinaryFileSlots()) {
    if (s.file) File_CloseStream(s.file, s.writeBack);
    s = BinaryFileSlot{};
  }
  File_InitTextSlots();
}

bool File_CloseStream(std::unique_ptr<LoadSave_File>& file, bool writeBack) {
  if (!file) return true;
  if (writeBack) return LoadSave_FClose(std::move(file));
  file.reset();
  return true;
}

std::optional<FileBytes> File_ReadBytes(const char* name) {
  if (name == nullptr) return std::nullopt;
  if (LoadSave_SaveFileExists(name)) {
    if (std::optional<FileBytes> bytes = LoadSave_ReadSaveFile(name)) return bytes;
  }
  return LoadSave_ReadBundleFile(name);
}

std::unique_ptr<LoadSave_File> File_OpenExisting(const char* name, bool text) {
  std::optional<FileBytes> bytes = File_ReadBytes(name);
  if (!bytes) return nullptr;
  std::unique_ptr<LoadSave_File> file = StreamOver(name, bytes->data(), bytes->size());
  if (!file) return nullptr;
  const bool bom = bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF;
  LoadSave_FSeek(file.get(), text && bom ? 3 : 0, 0);
  return file;
}

std::unique_ptr<LoadSave_File> File_OpenNew(const char* name) {
  if (!HasSavePath(name)) return nullptr;
  return StreamOver(name, nullptr, 0);
}

std::unique_ptr<LoadSave_File> File_OpenAppend(const char* name) {
  if (!HasSavePath(name)) return nullptr;
  std::optional<FileBytes> bytes = File_ReadBytes(name);
  return bytes ? StreamOver(name, bytes->data(), bytes->size()) : StreamOver(name, nullptr, 0);
}

std::unique_ptr<LoadSave_File> File_OpenUpdate(const char* name) {
  std::unique_ptr<LoadSave_File> file = File_OpenAppend(name);
  if (file) LoadSave_FSeek(file.get(), 0, 0);
  return file;
}

std::unique_ptr<LoadSave_File> File_OpenFromText(const char* text) {
  if (text == nullptr) text = "";
  std::unique_ptr<LoadSave_File> file = StreamOver("FileFromString", text, std::strlen(text));
  if (file) LoadSave_FSeek(file.get(), 0, 0);
  return file;
}

}  // namespace kv
