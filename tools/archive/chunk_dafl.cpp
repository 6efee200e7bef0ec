// DAFL: passed over by readers; eight zero bytes.
#include "tools/archive/chunk_writers.h"

namespace kv::archive {

void WriteDAFL(WriteContext& c) { c.w.Zeros(8); }

}  // namespace kv::archive
