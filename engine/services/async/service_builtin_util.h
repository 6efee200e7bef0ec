// Small helpers shared by the built-in routines of the asynchronous
// services: results, argument texts and the input clearing after dialogs.
#pragma once
#include <string>

#include "engine/core/builtin_function.h"
#include "engine/core/value.h"
#include "engine/base/input/io_state.h"

namespace kv::services {



// Forgets all keyboard and mouse state, so the key or click that closed a
// dialog does not reach the game.
inline void ClearInput() { IO_Clear(); }

}  // namespace kv::services
