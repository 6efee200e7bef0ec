// Per-chunk readers of the info tool. Each checks one chunk's data (span s)
// and adds what it found to the ArchiveInfo; a problem throws InfoFault.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "tools/archive/archive_info.h"
#include "tools/archive/info_reader.h"

namespace kv::archive {

struct InfoContext {
  InfoContext(const uint8_t* data, size_t size, ArchiveInfo& i) : r(data, size), info(i) {}

  InfoReader r;
  ArchiveInfo& info;
  uint8_t version = 16;  // assumed when there is no header
  uint32_t major = 1;
  bool LayerEra() const { return major >= 2; }

  std::unordered_map<uint32_t, uint32_t> page_index;  // TPAG entry offset -> index
  bool have_tpag = false;
  uint32_t texture_count = 0;
  bool have_txtr = false;
  uint32_t code_count = 0;
  bool have_code = false;
  uint32_t audo_count = 0;
  bool have_audo = false;
  uint32_t group_count = 0;

  // A code number must name a CODE entry when the archive has a CODE chunk.
  void CheckCode(uint64_t field, int64_t code, const std::string& what) const;
  // An offset that must be a texture-page entry of TPAG; returns its index.
  uint32_t CheckPage(uint64_t field, const std::string& what) const;
  InfoResourceList& Names(const std::string& tag);
};

using ChunkParser = void (*)(InfoContext&, const Span&);

void ParseGEN8(InfoContext& c, const Span& s);
void ParseOPTN(InfoContext& c, const Span& s);
void ParseLANG(InfoContext& c, const Span& s);
void ParseEXTN(InfoContext& c, const Span& s);
void ParseGLOB(InfoContext& c, const Span& s);
void ParseCODE(InfoContext& c, const Span& s);
void ParseSTRG(InfoContext& c, const Span& s);
void ParseEMBI(InfoContext& c, const Span& s);
void ParseSOND(InfoContext& c, const Span& s);
void ParseAGRP(InfoContext& c, const Span& s);
void ParseAUDO(InfoContext& c, const Span& s);
void ParseSPRT(InfoContext& c, const Span& s);
void ParseBGND(InfoContext& c, const Span& s);
void ParseFONT(InfoContext& c, const Span& s);
void ParseTPAG(InfoContext& c, const Span& s);
void ParseTXTR(InfoContext& c, const Span& s);
void ParseSHDR(InfoContext& c, const Span& s);
void ParsePATH(InfoContext& c, const Span& s);
void ParseSCPT(InfoContext& c, const Span& s);
void ParseTMLN(InfoContext& c, const Span& s);
void ParseOBJT(InfoContext& c, const Span& s);
void ParseROOM(InfoContext& c, const Span& s);

// Reads an action list {n; offset action[n]} (actions of 56 bytes, code
// number at +32) and returns the first action's code number, or -1.
int64_t ParseActionList(InfoContext& c, const Span& s, uint64_t at, const std::string& what);

}  // namespace kv::archive
