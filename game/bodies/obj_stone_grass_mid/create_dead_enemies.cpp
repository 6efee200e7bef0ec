// A grass-topped block made after the level's opening camera (an
// environment switch, grass growth) replays the last two frames of every
// motionless, visible dead enemy's death animation.
#include "game/bodies/obj_stone_grass_mid/create_stages.h"
#include "game/core/api/api.h"

namespace kv::game::bodies::stone_grass {

Flow StageReplayDeadEnemies(Ctx& c, CreateLocals&) {
  if (!exists(c, obj::obj_enemy) || !exists(c, obj::obj_global_controller)) return Flow::kContinue;
  const Target controller = inst(c, obj::obj_global_controller);
  if (controller[v::viewStartTimer] < controller[v::viewStartTimerMax]) return Flow::kContinue;
  for (With w(c, obj::obj_enemy); w.next();) {
    if (c[v::hp] <= 0 && c[bv::image_speed] == 0 && c[bv::image_index] >= c[bv::image_number] - 1 &&
        truthy(c[v::isVisible]) &&
        (c[bv::sprite_index] == c[v::deathSprite] || c[bv::sprite_index] == c[v::deathFallSprite])) {
      c[bv::image_index] = c[bv::image_number] - 2;
      c[bv::image_speed] = c[v::imageSpeedDeath];
    }
  }
  return Flow::kContinue;
}

}  // namespace kv::game::bodies::stone_grass
