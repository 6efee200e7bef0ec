// Text report of archive-info.
#include <cstdio>

#include "tools/archive/archive_info.h"

namespace kv::archive {
namespace {

std::string Fmt(const char* format, unsigned long long a, unsigned long long b = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

}  // namespace

void PrintArchiveInfo(std::ostream& out, const ArchiveInfo& info, bool with_names) {
  out << "archive: " << info.file_size << " bytes, FORM length " << info.form_length << "\n";
  out << "chunks (" << info.chunks.size() << "):\n";
  for (const InfoChunk& c : info.chunks) {
    out << "  " << c.tag << "  offset " << Fmt("0x%08llX", c.offset) << "  size " << c.size << "\n";
  }
  if (info.has_header) {
    out << "header: format " << unsigned{info.version} << ", major " << info.major << ", game \"" << info.game_name
        << "\", display \"" << info.display_name << "\", window " << info.window_width << "x" << info.window_height
        << ", room order";
    for (uint32_t r : info.room_order) out << " " << r;
    out << "\n";
  }
  out << "counts:";
  for (const InfoResourceList& r : info.resources) out << " " << r.tag << " " << r.names.size();
  out << " TPAG " << info.page_entries.size() << " TXTR " << info.textures.size() << " STRG " << info.strings.size()
      << " AUDO " << info.audio_entries.size() << "\n";
  for (size_t i = 0; i < info.textures.size(); ++i) {
    const InfoTexture& t = info.textures[i];
    out << "  texture " << i << ": " << t.width << "x" << t.height << " PNG at " << Fmt("0x%08llX", t.png_offset)
        << " (" << t.png_size << " bytes)\n";
  }
  for (const InfoSprite& s : info.sprites) {
    out << "  sprite " << s.name << ": " << s.width << "x" << s.height << ", " << s.frame_count << " frames, "
        << s.mask_count << " masks, record " << s.record_size << " bytes\n";
  }
  if (with_names) {
    out << "names:\n";
    for (const InfoResourceList& r : info.resources) {
      for (size_t i = 0; i < r.names.size(); ++i) {
        out << "  " << r.tag << " " << i << " " << (r.names[i].empty() ? "<empty>" : r.names[i]) << "\n";
      }
    }
  }
  out << "shaders (" << info.shaders.size() << "):\n";
  for (const InfoShader& s : info.shaders) {
    out << "  " << s.name << ": type " << s.type << (s.extended ? ", extended version " + std::to_string(s.version) : "")
        << ", sources (vertex/fragment of languages 1-4):";
    for (int l = 0; l < 4; ++l) out << " " << (s.sources[2 * l] ? 'V' : '-') << (s.sources[2 * l + 1] ? 'F' : '-');
    out << ", attributes:";
    if (s.attributes.empty()) out << " none";
    for (const std::string& a : s.attributes) out << " " << a;
    out << "\n";
  }
  if (info.ok()) {
    out << "result: ok\n";
  } else {
    out << "result: problem: " << FormatProblem(*info.problem) << "\n";
  }
}

}  // namespace kv::archive
