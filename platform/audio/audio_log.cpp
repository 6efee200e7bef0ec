// Diagnostics sink and clock shared by the output devices.
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>

#include "platform/audio/audio_output.h"

namespace kv {

namespace {
std::atomic<AudioLogSink> g_sink{nullptr};
}

void SetAudioLogSink(AudioLogSink sink) { g_sink.store(sink); }

void AudioLog(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (AudioLogSink sink = g_sink.load()) {
    sink(text);
  } else {
    std::fputs(text, stderr);
  }
}

int64_t AudioClockMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace kv
