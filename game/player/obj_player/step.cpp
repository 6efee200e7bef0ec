// The player's step event. While the player's own `paused` flag is set only
// the paused branch runs; otherwise the main body runs its stages in order:
// throw-sound emitter tracking, the one-handed camera click, shrine
// relighting, then the checks of the player's form. Stages join here as
// they are built.
#include "game/core/api/api.h"
#include "game/player/obj_player/step_stages.h"

using namespace kv::game;

GAME_EVENT(obj_player, Step, 0) {
  if (truthy(c[v::paused])) return;
  player::StepShrineRelight(c);
}
