#include "engine/core/runtime_helpers.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/memory.h"

namespace kv {

uint32_t ColourAlphaToARGB(uint32_t colour, float alpha) {
  int a = 0;
  const float scaled = alpha * 255.0f;
  if (std::isnan(scaled) || scaled < 0.0f)
    a = 0;
  else if (scaled >= 256.0f)
    a = 255;
  else
    a = static_cast<int>(scaled);
  if (a > 255) a = 255;
  const uint32_t r = colour & 0xFF;
  const uint32_t g = (colour >> 8) & 0xFF;
  const uint32_t b = (colour >> 16) & 0xFF;
  return (static_cast<uint32_t>(a) << 24) | (r << 16) | (g << 8) | b;
}

void EmptyFunction(void* a, void* b) {}

namespace {

// The symbol of a backtrace_symbols line "module(symbol+0x1f) [0x...]",
// demangled when it is a C++ name; the whole line when it has none.
std::string SymbolName(const char* line) {
  const char* open = std::strchr(line, '(');
  const char* plus = open ? std::strpbrk(open, "+)") : nullptr;
  if (open == nullptr || plus == nullptr || plus == open + 1) return line;
  std::string mangled(open + 1, plus);
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  std::string out = (status == 0 && demangled) ? demangled : mangled;
  std::free(demangled);
  return out;
}

}  // namespace

char* CaptureStackTraceText() {
  void* frames[100];
  const int count = backtrace(frames, 100);
  char** symbols = count > 0 ? backtrace_symbols(frames, count) : nullptr;
  std::string text;
  char line[512];
  for (int i = 1; i < count; ++i) {
    std::string name = symbols ? SymbolName(symbols[i]) : std::string("?");
    if (name.size() > 255) name.resize(255);
    uintptr_t address = reinterpret_cast<uintptr_t>(frames[i]);
    Dl_info info;
    if (dladdr(frames[i], &info) != 0 && info.dli_saddr != nullptr)
      address = reinterpret_cast<uintptr_t>(info.dli_saddr);
    std::snprintf(line, sizeof line, "%i: %s - 0x%0X\r\n", count - i - 1, name.c_str(),
                  static_cast<unsigned>(address & 0xFFFFFFFFu));
    text += line;
  }
  std::free(symbols);
  char* out = static_cast<char*>(MemAlloc(text.size() + 1, __FILE__, __LINE__, false));
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

namespace {

struct EventTrace {
  bool open = false;
  std::string path;
  std::vector<unsigned char> buffer;
  size_t bufferBytes = 0;
};

EventTrace& Trace() {
  static EventTrace* t = new EventTrace();
  return *t;
}

void AppendBytes(const std::string& path, const unsigned char* data, size_t n) {
  if (n == 0) return;
  FILE* f = std::fopen(path.c_str(), "ab");
  if (f == nullptr) return;
  std::fwrite(data, 1, n, f);
  std::fclose(f);
}

void FlushTrace(EventTrace& t) {
  AppendBytes(t.path, t.buffer.data(), t.buffer.size());
  t.buffer.clear();
}

}  // namespace

bool EventTrace_Open(const char* path, size_t bufferBytes) {
  EventTrace_Close();
  if (path == nullptr || path[0] == '\0') return false;
  EventTrace& t = Trace();
  t.path = path;
  t.bufferBytes = bufferBytes;
  t.buffer.clear();
  t.buffer.reserve(bufferBytes);
  t.open = true;
  return true;
}

void EventTrace_Close() {
  EventTrace& t = Trace();
  if (!t.open) return;
  FlushTrace(t);
  t.open = false;
}

bool EventTrace_IsOpen() { return Trace().open; }

void EventTrace_Log(const char* format, ...) {
  EventTrace& t = Trace();
  if (!t.open || format == nullptr) return;
  char text[512];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (n < 0) return;
  if (n > static_cast<int>(sizeof text) - 1) n = sizeof text - 1;
  unsigned char record[8 + sizeof text];
  std::memcpy(record, "EVNT", 4);
  const uint32_t length = static_cast<uint32_t>(n);
  std::memcpy(record + 4, &length, 4);
  std::memcpy(record + 8, text, length);
  const size_t size = 8 + length;
  if (t.bufferBytes == 0) {
    AppendBytes(t.path, record, size);
    return;
  }
  if (t.buffer.size() + size > t.bufferBytes) FlushTrace(t);
  if (size > t.bufferBytes) {
    AppendBytes(t.path, record, size);
    return;
  }
  t.buffer.insert(t.buffer.end(), record, record + size);
}

}  // namespace kv
