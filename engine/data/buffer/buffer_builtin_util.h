// Shared helpers of the buffer built-in routines.
#pragma once
#include <cstdint>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/error.h"
#include "engine/core/value.h"
#include "engine/data/buffer/buffer_table.h"

#define KV_BUFFER_BUILTIN(name) \
  void name(::kv::RValue& result, ::kv::CInstance* self, ::kv::CInstance* other, int argc, ::kv::RValue* args)

namespace kv::buffer_builtins {

// The buffer named by args[index], or null after raising
// "Illegal Buffer Index %d".
inline Buffer* ArgBuffer(RValue* args, int index) {
  const int32_t id = ArgToInt32(args, index);
  Buffer* b = Buffer_Get(id);
  if (b == nullptr) RaiseRuntimeError("Illegal Buffer Index %d", id);
  return b;
}

inline void SetReal(RValue& result, double d) {
  ClearValue(&result);
  MakeReal(&result, d);
}

}  // namespace kv::buffer_builtins
