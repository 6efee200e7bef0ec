// The stages of the body begin step (begin_step.cpp), each group in its own
// file, run in order by the event. The movement half sets the frame's
// speeds; the collision half finds what they run into, reacts, and moves
// the body: x += hsp after the wall contact, y += vsp at the end. A stage
// that ends the begin step for this frame returns Flow::kExitEvent; nothing
// after it runs, neither motion step included.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/flow.h"

namespace kv::game::bodies::throwable {

// Where the wall-contact section goes after its reaction chain.
enum class WallChainNext {
  kSlideOrStop,           // the sprint slide or the stop at the wall
  kCaptureDestroy,        // an ally's climb out, or the walk on at mantle speed
  kEntityWallHandling,    // a thrown bounce: straight to the entity reactions
};

// What the stages of one begin step share.
struct BeginStepLocals {
  // The horizontal probe took its look-ahead path (no ledge catching then).
  bool horizontalLookAhead = false;
  // The wall-contact section is left for the horizontal move (a door unlocked).
  bool wallSectionLeft = false;
  WallChainNext wallChainNext = WallChainNext::kSlideOrStop;
};

// --- the movement half ------------------------------------------------------

// The think cycle: the counters advance for entities, chunks and thrown
// element balls with collisions; an entity's cycle length follows the frame rate.
Flow StageThinkCycle(Ctx& c, BeginStepLocals& l);
// Under gravity: gravity (or the first straight steps of a throw), the
// held-jump fall cap, the player's horizontal vine jump, the jump hold.
Flow StageGravity(Ctx& c, BeginStepLocals& l);
// Swimming: light or living bodies float up, others sink; a swimming NPC
// paddles, a bobcat backs away from a fire carrier.
Flow StageBuoyancy(Ctx& c, BeginStepLocals& l);
// The movement state turns into speeds (scr_movement); the player keeps its
// last move.
Flow StageMovement(Ctx& c, BeginStepLocals& l);
// The facing follows `move` (a non-player standing still faces right).
Flow StageFacing(Ctx& c, BeginStepLocals& l);
// A held body follows its holder, or drops free when the holder is gone.
Flow StageHeldBody(Ctx& c, BeginStepLocals& l);
// No rise faster than the jump (an ally villager's limit is 1.4 jumps).
Flow StageRisingCap(Ctx& c, BeginStepLocals& l);
// The free player's slow fall under a parachute or with a chicken.
Flow StageSlowFall(Ctx& c, BeginStepLocals& l);
// A fast fall: the fall timer, the terminal speeds, the fall knock-out.
Flow StageFastFall(Ctx& c, BeginStepLocals& l);
// A thrown or targeted body moving sideways may knock out what it hits.
Flow StageThrowKnockout(Ctx& c, BeginStepLocals& l);
// A living NPC in the air, backing away or walking forwards, is stopped
// flush against a solid wall one pixel beyond its leading edge.
Flow StageNpcBackingIntoWall(Ctx& c, BeginStepLocals& l);
Flow StageNpcWalkingIntoWall(Ctx& c, BeginStepLocals& l);

// --- the collision half: the horizontal part --------------------------------

// A thrown body flies through walls at its target; collisions come back and
// the target is forgotten when the flight is over.
Flow StageThrowFlight(Ctx& c, BeginStepLocals& l);
// The wall ahead: the look-ahead of wandering NPCs, or the probe by
// collision mode. Sets l.horizontalLookAhead.
Flow StageHorizontalProbe(Ctx& c, BeginStepLocals& l);
// After the full probe: a falling player catches a ledge just ahead and
// hangs; a falling NPC reaches a ledge and mantles it.
Flow StagePlayerLedgeCatch(Ctx& c, BeginStepLocals& l);
Flow StageNpcLedgeCatch(Ctx& c, BeginStepLocals& l);
// The wall-contact gate: a solid, unbroken wall in hC that counts for this
// body (a passable one only from above), not while grappling.
bool WallContactGateHolds(Ctx& c);
// The wall-contact section, its stages in order (may end the begin step).
Flow StageWallContact(Ctx& c, BeginStepLocals& l);
// Its stages.
Flow StageWallBreak(Ctx& c, BeginStepLocals& l);
Flow StageSwimmingCeiling(Ctx& c, BeginStepLocals& l);
Flow StageExitDoor(Ctx& c, BeginStepLocals& l);
Flow StageBurningNpcTurn(Ctx& c, BeginStepLocals& l);
Flow StageCharacterAtWall(Ctx& c, BeginStepLocals& l);
Flow StageAllyHop(Ctx& c, BeginStepLocals& l);
Flow StageChargingNpcBounce(Ctx& c, BeginStepLocals& l);
Flow StageDoorKeys(Ctx& c, BeginStepLocals& l);
Flow StageWallSnap(Ctx& c, BeginStepLocals& l);
Flow StageGateSwitch(Ctx& c, BeginStepLocals& l);
Flow StageReactionChain(Ctx& c, BeginStepLocals& l);
Flow StageSlideOrStop(Ctx& c, BeginStepLocals& l);
Flow StageCaptureDestroy(Ctx& c, BeginStepLocals& l);
Flow StageEntityWallHandling(Ctx& c, BeginStepLocals& l);
Flow StageAlertStrike(Ctx& c, BeginStepLocals& l);
Flow StageAirbornePanicBounce(Ctx& c, BeginStepLocals& l);
Flow StageFastRunAtWall(Ctx& c, BeginStepLocals& l);
Flow StageLedgeJumpHandOver(Ctx& c, BeginStepLocals& l);
// x += hsp: the only place where hsp moves the body.
Flow StageHorizontalMotion(Ctx& c, BeginStepLocals& l);

// --- the collision half: the vertical part ----------------------------------

// The floor under the body: the walking NPC's look-ahead, or the ground
// check by collision mode, with the NPC drop check.
Flow StageFloorProbe(Ctx& c, BeginStepLocals& l);
// The ground-or-air choice: the floor in vC counts as ground for this body.
bool GroundGateHolds(Ctx& c);
// y += vsp.
Flow StageVerticalMotion(Ctx& c, BeginStepLocals& l);

}  // namespace kv::game::bodies::throwable
