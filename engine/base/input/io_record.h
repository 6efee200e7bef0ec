// Recording every step's input to a file and playing a recorded file back
// in place of the devices. A file has no header: one record per step, little
// endian: last character (2 bytes), typed text (1,025 units), last key,
// current key (4 each), held, released, pressed (256 each), last button and
// button (10 x 4 each), mouse held, released, pressed (30 each), wheel up and
// down (10 each), cursor x and y, window mouse x and y (4 each).
#pragma once
#include <cstdint>

#include "engine/base/input/io_banks.h"
#include "engine/base/input/io_state.h"

namespace kv {

constexpr int kIoRecordSize = 3034;

void IO_EncodeRecord(const StepBank& bank, uint8_t out[kIoRecordSize]);
// Stores a record's fields into the bank (other fields are left as they are).
void IO_DecodeRecord(const uint8_t in[kIoRecordSize], StepBank* bank);

// Opens the files asked for. The record file is the save-area path of the
// name, written through a temporary file that replaces it when the files are
// closed (IO_CloseRecordFiles): a killed run leaves the old recording; the
// playback file is looked for in the save area first, then read
// through the program folder's mapping. A file that cannot be opened leaves
// that mode off.
void IO_OpenRecordFiles(const InputInitOptions& options);
void IO_CloseRecordFiles();
// The next record into the step bank (the typed-text length follows the
// text; device 0's position follows the recorded window mouse position).
// False at the end of the file: nothing is read and the state stays.
bool IO_ReadRecordedStep();
// The step bank as one record, flushed to the file.
void IO_WriteRecordedStep();

}  // namespace kv
