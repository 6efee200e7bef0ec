// The binary value format of the data structures' stored text: a kind word
// (int32, little-endian) and a payload chosen by the whole word. Written and
// read through a byte stream (the memory stream of engine/data implements
// IByteStream).
#pragma once
#include <cstdint>

#include "engine/core/buffer_interface.h"
#include "engine/core/value.h"

namespace kv {

// Forms accepted by ReadValue.
enum ValueStreamForm : int32_t {
  VALUE_FORM_CURRENT = 0,
  VALUE_FORM_LEGACY = 1,  // kind word, real, string for every entry
  VALUE_FORM_OLD = 2,     // reals, strings and arrays only
};

// Appends one value: the whole kind word, then 0/13 a double, 1 an int32
// length and the text's bytes, 2 rows of values, 3 the 8-byte address, 7 an
// int32, 10 an int64; any other word only itself (and a debug line).
void WriteValue(IByteStream* stream, const RValue* v);

// Releases what `out` holds (it must hold a valid value), then reads one
// value in the given form. Returns false when the data is corrupt (counts
// the remaining data cannot hold, nesting too deep); `out` is then left a
// valid value holding what was read.
bool ReadValue(RValue* out, IByteStream* stream, int32_t form);

// Little-endian helpers over a byte stream. Reads past the end give zeros.
void StreamWriteInt32(IByteStream* s, int32_t n);
void StreamWriteInt64(IByteStream* s, int64_t n);
void StreamWriteReal(IByteStream* s, double d);
int32_t StreamReadInt32(IByteStream* s);
int64_t StreamReadInt64(IByteStream* s);
double StreamReadReal(IByteStream* s);

}  // namespace kv
