// The variable set every terrain block carries: kind flags, neutral answers
// to the questions bodies ask of what they touch, links to attached
// instances, mantle points, look, light, fire and temperature values and
// the snapshot copies. The wall's create event sets it, the family's root
// (the filler block) sets its own form of it, and the water-wall marker
// (which is not a wall) sets its own copy with a few values of its own and
// without the variables it leaves out.
#pragma once
#include "game/core/api/ctx.h"

namespace kv::game::bodies {

enum class WallVariableSet {
  kWall,         // the plain solid block
  kWaterMarker,  // the marker on a water surface: passable, water steps, not in view
  kFiller,       // the root block: no mantling, plank debris, its own names for two copies
};

void SetWallVariables(Ctx& c, WallVariableSet set);

}  // namespace kv::game::bodies
