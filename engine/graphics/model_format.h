// The model text format. Line 1 is the format version "100", line 2 the
// command count, then one line per command: the kind and its ten values
// with four decimals (integer fields as their integer value). Files end
// their lines with CR LF and pad each value to ten places; buffers write
// every line as a zero-terminated string. Readers take CR, LF and zero
// bytes as line ends and skip empty lines.
//
// Reading is all-or-nothing: the whole text is checked before anything is
// handed back, and a fault gives a one-line reason instead.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/model.h"

namespace kv {

// The next non-empty line of bytes at *pos (advanced past it); false at the
// end of the data.
bool Model_ReadLine(const uint8_t* data, size_t size, size_t* pos, std::string* line);

// Parses a whole model text. On a fault returns false with a reason such
// as "unsupported version line" and leaves `out` untouched.
bool Model_Parse(const uint8_t* data, size_t size, std::vector<ModelCommand>* out, std::string* reason);

// The file form (CR LF line ends) and the lines of the buffer form (each
// ending in "\n"; the buffer writer adds the zero byte after it).
std::string Model_FileText(const std::vector<ModelCommand>& commands);
std::vector<std::string> Model_BufferLines(const std::vector<ModelCommand>& commands);

}  // namespace kv
