// The single-file family (file_open_read ... file_writeln) on text slot 0.
// Its names go through the save-area mappings like every other file name.
#include <cstdio>

#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/data/files/file_builtin_util.h"
#include "engine/data/files/file_builtins.h"
#include "engine/data/files/file_slots.h"
#include "engine/data/files/file_text_io.h"

namespace kv {

namespace {


constexpr size_t kMaxLineBytes = 1023;
constexpr const char* kNotForReading = "File not opened for reading.";
constexpr const char* kNotForWriting = "File not opened for writing.";

TextFileSlot& Slot() { return TextFileSlots()[0]; }

void CloseSlot() {
  TextFileSlot& slot = Slot();
  if (slot.state != TextSlotState::kFree) File_CloseStream(slot.file, slot.writeBack);
  slot = TextFileSlot{};
}

void Occupy(const char* name, std::unique_ptr<LoadSave_File> file, TextSlotState state) {
  TextFileSlot& slot = Slot();
  slot.name = name;
  slot.file = std::move(file);
  slot.state = state;
  slot.writeBack = state == TextSlotState::kWrite;
}

// The stream when slot 0 is in `state`, else null after `report`.
LoadSave_File* StreamIn(TextSlotState state, const char* report) {
  TextFileSlot& slot = Slot();
  if (slot.state == state && slot.file) return slot.file.get();
  ShowError(report, false);
  return nullptr;
}

KV_BUILTIN(F_file_open_read) {
  const char* name = ArgToString(args, 0);
  CloseSlot();
  if (name == nullptr) return;
  if (std::unique_ptr<LoadSave_File> file = File_OpenExisting(name, true))
    Occupy(name, std::move(file), TextSlotState::kRead);
}

void OpenForWriting(RValue* args, bool append, const char* report) {
  const char* name = ArgToString(args, 0);
  std::unique_ptr<LoadSave_File> file;
  if (name != nullptr) file = append ? File_OpenAppend(name) : File_OpenNew(name);
  if (!file) {
    ShowError(report, false);
    return;
  }
  CloseSlot();
  Occupy(name, std::move(file), TextSlotState::kWrite);
}

KV_BUILTIN(F_file_open_write) { OpenForWriting(args, false, "Error opening file for writing."); }
KV_BUILTIN(F_file_open_append) { OpenForWriting(args, true, "Error opening file for appending."); }

KV_BUILTIN(F_file_close) { CloseSlot(); }

KV_BUILTIN(F_file_eof) {
  if (LoadSave_File* file = StreamIn(TextSlotState::kRead, "File is not opened for reading."))
    Result_Flag(result, LoadSave_FEof(file));
}

KV_BUILTIN(F_file_read_string) {
  if (LoadSave_File* file = StreamIn(TextSlotState::kRead, kNotForReading))
    Result_String(result, File_ReadLineText(file, kMaxLineBytes, true));
}

KV_BUILTIN(F_file_readln) {
  if (LoadSave_File* file = StreamIn(TextSlotState::kRead, kNotForReading))
    Result_String(result, File_ReadThroughLineEnd(file, kMaxLineBytes));
}

KV_BUILTIN(F_file_read_real) {
  if (LoadSave_File* file = StreamIn(TextSlotState::kRead, kNotForReading)) {
    double value = 0;
    LoadSave_FReadReal(file, &value);
    Result_Real(result, value);
  }
}

KV_BUILTIN(F_file_write_string) {
  if (LoadSave_File* file = StreamIn(TextSlotState::kWrite, kNotForWriting))
    LoadSave_FPuts(file, files::ArgText(args, 0));
}

KV_BUILTIN(F_file_write_real) {
  if (LoadSave_File* file = StreamIn(TextSlotState::kWrite, kNotForWriting)) {
    char text[400];  // "%10.4f" of the largest double fits
    std::snprintf(text, sizeof text, "%10.4f", ArgToReal(args, 0));
    LoadSave_FPuts(file, text);
  }
}

KV_BUILTIN(F_file_writeln) {
  if (LoadSave_File* file = StreamIn(TextSlotState::kWrite, kNotForWriting)) LoadSave_FPuts(file, "\n");
}

}  // namespace

void RegisterSingleFileFunctions() {
  static constexpr BuiltinRow kSingleFileBuiltins[] = {
      {"file_open_read", F_file_open_read, 1, 0},
      {"file_open_write", F_file_open_write, 1, 0},
      {"file_open_append", F_file_open_append, 1, 0},
      {"file_close", F_file_close, 0, 0},
      {"file_read_string", F_file_read_string, 0, 0},
      {"file_read_real", F_file_read_real, 0, 0},
      {"file_readln", F_file_readln, 0, 0},
      {"file_write_string", F_file_write_string, 1, 0},
      {"file_write_real", F_file_write_real, 1, 0},
      {"file_writeln", F_file_writeln, 0, 0},
      {"file_eof", F_file_eof, 0, 0},
  };
  RegisterBuiltinRows(kSingleFileBuiltins);
}

}  // namespace kv
