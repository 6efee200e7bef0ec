#include "engine/base/save_messages.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/console.h"

namespace kv {

namespace {
SaveMessageHook g_hook = nullptr;
}

void SaveArea_SetMessageHook(SaveMessageHook hook) { g_hook = hook; }

void SaveArea_Message(const char* format, ...) {
  char text[4096];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (g_hook != nullptr) {
    g_hook(text);
    return;
  }
  RuntimeConsole().Output("%s", text);
}

}  // namespace kv
