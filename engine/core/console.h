// Text consoles of the runner: the start-up console (progress lines), the
// debug console (show_debug_message, "-output" file) and the runtime console
// (the runner's own lines, "-debugoutput" file).
#pragma once
#include <cstdarg>
#include <string>

namespace kv {

// The console interface.
class tagIConsole {
 public:
  virtual ~tagIConsole() = default;
  // Accepted and ignored by every console here.
  virtual bool Open(int a, int b) { return true; }
  // printf-style output.
  [[gnu::format(printf, 2, 3)]] void Output(const char* format, ...);
  virtual void OutputV(const char* format, va_list args) = 0;
};

// Accumulates its output in memory (the error report is built on one).
class TErrStreamConsole : public tagIConsole {
 public:
  static constexpr int kInitialCapacity = 102400;
  TErrStreamConsole();
  ~TErrStreamConsole() override;
  TErrStreamConsole(const TErrStreamConsole&) = delete;
  TErrStreamConsole& operator=(const TErrStreamConsole&) = delete;

  void OutputV(const char* format, va_list args) override;
  // Appends text as it is (no formatting).
  void Append(const char* text, size_t length);
  const char* text() const { return buffer_; }
  int length() const { return length_; }
  int capacity() const { return capacity_; }

 private:
  char* buffer_;
  int capacity_;
  int length_;
};

// Discards everything.
class DummyConsole : public tagIConsole {
 public:
  void OutputV(const char* format, va_list args) override {}
};

// Prints to standard output and copies to the "-output" file (selector 0)
// or the "-debugoutput" file (selector 1).
class TConsole : public tagIConsole {
 public:
  explicit TConsole(int fileSelector) : fileSelector_(fileSelector) {}
  void OutputV(const char* format, va_list args) override;
  int fileSelector() const { return fileSelector_; }

 private:
  int fileSelector_;
};

// Settings the consoles read; the runner fills them from the command line.
struct ConsoleSettings {
  bool headless = false;         // "-headless": nothing on standard output
  bool layerEra = false;         // archive of the layer era: line ends folded
  std::string outputFile;        // "-output" file, empty when not given
  std::string debugOutputFile;   // "-debugoutput" file, empty when not given
  // When set (remote debugger connected), every TConsole text goes there too.
  void (*debuggerSink)(const char* text) = nullptr;
};
ConsoleSettings& GetConsoleSettings();

// The three consoles of the run. The start-up console discards its text
// unless "-debugoutput" was given; then it prints like a TConsole with
// file selector 0.
tagIConsole& StartupConsole();
tagIConsole& DebugConsole();
tagIConsole& RuntimeConsole();

}  // namespace kv
