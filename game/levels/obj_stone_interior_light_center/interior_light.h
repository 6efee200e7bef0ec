// The interior lamp, one design in four variants (centre, left, right, top)
// that differ only in their sprites and in whether they stamp their light
// into the night-lighting surface when drawn. The look follows the room's
// environment: the forest sprite when roomType is 1, the stone sprite else.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/val.h"

namespace kv::game::levels {

struct LampSprites {
  Val forest, stone;
};

// Create: the animation, the lamp's one glow when night lighting is on now,
// then the look.
void LampCreate(Ctx& c, const LampSprites& sprites);
// Room start: the look again (the room's creation code has set roomType).
void LampRoomStart(Ctx& c, const LampSprites& sprites);
// Draw of the left, right and top lamps: the lamp, then its light stamp.
void LampDraw(Ctx& c);

}  // namespace kv::game::levels
