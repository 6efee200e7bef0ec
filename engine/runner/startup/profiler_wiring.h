// Connects the profiler to the frame loop, the room drawing, the start-up
// and the shutdown.
#pragma once

namespace kv {

// Install before the store layer, which chains in front of the profile dump.
void Runner_InstallProfiler();

}  // namespace kv
