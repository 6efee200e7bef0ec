#include "engine/core/console.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/memory.h"

namespace kv {

namespace {

// Formats into a string of exactly the needed length.
std::string FormatV(const char* format, va_list args) {
  char small[1024];
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n), '\0');
  va_copy(copy, args);
  std::vsnprintf(out.data(), out.size() + 1, format, copy);
  va_end(copy);
  return out;
}

void AppendToFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "a+");
  if (f == nullptr) return;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// Every CR LF or LF CR pair becomes one character.
std::string FoldLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    out.push_back(c);
    if ((c == '\r' || c == '\n') && i + 1 < text.size()) {
      const char d = text[i + 1];
      if ((d == '\r' || d == '\n') && d != c) ++i;
    }
  }
  return out;
}

}  // namespace

void tagIConsole::Output(const char* format, ...) {
  va_list args;
  va_start(args, format);
  OutputV(format, args);
  va_end(args);
}

TErrStreamConsole::TErrStreamConsole()
    : buffer_(static_cast<char*>(MemAlloc(kInitialCapacity, __FILE__, __LINE__, false))),
      capacity_(kInitialCapacity),
      length_(0) {
  buffer_[0] = '\0';
}

TErrStreamConsole::~TErrStreamConsole() { MemFree(buffer_); }

void TErrStreamConsole::OutputV(const char* format, va_list args) {
  if (format == nullptr) return;
  const std::string text = FormatV(format, args);
  Append(text.data(), text.size());
}

void TErrStreamConsole::Append(const char* text, size_t length) {
  if (static_cast<size_t>(length_) + length + 2 >= static_cast<size_t>(capacity_)) {
    const size_t grown = static_cast<size_t>(capacity_) + length + 1024;
    buffer_ = static_cast<char*>(MemRealloc(buffer_, grown, __FILE__, __LINE__));
    capacity_ = static_cast<int>(grown);
  }
  std::memcpy(buffer_ + length_, text, length);
  length_ += static_cast<int>(length);
  buffer_[length_] = '\0';
}

void TConsole::OutputV(const char* format, va_list args) {
  if (format == nullptr) return;
  const ConsoleSettings& s = GetConsoleSettings();
  const std::string text = FormatV(format, args);
  if (!s.headless && !s.layerEra) std::fwrite(text.data(), 1, text.size(), stdout);
  if (s.debuggerSink != nullptr) s.debuggerSink(text.c_str());
  if (fileSelector_ == 1 && !s.debugOutputFile.empty()) AppendToFile(s.debugOutputFile, text);
  if (fileSelector_ == 0 && !s.outputFile.empty()) AppendToFile(s.outputFile, text);
  if (!s.headless) {
    if (s.layerEra) {
      const std::string folded = FoldLineEnds(text);
      std::fwrite(folded.data(), 1, folded.size(), stdout);
    }
    std::fflush(stdout);
  }
}

ConsoleSettings& GetConsoleSettings() {
  static ConsoleSettings* settings = new ConsoleSettings();
  return *settings;
}

// The consoles live until the process ends (never destroyed, so that code
// running in static destructors may still write).
tagIConsole& StartupConsole() {
  static DummyConsole* quiet = new DummyConsole();
  static TConsole* printing = new TConsole(0);
  if (GetConsoleSettings().debugOutputFile.empty()) return *quiet;
  return *printing;
}

tagIConsole& DebugConsole() {
  static TConsole* console = new TConsole(0);
  return *console;
}

tagIConsole& RuntimeConsole() {
  static TConsole* console = new TConsole(1);
  return *console;
}

}  // namespace kv
