// The create event of every physical body: the interactive thing's fields
// first (the inherited create), then the body's own fields in their fixed
// order, then the snapshot copies of the saved ones.
#include "game/core/api/api.h"
#include "game/bodies/obj_throwable/create_stages.h"

using namespace kv::game;
using namespace kv::game::bodies::throwable;

GAME_EVENT(obj_throwable, Create, 0) {
  event_inherited(c);
  GAME_STAGE(StageIdentityAndLinks, c);
  GAME_STAGE(StageFlashFireNearbyAndGauge, c);
  GAME_STAGE(StageColourShadowAndGlowTrail, c);
  GAME_STAGE(StageSpeedsProbesAndCarrying, c);
  GAME_STAGE(StageMovementAndTraversal, c);
  GAME_STAGE(StageConditionFireAndOxygen, c);
  GAME_STAGE(StageSnapshotCopies, c);
}
