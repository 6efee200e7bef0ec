// Shared between the profiler's own files only.
#pragma once
#include "engine/runner/profiler/profiler.h"

namespace kv {

ProfilerState& Profiler_MutableState();

}  // namespace kv
