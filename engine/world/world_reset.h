// The world's state at process start (see engine/core/core_reset.h).
//
// World_ResetState ends every live room and deletes every instance (carried
// ones too), every object, room, script, time line, path, motion planning
// grid, physics fixture and joint; empties the object event lists, the
// collision tree and the pending arrays; sets the current room, room code,
// event scope, script arguments, layer settings and counters, world modes,
// counters, date settings and debug switches back to their start values
// and clears every hook and service table of the layer (instance, room,
// control, room save, collision sprites, layers, input pass, gesture world,
// physics drawing, motion sprite size, grid drawing, code entry names).
//
// Deliberately kept: the layer element pools (records rooms give back are
// reused), the grid search queue, the collision scratch vectors and the
// physics particles' contact grid (storage reused between searches,
// emptied by each one) and the `with` candidate set (emptied after every
// use).
#pragma once

namespace kv {

void World_ResetState();
// World_ResetState, then Data_Reset.
void World_Reset();

}  // namespace kv
