// The data layer's state at process start (see engine/core/core_reset.h).
//
// Data_ResetState frees every data structure (and empties the handle
// tables), buffer and pending asynchronous buffer save or load; closes the
// open files (byte files are written back as closing does) and the current
// ini file (written when changed, as ini_close does); forgets the
// file_find_first list, the machine-id override and the JSON object hook;
// grid run-time checks are on again.
//
// Deliberately kept: the buffer serial counter (it only grows, so a serial
// is never reused), the machine id and the clock reading at start-up (both
// fixed for the process) and the data-structure lock.
#pragma once

namespace kv {

void Data_ResetState();
// Data_ResetState, then Base_Reset.
void Data_Reset();

}  // namespace kv
