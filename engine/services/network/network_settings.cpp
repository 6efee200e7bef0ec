#include "engine/services/network/network_settings.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/console.h"
#include "platform/net/readiness.h"

namespace kv {

namespace {

NetworkClock g_clock = nullptr;

NetworkLogSink& Sink() {
  static NetworkLogSink sink;
  return sink;
}

}  // namespace

NetworkSettings& Network_Settings() {
  static NetworkSettings settings;
  return settings;
}

NetworkLimits& Network_Limits() {
  static NetworkLimits limits;
  return limits;
}

int64_t Network_Now() { return g_clock != nullptr ? g_clock() : net::MonotonicMicroseconds(); }

NetworkClock Network_SetClock(NetworkClock clock) { return std::exchange(g_clock, clock); }

NetworkLogSink Network_SetLogSink(NetworkLogSink sink) { return std::exchange(Sink(), std::move(sink)); }

void Network_Log(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string text;
  if (n >= 0 && static_cast<size_t>(n) >= sizeof small) {
    text.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, copy);
    text.resize(static_cast<size_t>(n));
  } else {
    text = n >= 0 ? small : "";
  }
  va_end(copy);
  if (Sink()) {
    Sink()(text.c_str());
  } else {
    DebugConsole().Output("%s", text.c_str());
  }
}

void Network_HexDump(const uint8_t* data, int64_t length) {
  for (int64_t line = 0; line < length; line += 16) {
    const int64_t n = length - line < 16 ? length - line : 16;
    std::string text;
    char part[16];
    std::snprintf(part, sizeof part, "%08x :: ", static_cast<unsigned>(line));
    text += part;
    for (int64_t i = 0; i < n; ++i) {
      std::snprintf(part, sizeof part, " %02x", data[line + i]);
      text += part;
    }
    text += '\t';
    for (int64_t i = 0; i < n; ++i) {
      const unsigned char c = data[line + i];
      text += ' ';
      const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      text += plain ? static_cast<char>(c) : '.';
    }
    text += '\n';
    Network_Log("%s", text.c_str());
  }
}

void Network_ResetSettings() {
  Network_Settings() = NetworkSettings{};
  Network_Limits() = NetworkLimits{};
  g_clock = nullptr;
}

}  // namespace kv
