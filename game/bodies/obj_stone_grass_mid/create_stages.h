// The stages of the grass-topped stone block's create event (create.cpp
// runs them in order), each in its own file.
#pragma once
#include "game/core/api/ctx.h"
#include "game/core/api/flow.h"

namespace kv::game::bodies::stone_grass {

struct CreateLocals {};

// The inherited set-up, the environment's look, the grass bush or snow pile
// on top and the recheck of the block's frame and companions.
Flow StageDress(Ctx& c, CreateLocals& l);
// The first checkpoint copies of the flammable-terrain snapshot.
Flow StageCheckpointCopies(Ctx& c, CreateLocals& l);
// A grass tile at the block's own point is taken out of play with its pieces.
Flow StageReplaceGrassTile(Ctx& c, CreateLocals& l);
// The first quicksave copies.
Flow StageQuicksaveCopies(Ctx& c, CreateLocals& l);
// Once the level's opening camera is over, motionless dead enemies replay
// the last frames of their death.
Flow StageReplayDeadEnemies(Ctx& c, CreateLocals& l);

}  // namespace kv::game::bodies::stone_grass
