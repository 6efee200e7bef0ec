// The numbered file slots of the script file families. A script's file
// number is a slot index.
//
// Text slots: 1..31 serve the file_text_* built-ins, slot 0 the single-file
// family (file_open_read ...). Binary slots: 1..31 serve file_bin_*. Each
// slot holds an in-memory stream (file_stream.h): the file is read whole at
// open and written back whole (crash-safe, into the save area) at close when
// it was opened for writing. A stream that is never closed writes nothing.
//
// Names: every script name goes through the save-area mappings. Reads look
// in the save area first, then in the read area; writes always go to the
// name's save path, and an open for writing is refused when the name has no
// save path.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/file_io.h"
#include "engine/base/file_stream.h"

namespace kv {

constexpr int kFileSlotCount = 32;
constexpr const char* kFileTooManyText = "Cannot open another file (maximum exceeded).";

enum class TextSlotState : uint8_t { kFree = 0, kRead = 1, kWrite = 2 };

struct TextFileSlot {
  std::string name;
  std::unique_ptr<LoadSave_File> file;
  TextSlotState state = TextSlotState::kFree;
  bool writeBack = false;  // closing writes the stream to its save path
};

enum BinaryFileMode : int { kBinRead = 0, kBinWrite = 1, kBinReadWrite = 2 };

struct BinaryFileSlot {
  std::string name;  // the name the stream was opened with (reopened by rewrite)
  std::unique_ptr<LoadSave_File> file;
  int mode = kBinRead;
  bool inUse = false;
  bool writeBack = false;
};

std::array<TextFileSlot, kFileSlotCount>& TextFileSlots();
std::array<BinaryFileSlot, kFileSlotCount>& BinaryFileSlots();

// Free every slot without writing anything (start-up, tests).
void File_InitTextSlots();
void File_InitBinarySlots();

// At game end: every binary slot is closed as file_bin_close does (written
// back when writable); text slots are released without writing, as a text
// file that a script never closed is never written.
void File_CloseAll();

// Closes a stream: written back to its save path when `writeBack`, else
// dropped. False when the write-back failed.
bool File_CloseStream(std::unique_ptr<LoadSave_File>& file, bool writeBack);

// --- opening (shared by the text, binary and single-file families) ---------
// Streams are filled here from the bytes the save layer reads, so that every
// family looks in the save area first and the read area second. A stream
// opened for writing carries the script name and is written to its save
// path when closed with writeBack.

// The file's bytes (save area first, then read area) for reading; a UTF-8
// byte-order mark is skipped when `text`. Null when the file is in neither.
std::unique_ptr<LoadSave_File> File_OpenExisting(const char* name, bool text);
// An empty stream to write; null when the name has no save path.
std::unique_ptr<LoadSave_File> File_OpenNew(const char* name);
// The file's bytes (save area first, then read area, else none) with the
// cursor at their end (append) or at 0 (update); null when the name has no
// save path.
std::unique_ptr<LoadSave_File> File_OpenAppend(const char* name);
std::unique_ptr<LoadSave_File> File_OpenUpdate(const char* name);
// A read-only stream over a text (never written anywhere).
std::unique_ptr<LoadSave_File> File_OpenFromText(const char* text);

// The file's bytes, save area first, then read area.
std::optional<FileBytes> File_ReadBytes(const char* name);

}  // namespace kv
