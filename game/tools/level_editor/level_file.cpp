#include "game/tools/level_editor/level_file.h"

#include <cmath>

#include "game/core/api/api.h"
#include "game/tools/level_editor/level_grid_text.h"

namespace kv::game::level_editor {
namespace {

std::string Text(const Val& v) { return is_string(v) ? v.text() : std::string(); }

std::string CheckNumber(const char* key, double value, double least, double most) {
  if (!std::isfinite(value)) return std::string("\"") + key + "\" is not a finite number";
  if (value < least || value > most) {
    return std::string("\"") + key + "\" is out of range (" + std::to_string(value) + ")";
  }
  return {};
}

}  // namespace

Val LevelFilePath(Ctx& c, const Val& name) {
  const Val text = is_string(name) ? name : Val("");
  // The level folder, "Levels\" where the game was made, with this
  // platform's separator.
  return c[gv::working_directory] + Val("Levels/") + text + Val(".ini");
}

std::string CheckLevelFile(Ctx& c, const Val& path, LevelRead read) {
  bi::ini_open(c, path);
  std::string problem;
  if (read == LevelRead::kHeaderAndGrids) {
    problem = CheckNumber("roomWidth", num(bi::ini_read_real(c, "room", "roomWidth", 1024)), 0, kMaxRoomSize);
    if (problem.empty()) {
      problem = CheckNumber("roomHeight", num(bi::ini_read_real(c, "room", "roomHeight", 604)), 0, kMaxRoomSize);
    }
  }
  for (const char* key : {"playerX", "playerY"}) {
    if (problem.empty()) problem = CheckNumber(key, num(bi::ini_read_real(c, "player", key, 0)), -1e9, 1e9);
  }
  for (const char* key : {"all", "interior", "key"}) {
    if (!problem.empty()) break;
    GridText grid;
    const std::string gridProblem = CheckGridText(Text(bi::ini_read_string(c, "objects", key, ".")), &grid);
    if (!gridProblem.empty()) problem = std::string("the grid \"") + key + "\" is damaged: " + gridProblem;
  }
  bi::ini_close(c);
  return problem;
}

void ReportDamagedLevel(Ctx& c, const Val& path, const std::string& problem) {
  bi::show_debug_message(c, Val("Level file \"") + path + Val("\" cannot be loaded: ") + Val(problem) +
                                Val("; nothing was changed."));
}

}  // namespace kv::game::level_editor
