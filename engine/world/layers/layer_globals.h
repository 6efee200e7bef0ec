// Game-wide settings of the layer system: the room the layer built-ins
// work on, the id counters, forced draw depth, the hidden instance layer
// scripts run with, and the global tile-map mask. Main thread only.
#pragma once
#include <cstdint>

namespace kv {

class CInstance;
class CRoom;

struct LayerGlobals {
  int32_t targetRoom = -1;       // room index the built-ins work on, -1: the current room
  int32_t nextElementId = 0;     // taken by post-increment: the first element gets 0
  int32_t lastLayerId = 0;       // the last id given to a layer made at run time
  int32_t maxArchiveLayerId = 0; // the largest id among the archive's layers
  bool forcedDepthOn = false;    // every layer draws at forcedDepth
  int32_t forcedDepth = 0;
  uint32_t tilemapGlobalMask = 0x7FFFFFFF;
};
LayerGlobals& Layer_Globals();

// Back to the start of a run: counters 0, no target room, no forced depth,
// the global mask 0x7FFFFFFF, no script instance (archive load).
void Layer_ResetGlobals();

// The next element id.
int32_t Layer_TakeElementId();
// A new layer id: max(last layer id, largest archive id) + 1, which
// becomes the last layer id.
int32_t Layer_TakeLayerId();

// The room the layer built-ins work on: the room of index targetRoom when
// it is set and exists (its live copy when it has one, else its
// definition), else the current room.
CRoom* Layer_GetTargetRoom();
// True when Layer_GetTargetRoom is the current room.
bool Layer_TargetIsCurrentRoom();

// The instance layer scripts run with (at 0, 0, id 0, no object, in no
// room or list); null when none exists.
CInstance* Layer_ScriptInstance();
// Made when missing (a layer got a begin or end script).
void Layer_EnsureScriptInstance();
// Deleted at every room end.
void Layer_DeleteScriptInstance();

}  // namespace kv
