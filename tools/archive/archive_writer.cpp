#include "tools/archive/archive_writer.h"

#include "tools/archive/archive_error.h"
#include "tools/archive/chunk_writers.h"

namespace kv::archive {
namespace {

struct ChunkWriterEntry {
  const char* tag;
  void (*write)(WriteContext&);
};

constexpr ChunkWriterEntry kChunks[] = {
    {"GEN8", WriteGEN8}, {"OPTN", WriteOPTN}, {"LANG", WriteLANG}, {"EXTN", WriteEXTN}, {"SOND", WriteSOND},
    {"AGRP", WriteAGRP}, {"SPRT", WriteSPRT}, {"BGND", WriteBGND}, {"PATH", WritePATH}, {"SCPT", WriteSCPT},
    {"GLOB", WriteGLOB}, {"SHDR", WriteSHDR}, {"FONT", WriteFONT}, {"TMLN", WriteTMLN}, {"OBJT", WriteOBJT},
    {"ROOM", WriteROOM}, {"DAFL", WriteDAFL}, {"TPAG", WriteTPAG}, {"CODE", WriteCODE}, {"VARI", WriteVARI},
    {"FUNC", WriteFUNC}, {"STRG", WriteSTRG},
    {"TXTR", WriteTXTR}, {"AUDO", WriteAUDO},
};

}  // namespace

std::vector<std::string> ChunkOrder(bool with_code) {
  std::vector<std::string> out;
  for (const ChunkWriterEntry& s : kChunks) {
    const std::string tag = s.tag;
    if (tag == "VARI" || tag == "FUNC") continue;  // only with bytecode
    if (with_code || tag != "CODE") out.push_back(s.tag);
  }
  return out;
}

BuiltArchive BuildArchive(const ArchiveDesc& desc) {
  WriteContext c(desc);
  c.Prepare();
  BuiltArchive out;
  ByteWriter& w = c.w;
  w.Tag("FORM");
  w.U32(0);
  for (const ChunkWriterEntry& s : kChunks) {
    if (!desc.code_chunk && std::string(s.tag) == "CODE") continue;
    if (desc.bytecode.empty() && (std::string(s.tag) == "VARI" || std::string(s.tag) == "FUNC")) continue;
    WrittenChunk wc;
    wc.tag = s.tag;
    wc.offset = static_cast<uint32_t>(w.Pos());
    w.Tag(s.tag);
    w.U32(0);
    const size_t start = w.Pos();
    s.write(c);
    w.Align(4);
    wc.size = static_cast<uint32_t>(w.Pos() - start);
    w.PatchU32(start - 4, wc.size);
    out.chunks.push_back(wc);
  }
  w.PatchU32(4, static_cast<uint32_t>(w.Pos() - 8));
  w.Resolve();
  out.data = w.Take();
  out.code_names = c.code.Names();
  for (size_t g = 1; g < c.audo.size(); ++g) {
    out.audio_group_files.emplace_back(static_cast<uint32_t>(g), WriteAudioGroupFile(c.audo[g]));
  }
  return out;
}

std::vector<uint8_t> WriteArchive(const ArchiveDesc& desc) { return BuildArchive(desc).data; }

std::vector<uint8_t> WriteAudioGroupFile(const std::vector<std::vector<uint8_t>>& entries) {
  ByteWriter w;
  w.Tag("FORM");
  w.U32(0);
  w.Tag("AUDO");
  w.U32(0);
  std::vector<Label> l = WriteList(w, entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    w.Align(4);
    w.Place(l[i]);
    w.U32(static_cast<uint32_t>(entries[i].size()));
    w.Bytes(entries[i]);
  }
  w.Align(4);
  w.PatchU32(12, static_cast<uint32_t>(w.Pos() - 16));
  w.PatchU32(4, static_cast<uint32_t>(w.Pos() - 8));
  w.Resolve();
  return w.Take();
}

}  // namespace kv::archive
