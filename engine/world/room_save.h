// Rooms in saved games: one room (CRoom::Serialise / CRoom::Deserialise,
// declared with CRoom) and the room-table section, which holds the live
// room table with the game-wide last instance and tile ids.
//
// Room: caption; width, height, speed; persistent; colour (u32); draw
// colour; creation code text; the eight background slots; views enabled;
// the eight view slots (view position and size truncated to integers);
// the legacy tiles (count first, ids kept); the layers (count first,
// layers/layer_save.h); the active instances in list order and the
// deactivated ones (each count first, CInstance::Save). Not written: the
// name, the window-clearing flags, the physics settings and world, the
// creation code object, the definition's records and the created-id list.
//
// Room-table section: slot count, last instance id, last tile id, then per
// slot a present flag followed by the room when set.
//
// Loading is two-phase so that bad data never leaves a half-loaded game:
// RoomTable_Read builds every room aside (nothing running is touched) and
// RoomTable_Install swaps them in. Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class CRoom;
class IBuffer;

// The text shown (ending the game after the step) when a room with a
// physics world is saved.
constexpr const char* kPhysicsSaveError = "ERROR: game_save unavailable for rooms using physics";

// Writes the room-table section.
void RoomTable_Save(IBuffer* buffer);

// A room-table section read aside.
struct LoadedRoomTable {
  LoadedRoomTable() = default;
  LoadedRoomTable(LoadedRoomTable&&) = default;
  LoadedRoomTable& operator=(LoadedRoomTable&&) = default;
  // Rooms dropped without being installed leave the cameras alone: their
  // view camera ids name the saved cameras.
  ~LoadedRoomTable();
  int32_t lastInstanceId = 0;
  int32_t lastTileId = 0;
  std::vector<std::unique_ptr<CRoom>> rooms;  // by slot, null for an empty slot
};
// Reads the section into new rooms; no instance is hashed or joined to an
// object list. False (and nothing changed) for cut-short or corrupt data.
bool RoomTable_Read(IBuffer* buffer, LoadedRoomTable* out);
// Replaces the running rooms: the instances of every live room are
// deleted and the id hash emptied; the loaded rooms fill the live room
// table, the ids are restored, the room in slot `current` becomes the
// current room (none when that slot is empty) and its instances are
// hashed, its active ones joined to their object lists, all put on their
// layers; then the window is sized from its views and the collision tree
// is rebuilt. In the layer era the old rooms' views drop their camera ids
// first, so that destroying them leaves the restored cameras alone.
void RoomTable_Install(LoadedRoomTable table, int current);

}  // namespace kv
