// The grass-topped stone block's create event: a flammable block dressed
// for the room's environment with a grass bush (or, on the snow variant, a
// snow pile) on top, its snapshot copies, and the grass tile it replaces.
#include "game/bodies/obj_stone_grass_mid/create_stages.h"
#include "game/core/api/api.h"

using namespace kv::game;
using namespace kv::game::bodies::stone_grass;

GAME_EVENT(obj_stone_grass_mid, Create, 0) {
  CreateLocals l;
  GAME_STAGE(StageDress, c, l);
  GAME_STAGE(StageCheckpointCopies, c, l);
  GAME_STAGE(StageReplaceGrassTile, c, l);
  GAME_STAGE(StageQuicksaveCopies, c, l);
  GAME_STAGE(StageReplayDeadEnemies, c, l);
}
