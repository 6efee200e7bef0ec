// The crate stacks, one family in three sizes (small, tall, large): the
// breakable terrain does their heating, burning and breaking; a stack sets
// what steers it, builds its front layer (drawn in front of characters) and
// draws its heat glow.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/val.h"

namespace kv::game::levels {

enum class CrateStack { kSmall, kTall, kLarge };

struct CrateStackLook {
  CrateStack size;
  Val fireSprite;   // the sprite of the stack's fire
  Val frontSprite;  // the front layer's sprite
};

void CrateStackCreate(Ctx& c, const CrateStackLook& look);
void CrateStackDraw(Ctx& c, CrateStack size);
void CrateStackDestroy(Ctx& c);

}  // namespace kv::game::levels
