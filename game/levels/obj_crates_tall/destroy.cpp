// The tall crate stack takes its front layer with it.
#include "game/core/api/api.h"
#include "game/levels/obj_crates_small/crate_stack.h"

using namespace kv::game;

GAME_EVENT(obj_crates_tall, Destroy, 0) { levels::CrateStackDestroy(c); }
