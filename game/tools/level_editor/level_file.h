// The level file of the in-game editor: "Levels/" + name + ".ini" in the
// game's working folder (read from the save area when a copy is there).
// Its readers check what they will read before they change anything, so a
// damaged file is refused whole with a clear message and leaves the game as
// it was (see level_grid_text.h for the grids).
#pragma once
#include <string>

#include "game/core/api/ctx.h"
#include "game/core/api/val.h"

namespace kv::game::level_editor {

// The largest room a level may ask for, in pixels each way (the editor's
// own levels are at most 8000 x 1408).
inline constexpr double kMaxRoomSize = 16384;

// The file name of the level called `name` (a value that is not a string
// counts as the empty name).
Val LevelFilePath(Ctx& c, const Val& name);

// What a reader takes from the file besides the grids.
enum class LevelRead {
  kGrids,            // the import: the grids and the player start
  kHeaderAndGrids,   // the loader: the room size too
};

// Opens the file, checks what `read` covers and closes it again. Empty when
// the file holds together, else the problem in words.
std::string CheckLevelFile(Ctx& c, const Val& path, LevelRead read);

// The message for a level that cannot be read, on the debug console.
void ReportDamagedLevel(Ctx& c, const Val& path, const std::string& problem);

}  // namespace kv::game::level_editor
