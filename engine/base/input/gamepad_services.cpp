#include "engine/base/input/gamepad_services.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/core/console.h"
#include "engine/core/error_report.h"

namespace kv {

namespace {

void DebugConsoleOutput(const char* text) { DebugConsole().Output("%s", text); }
void ShowErrorNoAbort(const char* text) { ShowErrorMessage(text, false); }

GamepadServices Defaults() {
  GamepadServices s;
  s.debugOutput = DebugConsoleOutput;
  s.showError = ShowErrorNoAbort;
  return s;
}

}  // namespace

GamepadServices& Gamepad_Services() {
  static GamepadServices services = Defaults();
  return services;
}

void Gamepad_ResetServices() { Gamepad_Services() = Defaults(); }

void Gamepad_DebugOutput(const char* format, ...) {
  auto out = Gamepad_Services().debugOutput;
  if (out == nullptr) return;
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  out(text.c_str());
}

}  // namespace kv
