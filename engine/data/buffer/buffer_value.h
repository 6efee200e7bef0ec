// Conversion of script values to the bytes of a buffer data type and back,
// shared by the typed operations and the asynchronous helpers.
#pragma once
#include <cstdint>

#include "engine/core/value.h"

namespace kv {

// The bytes of one encoded value: `bytes` points at `small` for numbers and
// at the value's own text for strings (valid while the value lives).
struct EncodedValue {
  uint8_t small[8] = {};
  const uint8_t* bytes = nullptr;
  int64_t length = 0;
};

// Converts as a typed write does. False for unsupported types (f16, unknown)
// and for string types whose value yields no text.
bool EncodeBufferValue(int type, const RValue* value, EncodedValue& e);

// Builds the value of a numeric data type from its bytes into `out` (which
// holds nothing to release). Unknown types give the number 0.
void DecodeBufferValue(int type, const uint8_t* bytes, RValue* out);

}  // namespace kv
