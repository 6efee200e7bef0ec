// archive-info: prints the chunks, counts, resource names and shaders of any
// data archive (or audio-group file) and reports the first problem found.
// Exit code: 0 valid, 1 problem found, 2 usage or unreadable file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/archive/archive_info.h"

int main(int argc, char** argv) {
  std::string path;
  bool names = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--no-names") {
      names = false;
    } else if (path.empty() && !a.empty() && a[0] != '-') {
      path = a;
    } else {
      std::fprintf(stderr, "usage: archive-info ARCHIVE [--no-names]\n");
      return 2;
    }
  }
  if (path.empty()) {
    std::fprintf(stderr, "usage: archive-info ARCHIVE [--no-names]\n");
    return 2;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "archive-info: cannot open %s\n", path.c_str());
    return 2;
  }
  const std::vector<uint8_t> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const kv::archive::ArchiveInfo info = kv::archive::InspectArchive(data);
  kv::archive::PrintArchiveInfo(std::cout, info, names);
  return info.ok() ? 0 : 1;
}
