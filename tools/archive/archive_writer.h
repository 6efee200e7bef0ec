// Writes a data archive from its description.
//
//   kv::archive::ArchiveDesc d;
//   d.sprites.push_back({...});
//   std::vector<uint8_t> bytes = kv::archive::WriteArchive(d);
//
// Chunks are written in the order GEN8 OPTN LANG EXTN SOND AGRP SPRT BGND
// PATH SCPT GLOB SHDR FONT TMLN OBJT ROOM DAFL TPAG CODE VARI FUNC STRG
// TXTR AUDO (CODE only when the description asks for it; VARI and FUNC
// only with bytecode). Errors in the description
// throw ArchiveBuildError.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/archive/archive_desc.h"

namespace kv::archive {

struct WrittenChunk {
  std::string tag;
  uint32_t offset = 0;  // of the tag
  uint32_t size = 0;    // of the data
};

struct BuiltArchive {
  std::vector<uint8_t> data;
  std::vector<WrittenChunk> chunks;
  std::vector<std::string> code_names;  // by code number
  // Files "audiogroup%d.dat" for groups 1 and up: {group, bytes}.
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> audio_group_files;
};

BuiltArchive BuildArchive(const ArchiveDesc& desc);
std::vector<uint8_t> WriteArchive(const ArchiveDesc& desc);

// The chunk tags in the order written (with CODE when `with_code`).
std::vector<std::string> ChunkOrder(bool with_code);

// An audio-group file: "FORM", length, then one "AUDO" chunk whose entry
// offsets count from the start of the file.
std::vector<uint8_t> WriteAudioGroupFile(const std::vector<std::vector<uint8_t>>& entries);

}  // namespace kv::archive
