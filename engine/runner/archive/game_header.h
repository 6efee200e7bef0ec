// Reading the general header's fields (shared by the pre-pass and the
// dispatcher). Fixed fields must lie inside the chunk.
#pragma once
#include <cstdint>

#include "engine/runner/archive/archive_bytes.h"
#include "engine/runner/archive/loader_state.h"

namespace kv {

void ReadGeneralHeader(const ArchiveBytes& archive, uint32_t data, uint32_t length, GeneralHeader& header);

}  // namespace kv
