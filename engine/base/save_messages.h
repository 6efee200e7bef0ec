// The console lines of the save area and the file layer go through here to
// the runtime console. Tests (and tools without a console) can catch them.
#pragma once

namespace kv {

[[gnu::format(printf, 1, 2)]] void SaveArea_Message(const char* format, ...);

// When set, every line goes to the hook instead of the console. Null restores
// the console.
using SaveMessageHook = void (*)(const char* text);
void SaveArea_SetMessageHook(SaveMessageHook hook);

}  // namespace kv
