// How layers reach a running room: built from the archive's records for a
// definition room at load, copied into a live room when it is entered
// (element ids kept), prepared at every room start (instance elements
// bound, every instance put on a layer) and let go at room end.
// Main thread only.
#pragma once
#include <vector>

#include "engine/world/layers/layer_records.h"

namespace kv {

class CRoom;

// Builds the room's layers from the records, in order. Every element
// takes the next element id (in record order: the background, the
// instances, the tiles then the sprites, the tile map) and goes to the
// front of its layer, so a stored layer lists its elements in the reverse
// of the archive's order. Raises the largest archive layer id.
void Room_BuildLayersFromArchive(CRoom* room, const std::vector<RoomLayerRecord>& records);
// The live room's layers become copies of the stored room's (its own are
// freed): same ids, names, settings and element data; each copied layer's
// elements come in the reverse of the stored order; the dynamic mark is
// not copied. Nothing when either room is null.
void Room_CopyLayers(CRoom* live, const CRoom* stored);
// Room start in the layer era: every element not yet prepared is (instance
// elements bind their instances), every instance of the room is put on a
// layer, and deactivated instances' elements go to the back.
void Room_StartLayers(CRoom* room);
// Room end: every element lets its runtime data go (instances leave their
// elements but the elements stay) and the layer script instance is deleted.
void Room_ResetLayerRuntime(CRoom* room);

}  // namespace kv
