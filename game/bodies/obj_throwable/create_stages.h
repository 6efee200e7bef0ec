// The stages of the body's create event (create.cpp runs them in order
// after the interactive thing's create), each in its own file. The event
// has no branches: every body gets the same fields with the same first
// values, the computed ones (copies of the built-in depth, sprite, frame,
// position and box, the two wall probes, the drawn fire sprite, the shader
// handles) taken from what the fields before them hold. Children override
// what makes them what they are after this event.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/flow.h"

namespace kv::game::bodies::throwable {

Flow StageIdentityAndLinks(Ctx& c);
Flow StageFlashFireNearbyAndGauge(Ctx& c);
Flow StageColourShadowAndGlowTrail(Ctx& c);
Flow StageSpeedsProbesAndCarrying(Ctx& c);
Flow StageMovementAndTraversal(Ctx& c);
Flow StageConditionFireAndOxygen(Ctx& c);
// The two counters with their copies, then the checkpoint and quicksave
// copies of every saved field.
Flow StageSnapshotCopies(Ctx& c);

}  // namespace kv::game::bodies::throwable
