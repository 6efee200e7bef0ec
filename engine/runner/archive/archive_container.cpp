// The FORM container: tag check, size rule and the chunk list.
#include "engine/runner/archive/archive_container.h"

#include <cstdio>
#include <cstring>

namespace kv {

bool ArchiveChunk::Is(const char* four) const { return std::memcmp(tag, four, 4) == 0; }

bool Archive_HasFormTag(const ArchiveBytes& archive) {
  if (!archive.Has(0, 4)) return false;
  const uint32_t word = ArchiveBytes::Load32(archive.base());
  return word == kFormTag || word == kFormTagReversed;
}

std::string Archive_CheckForm(const ArchiveBytes& archive) {
  if (archive.empty()) return "no archive data";
  if (!archive.Has(0, 8)) return "archive of " + std::to_string(archive.size()) + " bytes is too short";
  if (!Archive_HasFormTag(archive)) return "not a FORM archive";
  const uint64_t length = ArchiveBytes::Load32(archive.base() + 4);
  if (length + 8 != archive.size()) {
    char text[160];
    std::snprintf(text, sizeof text, "FORM length %llu does not match the archive size %llu (expected %llu)",
                  static_cast<unsigned long long>(length), static_cast<unsigned long long>(archive.size()),
                  static_cast<unsigned long long>(archive.size() >= 8 ? archive.size() - 8 : 0));
    return text;
  }
  return "";
}

std::vector<ArchiveChunk> Archive_ListChunks(const ArchiveBytes& archive) {
  std::vector<ArchiveChunk> chunks;
  ArchiveChunkScope scope("FORM");
  uint64_t at = 8;
  const uint64_t end = archive.size();
  while (at < end) {
    if (end - at < 8) archive.Fail(at, "chunk header truncated (" + std::to_string(end - at) + " bytes left)");
    ArchiveChunk c;
    std::memcpy(c.tag, archive.base() + at, 4);
    for (int i = 0; i < 4; ++i) {
      if (c.tag[i] == '\0') c.tag[i] = '?';  // keep the tag printable as a C string
    }
    c.tagWord = ArchiveBytes::Load32(archive.base() + at);
    c.offset = static_cast<uint32_t>(at);
    c.dataOffset = static_cast<uint32_t>(at + 8);
    c.length = ArchiveBytes::Load32(archive.base() + at + 4);
    if (c.length > end - c.dataOffset) {
      ArchiveChunkScope inner(c.tag);
      archive.Fail(at, "chunk length " + std::to_string(c.length) + " runs past the end of the archive (" +
                           std::to_string(end - c.dataOffset) + " bytes left)");
    }
    chunks.push_back(c);
    at = static_cast<uint64_t>(c.dataOffset) + c.length;
  }
  return chunks;
}

}  // namespace kv
