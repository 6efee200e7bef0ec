// The archive container: a "FORM" chunk whose data is a sequence of tagged
// chunks {4-byte tag; u32 length; data}. The FORM tag is accepted in either
// byte order; the chunks are read only when the archive's size is the FORM
// length plus 8.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runner/archive/archive_bytes.h"

namespace kv {

constexpr uint32_t kFormTag = 0x4D524F46;          // "FORM" read little-endian
constexpr uint32_t kFormTagReversed = 0x464F524D;  // the same letters in the other order

struct ArchiveChunk {
  char tag[5] = {};          // NUL-terminated copy of the four tag bytes
  uint32_t tagWord = 0;      // the tag read as a little-endian u32
  uint32_t offset = 0;       // of the tag
  uint32_t dataOffset = 0;   // offset + 8
  uint32_t length = 0;       // bytes of data

  bool Is(const char* four) const;
};

// True when the first word is "FORM" in either byte order.
bool Archive_HasFormTag(const ArchiveBytes& archive);

// "" when the archive is a FORM whose length matches its size; otherwise
// the reason ("not a FORM archive", "FORM length ... does not match ...").
std::string Archive_CheckForm(const ArchiveBytes& archive);

// The chunks inside the FORM, in file order. Throws ArchiveError (naming
// the chunk and its offset) when a chunk header or a chunk's data runs past
// the end of the FORM. The caller checks the form first.
std::vector<ArchiveChunk> Archive_ListChunks(const ArchiveBytes& archive);

}  // namespace kv
