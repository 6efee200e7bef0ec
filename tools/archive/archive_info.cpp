// Container walk of the info reader and the order in which chunks are read:
// the chunks that others refer to (STRG, GEN8, TXTR, TPAG, CODE, AUDO, AGRP)
// first, then every other chunk in file order.
#include "tools/archive/archive_info.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "tools/archive/info_chunks.h"

namespace kv::archive {
namespace {

const std::map<std::string, ChunkParser>& Parsers() {
  static const std::map<std::string, ChunkParser> m = {
      {"GEN8", ParseGEN8}, {"GEN7", ParseGEN8}, {"GENL", ParseGEN8}, {"OPTN", ParseOPTN}, {"LANG", ParseLANG},
      {"EXTN", ParseEXTN}, {"SOND", ParseSOND}, {"AGRP", ParseAGRP}, {"SPRT", ParseSPRT}, {"BGND", ParseBGND},
      {"PATH", ParsePATH}, {"SCPT", ParseSCPT}, {"GLOB", ParseGLOB}, {"SHDR", ParseSHDR}, {"FONT", ParseFONT},
      {"TMLN", ParseTMLN}, {"OBJT", ParseOBJT}, {"ROOM", ParseROOM}, {"TPAG", ParseTPAG}, {"TXTR", ParseTXTR},
      {"AUDO", ParseAUDO}, {"CODE", ParseCODE}, {"STRG", ParseSTRG}, {"EMBI", ParseEMBI},
      // Passed over by the loader.
      {"FUNC", nullptr}, {"VARI", nullptr}, {"DAFL", nullptr}, {"HELP", nullptr}, {"RASP", nullptr},
      {"PSPS", nullptr}, {"STAT", nullptr},
  };
  return m;
}

std::string PrintableTag(const uint8_t* p) {
  std::string t;
  for (int i = 0; i < 4; ++i) {
    if (std::isprint(p[i])) {
      t += static_cast<char>(p[i]);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", p[i]);
      t += buf;
    }
  }
  return t;
}

// Reads the container: FORM header, size rule and chunk headers.
void WalkContainer(InfoContext& c, const uint8_t* data, size_t size) {
  InfoReader& r = c.r;
  ArchiveInfo& info = c.info;
  info.file_size = size;
  if (size < 8) r.Fail(0, "file of " + std::to_string(size) + " bytes is too short for a FORM header");
  const std::string form(reinterpret_cast<const char*>(data), 4);
  if (form != "FORM" && form != "MROF") r.Fail(0, "file does not start with the FORM tag");
  info.form_length = r.U32(4, r.Whole());
  // Chunks, as far as the file goes.
  uint64_t at = 8;
  std::string cut;
  while (at + 8 <= size) {
    InfoChunk ch;
    ch.tag = PrintableTag(data + at);
    ch.offset = static_cast<uint32_t>(at);
    ch.size = r.U32(at + 4, r.Whole());
    info.chunks.push_back(ch);
    if (at + 8 + uint64_t{ch.size} > size) {
      cut = ch.tag;
      break;
    }
    at += 8 + uint64_t{ch.size};
  }
  if (uint64_t{info.form_length} + 8 != size) {
    std::string msg = "FORM length " + std::to_string(info.form_length) + " does not match the file size " +
                      std::to_string(size) + " (expected " + std::to_string(size - 8) + ")";
    if (!cut.empty()) msg += "; the file ends inside chunk " + cut;
    r.Fail(4, msg);
  }
  if (!cut.empty()) {
    const InfoChunk& last = info.chunks.back();
    r.SetChunk(last.tag);
    r.Fail(last.offset + 4, "chunk length " + std::to_string(last.size) + " runs past the end of the archive");
  }
  if (at != size) r.Fail(at, std::to_string(size - at) + " stray bytes after the last chunk");
  // Known tags and the order the loader needs.
  int first_versioned = -1, gen = -1, tpag = -1, txtr = -1;
  for (size_t i = 0; i < info.chunks.size(); ++i) {
    const InfoChunk& ch = info.chunks[i];
    r.SetChunk(ch.tag);
    if (!Parsers().count(ch.tag)) r.Fail(ch.offset, "unknown chunk tag \"" + ch.tag + "\"");
    const int ii = static_cast<int>(i);
    if (ch.tag == "GEN8" || ch.tag == "GEN7" || ch.tag == "GENL") {
      if (gen < 0) gen = ii;
    } else if (first_versioned < 0 &&
               (ch.tag == "OBJT" || ch.tag == "ROOM" || ch.tag == "SPRT" || ch.tag == "BGND" || ch.tag == "TXTR" ||
                ch.tag == "CODE" || ch.tag == "VARI")) {
      first_versioned = ii;
    }
    if (ch.tag == "TPAG" && tpag < 0) tpag = ii;
    if (ch.tag == "TXTR" && txtr < 0) txtr = ii;
  }
  if (gen > first_versioned && first_versioned >= 0) {
    const InfoChunk& ch = info.chunks[size_t(gen)];
    r.SetChunk(ch.tag);
    r.Fail(ch.offset, "the general header comes after chunk " + info.chunks[size_t(first_versioned)].tag +
                          ", which depends on its version");
  }
  if (txtr >= 0 && tpag > txtr) {
    const InfoChunk& ch = info.chunks[size_t(tpag)];
    r.SetChunk(ch.tag);
    r.Fail(ch.offset, "TPAG comes after TXTR");
  }
}

void Inspect(InfoContext& c, const uint8_t* data, size_t size) {
  WalkContainer(c, data, size);
  ArchiveInfo& info = c.info;
  std::vector<bool> done(info.chunks.size(), false);
  auto run = [&](size_t i) {
    const InfoChunk& ch = info.chunks[i];
    done[i] = true;
    ChunkParser p = Parsers().at(ch.tag);
    if (!p || ch.size == 0) return;
    c.r.SetChunk(ch.tag);
    p(c, Span{uint64_t{ch.offset} + 8, uint64_t{ch.offset} + 8 + ch.size});
  };
  for (const char* tag : {"STRG", "GEN8", "GEN7", "GENL", "TXTR", "TPAG", "CODE", "AUDO", "AGRP"}) {
    for (size_t i = 0; i < info.chunks.size(); ++i) {
      if (!done[i] && info.chunks[i].tag == tag) {
        run(i);
        break;
      }
    }
  }
  for (size_t i = 0; i < info.chunks.size(); ++i) {
    if (!done[i]) run(i);
  }
}

}  // namespace

const InfoChunk* ArchiveInfo::FindChunk(const std::string& tag) const {
  for (const InfoChunk& c : chunks) {
    if (c.tag == tag) return &c;
  }
  return nullptr;
}

const InfoResourceList* ArchiveInfo::FindResources(const std::string& tag) const {
  for (const InfoResourceList& r : resources) {
    if (r.tag == tag) return &r;
  }
  return nullptr;
}

ArchiveInfo InspectArchive(const uint8_t* data, size_t size) {
  ArchiveInfo info;
  InfoContext c(data, size, info);
  try {
    Inspect(c, data, size);
  } catch (const InfoFault& f) {
    info.problem = InfoProblem{f.chunk, f.offset, f.message};
  }
  // Resource lists in chunk order.
  auto pos = [&](const std::string& tag) {
    for (size_t i = 0; i < info.chunks.size(); ++i) {
      if (info.chunks[i].tag == tag) return i;
    }
    return info.chunks.size();
  };
  std::stable_sort(info.resources.begin(), info.resources.end(),
                   [&](const InfoResourceList& a, const InfoResourceList& b) { return pos(a.tag) < pos(b.tag); });
  return info;
}

std::string FormatProblem(const InfoProblem& p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " at offset 0x%08X (%u): ", p.offset, p.offset);
  return "chunk " + p.chunk + buf + p.message;
}

}  // namespace kv::archive
