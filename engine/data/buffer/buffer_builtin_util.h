// Shared helpers of the buffer built-in routines.
#pragma once
#include <cstdint>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/error.h"
#include "engine/core/value.h"
#include "engine/data/buffer/buffer_table.h"

namespace kv::buffer_builtins {

// The buffer named by args[index], or null after raising
// "Illegal Buffer Index %d".
inline Buffer* ArgBuffer(RValue* args, int index) {
  const int32_t id = ArgToInt32(args, index);
  Buffer* b = Buffer_Get(id);
  if (b == nullptr) RaiseRuntimeError("Illegal Buffer Index %d", id);
  return b;
}


}  // namespace kv::buffer_builtins
