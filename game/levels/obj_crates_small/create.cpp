// The small crate stack's create event (the family: obj_crates_small/crate_stack.h).
#include "game/core/api/api.h"
#include "game/levels/obj_crates_small/crate_stack.h"

using namespace kv::game;

GAME_EVENT(obj_crates_small, Create, 0) {
  levels::CrateStackCreate(c, {levels::CrateStack::kSmall, spr::spr_fire_new_self_twotone, spr::spr_crates_small_front});
}
