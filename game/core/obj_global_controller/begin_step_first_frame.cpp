// The room's first frame (the controller's viewStartTimer at 0): the set-up
// that needs every instance of the room in place, in this order. The
// terrain tiling of the first stretch is left out in the level editor (the
// editor tiles when it starts play); the grass, stone, dirt and vine tiling
// runs in every room. The room's level clock starts again here.
#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"

namespace kv::game::controller {

Flow StageFirstFramePass(Ctx& c, BeginStepLocals& l) {
  GAME_SUBSTAGE(StageFirstFramePlayersAndNight, c, l);
  GAME_SUBSTAGE(StageFirstFrameDoors, c, l);
  GAME_SUBSTAGE(StageFirstFrameMantlePoints, c, l);
  if (!truthy(c[v::levelEditor])) {
    GAME_SUBSTAGE(StageFirstFrameTerrainTiling, c, l);
  }
  c[v::timeThisLevel] = 0;
  GAME_STUB(first_frame_keys_lockets_lanterns);
  GAME_SUBSTAGE(StageFirstFrameStoneGrassAndDirt, c, l);
  GAME_STUB(first_frame_grass_tiles);
  GAME_STUB(first_frame_falling_leaves);
  GAME_SUBSTAGE(StageFirstFrameSideVines, c, l);
  GAME_STUB(first_frame_statue_horizon_and_voice_groups);
  GAME_SUBSTAGE(StageEditorPlayStart, c, l);
  return Flow::kContinue;
}

}  // namespace kv::game::controller
