#include "engine/audio/mixer/mixer_log.h"

#include <cstdarg>

#include "engine/core/console.h"

namespace kv {

void MixerLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  DebugConsole().OutputV(format, args);
  va_end(args);
}

}  // namespace kv
