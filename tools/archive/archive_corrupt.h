// Corrupt variants of a written archive, for tests of readers:
//   truncate:OFFSET                 cut the file at OFFSET
//   form-length[:VALUE]             FORM length set to VALUE (default: one more)
//   unknown-tag:CHUNK[:TAG]         the chunk's tag replaced (default "ABCD")
//   chunk-length:CHUNK[:VALUE]      the chunk's length set (default: past the end)
//   bad-offset:CHUNK[:INDEX[:VALUE]]  list element INDEX of the chunk (for
//                                   chunks that are no list: the u32 at byte
//                                   INDEX of the data) set to VALUE (default:
//                                   past the end of the file)
//   bad-count:CHUNK[:VALUE]         the first u32 of the chunk (a list's
//                                   count) set to VALUE (default 0x7FFFFFFF)
//   patch:CHUNK:BYTE:VALUE          the u32 at byte BYTE of the chunk's data
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv::archive {

struct Corruption {
  enum class Kind { Truncate, FormLength, UnknownTag, ChunkLength, BadOffset, BadCount, Patch };
  Kind kind = Kind::Truncate;
  std::string chunk;               // the chunk it applies to
  uint32_t index = 0;              // Truncate: offset; BadOffset: element; Patch: byte
  std::optional<uint32_t> value;   // the new value; default per kind
  std::string tag = "ABCD";        // UnknownTag
};

// Parses the text form above; throws ArchiveBuildError.
Corruption ParseCorruption(const std::string& text);

// Applies one corruption and returns the file offset of the changed field
// (for Truncate, the new file size). Throws ArchiveBuildError when the
// chunk or element does not exist.
uint32_t ApplyCorruption(std::vector<uint8_t>& data, const Corruption& c);

}  // namespace kv::archive
