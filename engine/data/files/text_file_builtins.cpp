// The file_text_* built-ins over text slots 1..31.
#include <cstdio>
#include <string>

#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/data/files/file_builtin_util.h"
#include "engine/data/files/file_builtins.h"
#include "engine/data/files/file_slots.h"
#include "engine/data/files/file_text_io.h"

namespace kv {

namespace {

using files::ArgText;

constexpr const char* kNotForReading = "File is not opened for reading.";
constexpr const char* kNotForWriting = "File not opened for writing.";

// The lowest free slot 1..31, or -1 after the "maximum exceeded" report.
int FreeTextSlot() {
  std::array<TextFileSlot, kFileSlotCount>& slots = TextFileSlots();
  for (int i = 1; i < kFileSlotCount; ++i) {
    if (slots[static_cast<size_t>(i)].state == TextSlotState::kFree) return i;
  }
  ShowError(kFileTooManyText, false);
  return -1;
}

// Puts an opened stream into a slot; the result is the slot number.
void Occupy(RValue& result, int index, const char* name, std::unique_ptr<LoadSave_File> file, TextSlotState state,
            bool writeBack) {
  TextFileSlot& slot = TextFileSlots()[static_cast<size_t>(index)];
  slot.name = name;
  slot.file = std::move(file);
  slot.state = state;
  slot.writeBack = writeBack;
  Result_Real(result, index);
}

// The slot of args[0] when it is open in `state`, else null after `report`.
TextFileSlot* SlotIn(RValue* args, TextSlotState state, const char* report) {
  const int32_t index = ArgToInt32(args, 0);
  if (index >= 1 && index < kFileSlotCount) {
    TextFileSlot& slot = TextFileSlots()[static_cast<size_t>(index)];
    if (slot.state == state && slot.file) return &slot;
  }
  ShowError(report, false);
  return nullptr;
}

void FailedOpen(const char* name) { DebugConsole().Output("ERROR!!! :: Failed to open file: %s\n", name); }

// Opens the file named by args[0] with `open` into the lowest free slot:
// the result is the slot number, or -1 when no slot is free or the file
// cannot be opened.
void OpenIntoFreeSlot(RValue& result, RValue* args, std::unique_ptr<LoadSave_File> (*open)(const char*),
                      TextSlotState state, bool writeBack) {
  Result_Real(result, -1);
  const int index = FreeTextSlot();
  if (index < 0) return;
  const char* name = ArgText(args, 0);
  std::unique_ptr<LoadSave_File> file = open(name);
  if (!file) {
    FailedOpen(name);
    return;
  }
  Occupy(result, index, name, std::move(file), state, writeBack);
}

std::unique_ptr<LoadSave_File> OpenExistingText(const char* name) { return File_OpenExisting(name, true); }

KV_BUILTIN(F_file_text_open_read) {
  OpenIntoFreeSlot(result, args, OpenExistingText, TextSlotState::kRead, false);
}

KV_BUILTIN(F_file_text_open_write) { OpenIntoFreeSlot(result, args, File_OpenNew, TextSlotState::kWrite, true); }

KV_BUILTIN(F_file_text_open_append) {
  OpenIntoFreeSlot(result, args, File_OpenAppend, TextSlotState::kWrite, true);
}

KV_BUILTIN(F_file_text_open_from_string) {
  Result_Real(result, -1);
  if (KindOf(&args[0]) != KIND_STRING) {
    DebugConsole().Output("ERROR!!! :: wrong type for filename\n");
    return;
  }
  const int index = FreeTextSlot();
  if (index < 0) return;
  std::unique_ptr<LoadSave_File> file = File_OpenFromText(StringValueText(&args[0]));
  if (file) Occupy(result, index, "FileFromString", std::move(file), TextSlotState::kRead, false);
}

KV_BUILTIN(F_file_text_close) {
  const int32_t index = ArgToInt32(args, 0);
  if (index < 1 || index >= kFileSlotCount) {
    ShowError("Trying to close text file that has not been opened.", false);
    return;
  }
  TextFileSlot& slot = TextFileSlots()[static_cast<size_t>(index)];
  if (slot.state == TextSlotState::kFree) return;
  File_CloseStream(slot.file, slot.writeBack);
  slot = TextFileSlot{};
}

KV_BUILTIN(F_file_text_eof) {
  if (TextFileSlot* slot = SlotIn(args, TextSlotState::kRead, kNotForReading))
    Result_Flag(result, LoadSave_FEof(slot->file.get()));
}

KV_BUILTIN(F_file_text_eoln) {
  if (TextFileSlot* slot = SlotIn(args, TextSlotState::kRead, kNotForReading))
    Result_Flag(result, LoadSave_FEoln(slot->file.get()));
}

KV_BUILTIN(F_file_text_read_string) {
  if (TextFileSlot* slot = SlotIn(args, TextSlotState::kRead, kNotForReading))
    Result_String(result, File_ReadLineText(slot->file.get(), SIZE_MAX, false));
}

KV_BUILTIN(F_file_text_readln) {
  if (TextFileSlot* slot = SlotIn(args, TextSlotState::kRead, kNotForReading))
    Result_String(result, File_ReadThroughLineEnd(slot->file.get(), SIZE_MAX));
}

KV_BUILTIN(F_file_text_read_real) {
  if (TextFileSlot* slot = SlotIn(args, TextSlotState::kRead, kNotForReading)) {
    double value = 0;
    LoadSave_FReadReal(slot->file.get(), &value);
    Result_Real(result, value);
  }
}

KV_BUILTIN(F_file_text_write_string) {
  if (TextFileSlot* slot = SlotIn(args, TextSlotState::kWrite, kNotForWriting))
    LoadSave_FPuts(slot->file.get(), ArgText(args, 1));
}

KV_BUILTIN(F_file_text_write_real) {
  if (TextFileSlot* slot = SlotIn(args, TextSlotState::kWrite, kNotForWriting)) {
    char text[64];
    std::snprintf(text, sizeof text, "%g ", ArgToReal(args, 1));
    LoadSave_FPuts(slot->file.get(), text);
  }
}

KV_BUILTIN(F_file_text_writeln) {
  if (TextFileSlot* slot = SlotIn(args, TextSlotState::kWrite, kNotForWriting)) LoadSave_FPuts(slot->file.get(), "\n");
}

}  // namespace

void RegisterTextFileFunctions() {
  static constexpr BuiltinRow kTextFileBuiltins[] = {
      {"file_text_open_from_string", F_file_text_open_from_string, 1, 0},
      {"file_text_open_read", F_file_text_open_read, 1, 0},
      {"file_text_open_write", F_file_text_open_write, 1, 0},
      {"file_text_open_append", F_file_text_open_append, 1, 0},
      {"file_text_close", F_file_text_close, 1, 0},
      {"file_text_eof", F_file_text_eof, 1, 0},
      {"file_text_eoln", F_file_text_eoln, 1, 0},
      {"file_text_read_string", F_file_text_read_string, 1, 0},
      {"file_text_read_real", F_file_text_read_real, 1, 0},
      {"file_text_readln", F_file_text_readln, 1, 0},
      {"file_text_write_string", F_file_text_write_string, 2, 0},
      {"file_text_write_real", F_file_text_write_real, 2, 0},
      {"file_text_writeln", F_file_text_writeln, 1, 0},
  };
  RegisterBuiltinRows(kTextFileBuiltins);
}

}  // namespace kv
