// The file_bin_* built-ins over binary slots 1..31.
#include <cmath>
#include <cstdint>

#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/data/files/file_builtin_util.h"
#include "engine/data/files/file_builtins.h"
#include "engine/data/files/file_slots.h"

namespace kv {

namespace {

using files::ArgText;

constexpr const char* kNotOpened = "File is not opened.";

// The slot of args[0] when in use, else null after `report`.
BinaryFileSlot* UsedSlot(RValue* args, const char* report) {
  const int32_t index = ArgToInt32(args, 0);
  if (index >= 1 && index < kFileSlotCount) {
    BinaryFileSlot& slot = BinaryFileSlots()[static_cast<size_t>(index)];
    if (slot.inUse && slot.file) return &slot;
  }
  ShowError(report, false);
  return nullptr;
}

KV_BUILTIN(F_file_bin_open) {
  Result_Real(result, -1);
  std::array<BinaryFileSlot, kFileSlotCount>& slots = BinaryFileSlots();
  int index = -1;
  for (int i = 1; i < kFileSlotCount && index < 0; ++i) {
    if (!slots[static_cast<size_t>(i)].inUse) index = i;
  }
  if (index < 0) {
    ShowError(kFileTooManyText, false);
    return;
  }
  const char* name = ArgText(args, 0);
  int mode = ArgToInt32(args, 1);
  if (mode != kBinRead && mode != kBinWrite) mode = kBinReadWrite;

  std::unique_ptr<LoadSave_File> file;
  switch (mode) {
    case kBinRead: file = File_OpenExisting(name, false); break;
    case kBinWrite: file = File_OpenNew(name); break;
    default: file = File_OpenUpdate(name); break;
  }
  if (!file) {
    DebugConsole().Output("Error opening binary file %s\n", name);
    return;
  }
  BinaryFileSlot& slot = slots[static_cast<size_t>(index)];
  slot.name = name;
  slot.file = std::move(file);
  slot.mode = mode;
  slot.inUse = true;
  slot.writeBack = mode != kBinRead;
  Result_Real(result, index);
}

KV_BUILTIN(F_file_bin_rewrite) {
  BinaryFileSlot* slot = UsedSlot(args, "Trying to rewrite unopened file.");
  if (slot == nullptr) return;
  File_CloseStream(slot->file, slot->writeBack);
  slot->file = File_OpenNew(slot->name.c_str());
  if (!slot->file) {
    // The name has no save path: the slot is released rather than left
    // pointing at nothing.
    DebugConsole().Output("Error opening binary file %s\n", slot->name.c_str());
    *slot = BinaryFileSlot{};
    return;
  }
  slot->mode = kBinWrite;
  slot->writeBack = true;
}

KV_BUILTIN(F_file_bin_close) {
  BinaryFileSlot* slot = UsedSlot(args, "Trying to close unopened file.");
  if (slot == nullptr) return;
  File_CloseStream(slot->file, slot->writeBack);
  *slot = BinaryFileSlot{};
}

KV_BUILTIN(F_file_bin_seek) {
  if (BinaryFileSlot* slot = UsedSlot(args, kNotOpened)) {
    const double position = ArgToReal(args, 1);
    LoadSave_FSeek(slot->file.get(), std::isfinite(position) ? TruncateToInt64(position) : 0, 0);
  }
}

KV_BUILTIN(F_file_bin_size) {
  if (BinaryFileSlot* slot = UsedSlot(args, kNotOpened))
    Result_Real(result, static_cast<double>(slot->file->bytes().size()));
}

KV_BUILTIN(F_file_bin_position) {
  if (BinaryFileSlot* slot = UsedSlot(args, kNotOpened))
    Result_Real(result, static_cast<double>(LoadSave_FTell(slot->file.get())));
}

KV_BUILTIN(F_file_bin_read_byte) {
  BinaryFileSlot* slot = UsedSlot(args, kNotOpened);
  if (slot == nullptr) return;
  uint8_t byte = 0;
  if (slot->mode == kBinWrite || LoadSave_FRead(&byte, 1, 1, slot->file.get()) != 1) {
    ShowError("Error reading byte.", false);
    Result_Real(result, 0);
    return;
  }
  Result_Real(result, byte);
}

KV_BUILTIN(F_file_bin_write_byte) {
  BinaryFileSlot* slot = UsedSlot(args, kNotOpened);
  if (slot == nullptr || slot->mode == kBinRead) return;
  const uint8_t byte = static_cast<uint8_t>(ArgToInt32(args, 1) & 0xFF);
  LoadSave_FWrite(&byte, 1, 1, slot->file.get());
}

}  // namespace

void RegisterBinaryFileFunctions() {
  static constexpr BuiltinRow kBinaryFileBuiltins[] = {
      {"file_bin_open", F_file_bin_open, 2, 0},
      {"file_bin_rewrite", F_file_bin_rewrite, 1, 0},
      {"file_bin_close", F_file_bin_close, 1, 0},
      {"file_bin_position", F_file_bin_position, 1, 0},
      {"file_bin_size", F_file_bin_size, 1, 0},
      {"file_bin_seek", F_file_bin_seek, 2, 0},
      {"file_bin_read_byte", F_file_bin_read_byte, 1, 0},
      {"file_bin_write_byte", F_file_bin_write_byte, 2, 0},
  };
  RegisterBuiltinRows(kBinaryFileBuiltins);
}

}  // namespace kv
