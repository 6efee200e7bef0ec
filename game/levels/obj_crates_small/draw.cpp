// The small crate stack draws itself and its heat glow.
#include "game/core/api/api.h"
#include "game/levels/obj_crates_small/crate_stack.h"

using namespace kv::game;

GAME_EVENT(obj_crates_small, Draw, 0) { levels::CrateStackDraw(c, levels::CrateStack::kSmall); }
