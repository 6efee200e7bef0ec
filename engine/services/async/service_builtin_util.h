// Small helpers shared by the built-in routines of the asynchronous
// services: results, argument texts and the input clearing after dialogs.
#pragma once
#include <string>

#include "engine/core/builtin_function.h"
#include "engine/core/value.h"
#include "engine/base/input/io_state.h"

#define KV_SERVICE_BUILTIN(name) \
  void name(::kv::RValue& result, ::kv::CInstance* self, ::kv::CInstance* other, int argc, ::kv::RValue* args)

namespace kv::services {

inline void SetReal(RValue& result, double d) {
  ClearValue(&result);
  MakeReal(&result, d);
}

inline void SetString(RValue& result, const std::string& text) {
  ClearValue(&result);
  MakeStringLength(&result, text.data(), static_cast<int>(text.size()));
}

// Forgets all keyboard and mouse state, so the key or click that closed a
// dialog does not reach the game.
inline void ClearInput() { IO_Clear(); }

}  // namespace kv::services
