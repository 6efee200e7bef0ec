// game-archive: writes the game's own data archive (every object, room and
// resource the game defines, with placeholder images and silent sounds), so
// the game runs from a fresh clone without any original data.
//
//   game-archive -o game.win
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "game/core/api/registry.h"
#include "tools/archive/archive_error.h"
#include "tools/archive/archive_writer.h"
#include "tools/gamearchive/game_assets.h"

int main(int argc, char** argv) {
  std::string out;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: game-archive -o <file>\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: game-archive -o <file>\n");
    return 2;
  }
  try {
    kv::game::Game_RegisterCompiledGame();
    const std::vector<uint8_t> bytes = kv::archive::WriteArchive(kv::gamearchive::GameArchiveDesc());
    const std::string tmp = out + ".tmp";
    {
      std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
      f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!f) {
        std::fprintf(stderr, "game-archive: cannot write %s\n", tmp.c_str());
        return 1;
      }
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
      std::fprintf(stderr, "game-archive: cannot rename %s to %s\n", tmp.c_str(), out.c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "game-archive: %s\n", e.what());
    return 1;
  }
  return 0;
}
