// Mixer diagnostics go to the engine's debug console.
#pragma once

namespace kv {
[[gnu::format(printf, 1, 2)]] void MixerLog(const char* format, ...);
}
