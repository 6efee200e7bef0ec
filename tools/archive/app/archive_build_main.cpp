// archive-build: writes a data archive (and its audiogroupN.dat files) from a
// JSON description, optionally as a corrupt variant.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tools/archive/archive_corrupt.h"
#include "tools/archive/archive_error.h"
#include "tools/archive/archive_json.h"
#include "tools/archive/archive_writer.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: archive-build DESCRIPTION.json -o ARCHIVE [--corrupt DAMAGE]... [--no-audio-groups]\n"
               "  Writes ARCHIVE and, for audio groups 1 and up, audiogroupN.dat beside it.\n"
               "  DAMAGE: truncate:OFFSET | form-length[:VALUE] | unknown-tag:CHUNK[:TAG] |\n"
               "        chunk-length:CHUNK[:VALUE] | bad-offset:CHUNK[:INDEX[:VALUE]] |\n"
               "        bad-count:CHUNK[:VALUE] | patch:CHUNK:BYTE:VALUE\n");
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& data) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!f) throw kv::archive::ArchiveBuildError("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  std::string input, output;
  std::vector<std::string> corruptions;
  bool groups = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (a == "--corrupt" && i + 1 < argc) {
      corruptions.push_back(argv[++i]);
    } else if (a == "--no-audio-groups") {
      groups = false;
    } else if (a == "-h" || a == "--help") {
      Usage();
      return 0;
    } else if (input.empty() && a[0] != '-') {
      input = a;
    } else {
      Usage();
      return 2;
    }
  }
  if (input.empty() || output.empty()) {
    Usage();
    return 2;
  }
  try {
    kv::archive::BuiltArchive built = kv::archive::BuildArchive(kv::archive::LoadArchiveJson(input));
    for (const std::string& text : corruptions) {
      const uint32_t at = kv::archive::ApplyCorruption(built.data, kv::archive::ParseCorruption(text));
      std::printf("corrupted (%s) at offset 0x%08X\n", text.c_str(), at);
    }
    WriteFile(output, built.data);
    std::printf("wrote %s: %zu bytes, %zu chunks, %zu code entries\n", output.c_str(), built.data.size(),
                built.chunks.size(), built.code_names.size());
    if (groups) {
      const size_t slash = output.find_last_of('/');
      const std::string dir = slash == std::string::npos ? "" : output.substr(0, slash + 1);
      for (const auto& [g, bytes] : built.audio_group_files) {
        const std::string path = dir + "audiogroup" + std::to_string(g) + ".dat";
        WriteFile(path, bytes);
        std::printf("wrote %s: %zu bytes\n", path.c_str(), bytes.size());
      }
    }
  } catch (const kv::archive::ArchiveBuildError& e) {
    std::fprintf(stderr, "archive-build: %s\n", e.what());
    return 1;
  }
  return 0;
}
