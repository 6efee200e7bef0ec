// Small helpers to read fields of written archives; the description that
// uses every chunk is shared with the loader tests (tests/support/full_archive.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/archive/archive_desc.h"
#include "tools/archive/archive_info.h"
#include "tests/support/full_archive.h"

namespace kv::archive::test {

using test_support::FullDesc;
using test_support::ReadU32;
using test_support::Solid;

// File offset of the data of chunk `tag`.
inline uint32_t ChunkData(const ArchiveInfo& info, const std::string& tag) {
  const InfoChunk* c = info.FindChunk(tag);
  return c ? c->offset + 8 : 0;
}

// File offset of element i of the list at the start of chunk `tag`.
inline uint32_t ListElement(const std::vector<uint8_t>& d, const ArchiveInfo& info, const std::string& tag, size_t i) {
  return ReadU32(d, ChunkData(info, tag) + 4 + 4 * i);
}

}  // namespace kv::archive::test
