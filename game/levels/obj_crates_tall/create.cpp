// The tall crate stack's create event (the family: obj_crates_small/crate_stack.h).
#include "game/core/api/api.h"
#include "game/levels/obj_crates_small/crate_stack.h"

using namespace kv::game;

GAME_EVENT(obj_crates_tall, Create, 0) {
  levels::CrateStackCreate(c, {levels::CrateStack::kTall, spr::spr_fire_new_large_60, spr::spr_crates_tall_front});
}
