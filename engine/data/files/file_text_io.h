// Line reads over in-memory file streams, shared by the text-file and the
// single-file families.
#pragma once
#include <cstddef>
#include <string>

#include "engine/base/file_stream.h"

namespace kv {

// The bytes up to the next CR or LF (or the end), at most maxBytes of them.
// Bytes 0xFF are skipped. With consumeEnd the line end that stopped the read
// (CR, LF or CR LF) is stepped over; otherwise the cursor stays on it.
std::string File_ReadLineText(LoadSave_File* file, size_t maxBytes, bool consumeEnd);

// The bytes up to and including the next LF (CR kept), or to the end; at
// most maxBytes of them. Empty at the end of the file.
std::string File_ReadThroughLineEnd(LoadSave_File* file, size_t maxBytes);

}  // namespace kv
