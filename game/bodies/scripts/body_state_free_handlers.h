// The two larger handlers of the free state's entry routine
// (body_state_free.cpp): what a body does once an attack is over, and where
// it stands once a mantle is over. Each runs on the body as self.
#pragma once
#include "game/core/api/ctx.h"

namespace kv::game::bodies {

// From attacking: an NPC stands down when its target is gone or dead, or
// chases on, keeping or losing sight of it; every body is re-armed.
void FreeAfterAttacking(Ctx& c);
// From mantling: the player stands at the end of its mantle with what it
// carries; an NPC stands on the ledge top and gets going again.
void FreeAfterMantling(Ctx& c);

}  // namespace kv::game::bodies
