// GLOB: {n; code number[n]} of the global initialisation code.
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteGLOB(WriteContext& c) {
  c.w.U32(static_cast<uint32_t>(c.desc.global_init.size()));
  for (const std::string& name : c.desc.global_init) c.w.U32(c.code.Add(name));
}

}  // namespace kv::archive
