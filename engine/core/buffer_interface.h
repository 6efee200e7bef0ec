// The two byte sinks and sources the value runtime serialises through. The
// buffer family and the memory stream (engine/data) implement them; the value
// runtime knows nothing else about either.
#pragma once
#include <cstdint>

#include "engine/core/value.h"

namespace kv {

// Type codes of the typed buffer operations (the script constants
// buffer_u8 .. buffer_text). The value runtime uses S32, F64, STRING and U64.
enum BufferType : int {
  BUFFER_U8 = 1,      // unsigned 8-bit
  BUFFER_S8 = 2,      // signed 8-bit
  BUFFER_U16 = 3,     // unsigned 16-bit
  BUFFER_S16 = 4,     // signed 16-bit
  BUFFER_U32 = 5,     // unsigned 32-bit
  BUFFER_S32 = 6,     // signed 32-bit
  BUFFER_F16 = 7,     // half float (not supported by the buffers)
  BUFFER_F32 = 8,     // 32-bit float
  BUFFER_F64 = 9,     // 64-bit float
  BUFFER_BOOL = 10,   // one byte, 0 or 1
  BUFFER_STRING = 11, // NUL-terminated string
  BUFFER_U64 = 12,    // unsigned 64-bit
  BUFFER_TEXT = 13,   // string without terminator
};

// A binary buffer with typed reads and writes at its cursor.
class IBuffer {
 public:
  virtual ~IBuffer() = default;
  // Writes `value` converted to `type` at the cursor and advances. The value
  // runtime passes numbers (kind 0) for BUFFER_S32 and BUFFER_F64, an int64
  // (kind 10) for BUFFER_U64 and a string for BUFFER_STRING. Returns 0 on
  // success.
  virtual int Write(int type, const RValue* value) = 0;
  // Reads a value of `type` at the cursor into `out` and advances. `out`
  // holds a valid value, which the buffer releases before storing; numeric
  // types may come back as any numeric kind, strings as a string. Past the
  // end of the data the read fails (non-zero status) and `out` holds a number
  // (the buffers of engine/data/buffer give -3, the outside mark). Returns 0
  // on success.
  virtual int Read(int type, RValue* out) = 0;
  // Bytes left between the cursor and the end of the readable data. Used to
  // reject counts that the remaining data cannot hold.
  virtual int64_t BytesLeft() const = 0;
};

// A plain byte stream (little-endian data) with a read/write position.
class IByteStream {
 public:
  virtual ~IByteStream() = default;
  // Appends `length` bytes at the position and advances; returns bytes written.
  virtual int32_t WriteBytes(const void* src, int32_t length) = 0;
  // Reads up to `length` bytes at the position and advances; returns the
  // bytes read (fewer at the end of the data).
  virtual int32_t ReadBytes(void* dst, int32_t length) = 0;
  // Bytes left between the position and the end of the data.
  virtual int64_t BytesLeft() const = 0;
};

}  // namespace kv
