// The large crate stack's create event (the family: obj_crates_small/crate_stack.h).
#include "game/core/api/api.h"
#include "game/levels/obj_crates_small/crate_stack.h"

using namespace kv::game;

GAME_EVENT(obj_crates_large, Create, 0) {
  levels::CrateStackCreate(c, {levels::CrateStack::kLarge, spr::spr_fire_new_large_60, spr::spr_crates_large_front});
}
