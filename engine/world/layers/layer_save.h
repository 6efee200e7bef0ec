// Layers in saved games. A saved layer is its header (id, name, depth,
// position, speeds, visible, dynamic, scripts, shader) followed by its
// backgrounds, tile maps, sprites and tiles, each group counted, within a
// group in the layer's element order. Instance, particle-system and
// old-style tile elements are not saved: instances find their layers again
// when they are loaded. Main thread only.
#pragma once

namespace kv {

class CRoom;
class IBuffer;
struct LayerBackground;

// The room's layers, their count first.
void Room_WriteLayers(CRoom* room, IBuffer* buffer);
// Reads one layer into the room (inserted by depth; its elements take new
// ids, prepared when the room is the current room). A null room reads and
// drops it. False for cut-short or corrupt data.
bool Room_ReadLayer(CRoom* room, IBuffer* buffer);
// The 13 values of a background element.
bool LayerBackground_Read(LayerBackground* background, IBuffer* buffer);

}  // namespace kv
