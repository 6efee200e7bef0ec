// The registration of the buffer built-ins, family by family.
#include "engine/data/buffer/buffer_builtins.h"
#include "engine/data/buffer/digest.h"

namespace kv {

void InitBufferFunctions() {
  CRC32_InitTable();
  buffer_builtins::RegisterCoreBuiltins();
  buffer_builtins::RegisterFileBuiltins();
  buffer_builtins::RegisterDigestBuiltins();
  buffer_builtins::RegisterAsyncBuiltins();
}

}  // namespace kv
