// A growable text buffer in the system allocator, appended to with
// printf-style formatting. The text is always terminated.
#pragma once
#include <cstdarg>

namespace kv {

struct GrowableBuffer {
  char* data = nullptr;
  int used = 0;
  int capacity = 0;

  GrowableBuffer() = default;
  ~GrowableBuffer() { Free(); }
  GrowableBuffer(const GrowableBuffer&) = delete;
  GrowableBuffer& operator=(const GrowableBuffer&) = delete;

  // Grows to 3/2 of the capacity (of `extra` when empty), or to 3/2 of
  // used + extra when that is larger.
  void Reserve(int extra);
  [[gnu::format(printf, 2, 3)]] void AppendFormat(const char* format, ...);
  void AppendFormatV(const char* format, va_list args);
  // Releases the data and zeroes all three fields.
  void Free();
};

[[gnu::format(printf, 2, 3)]] void Console_Printf(GrowableBuffer* buffer, const char* format, ...);

}  // namespace kv
