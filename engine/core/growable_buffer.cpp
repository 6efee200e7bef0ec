#include "engine/core/growable_buffer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/memory.h"

namespace kv {

void GrowableBuffer::Reserve(int extra) {
  if (extra < 0) extra = 0;
  int64_t grown = capacity == 0 ? int64_t{extra} * 3 / 2 : int64_t{capacity} * 3 / 2;
  const int64_t wanted = (int64_t{used} + extra) * 3 / 2;
  if (wanted > grown) grown = wanted;
  if (grown < used + extra + 1) grown = int64_t{used} + extra + 1;
  if (grown > 0x7FFFFFFF) grown = 0x7FFFFFFF;
  auto* fresh = static_cast<char*>(std::malloc(static_cast<size_t>(grown)));
  if (fresh == nullptr) OutOfMemoryHandler(static_cast<size_t>(grown));
  if (data != nullptr) {
    std::memcpy(fresh, data, static_cast<size_t>(used) + 1);
    std::free(data);
  } else {
    fresh[0] = '\0';
  }
  data = fresh;
  capacity = static_cast<int>(grown);
}

void GrowableBuffer::AppendFormatV(const char* format, va_list args) {
  if (format == nullptr) return;
  const int formatLength = static_cast<int>(std::strlen(format));
  const int want = formatLength > 16 ? formatLength : 16;
  if (capacity - used < want) Reserve(want);
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    const int room = capacity - used;
    const int n = std::vsnprintf(data + used, static_cast<size_t>(room), format, copy);
    va_end(copy);
    if (n < 0) {
      data[used] = '\0';
      return;
    }
    if (n < room) {
      used += n;
      return;
    }
    // Did not fit: grow by the usual step, or at least by what is needed.
    const int step = capacity + (formatLength > 32 ? formatLength : 32) * 3 / 2;
    Reserve(step > n + 1 ? step : n + 1);
  }
}

void GrowableBuffer::AppendFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

void GrowableBuffer::Free() {
  std::free(data);
  data = nullptr;
  used = 0;
  capacity = 0;
}

void Console_Printf(GrowableBuffer* buffer, const char* format, ...) {
  if (buffer == nullptr) return;
  va_list args;
  va_start(args, format);
  buffer->AppendFormatV(format, args);
  va_end(args);
}

}  // namespace kv
