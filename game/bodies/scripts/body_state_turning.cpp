// scr_body_state_turning(): the entry routine of the turning state: the
// turn animation starts from its first frame (the alert one for an NPC in
// Alert); the facing changes when the turn ends.
#include "game/core/api/api.h"
#include "game/core/enums.h"

using namespace kv::game;
using namespace kv::game::enums;

GAME_SCRIPT(scr_body_state_turning) {
  if (c[v::state] == awareness::kAlert) {  // a state that is no number is never Alert
    c[bv::sprite_index] = c[v::turnAlertSprite];
  } else {
    c[bv::sprite_index] = c[v::turnSprite];
  }
  c[bv::image_index] = 0;
  c[bv::image_speed] = c[v::imageSpeedTurn];
  return 0;
}
