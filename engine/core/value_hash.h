// The hash of a value under which maps file their keys.
#pragma once
#include <cstdint>

#include "engine/core/value.h"

namespace kv {

// CRC-32 of the value's bytes: a real's 8 bytes; a string's text (a missing
// text hashes as the empty one, 0xFFFFFFFF); the 8 payload bytes of arrays,
// pointers, vectors, objects and accessors; 0 for undefined and unset; the
// double of int32, int64 and bool (so 7, int32 7 and int64 7 hash alike).
// Pure; any thread.
uint32_t Value_Hash(const RValue* v);

}  // namespace kv
