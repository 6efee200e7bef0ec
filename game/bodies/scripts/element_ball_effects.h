// Effects an element ball makes where it meets terrain, shared by its wall,
// ceiling and ground bounces. Each runs with the ball as self.
#pragma once
#include "game/core/api/ctx.h"

namespace kv::game::bodies {

// A fire ball's sizzle: one of the four sizzle sounds on the thrower's
// throw emitter (a player thrower's live one, else none), played only with
// an emitter or while the ball is in view. A rising sizzle's pitch grows
// with the bounces counted so far; otherwise it is drawn from 0.85 to 1.05.
void FireballSizzle(Ctx& c, bool risingPitch);
// A smoke bomb bursts at the ball, with a small noise ring of the ball's.
void SmokeBombBurst(Ctx& c);
// A fire ball that is not being captured and has bounces left leaves a puff.
void FirePuff(Ctx& c);
// A noise ring at the ball, with its default parent and scale.
void BallNoiseRing(Ctx& c);
// A spent ball: a plain fireball may go back to its thrower (the
// miss-return charm); any other ball is destroyed.
void SpentBall(Ctx& c);

}  // namespace kv::game::bodies
