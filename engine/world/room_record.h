// CRoom: a room resource as the archive describes it (size, speed, colour,
// creation code, views, backgrounds, instances, tiles, physics world and,
// in the layer era, layers), and the room registry with the room order.
// Instance and room creation codes are positions in the run-time code
// table (Code_Add), so that every instance record has its own entry.
// Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/world/instance_registry.h"
#include "engine/world/layers/layer_types.h"
#include "engine/world/room_tiles.h"

namespace kv {

class IBuffer;
class CPhysicsWorld;

constexpr int kRoomBackgroundSlots = 8;
constexpr int kRoomViewSlots = 8;
// The largest room side: sizes come from archives and scripts, and every
// whole number up to it is exact as a float.
constexpr uint32_t kRoomMaxSide = 1u << 24;

// Stores a room side a script gave (`what` names the built-in or variable):
// a value outside 0..kRoomMaxSide is an error shown to the user, and the
// side keeps its value. True when stored.
bool Room_SetSideFromScript(uint32_t& side, int32_t value, const char* what);

struct RoomBackground {
  bool visible = false;
  bool foreground = false;
  int32_t index = -1;        // background number
  float x = 0, y = 0;
  bool tileHorizontal = true, tileVertical = true;
  float hspeed = 0, vspeed = 0;
  bool stretch = false;
  uint32_t blend = 0xFFFFFF;
  float alpha = 1;
  float xscale = 1, yscale = 1;
};

struct RoomView {
  bool enabled = false;
  float viewX = 0, viewY = 0, viewWidth = 640, viewHeight = 480;
  int32_t portX = 0, portY = 0, portWidth = 640, portHeight = 480;
  int32_t hborder = 32, vborder = 32, hspeed = -1, vspeed = -1;
  int32_t follow = -1;       // instance id (100000 and above) or object followed, -1 none
  float angle = 0;           // degrees
  int32_t surface = -1;      // surface the view draws to, -1 none (never copied)
  int32_t camera = -1;       // camera id (layer era), -1 none
};

struct RoomInstanceRecord {
  int32_t x = 0, y = 0;
  int32_t object = -1;
  uint32_t id = 0;
  int32_t creationCode = -1;   // position in the code table
  float xscale = 1, yscale = 1;
  uint32_t colour = 0xFFFFFFFF;  // blend colour, alpha in the top byte
  float angle = 0;
  int32_t preCreateCode = -1;  // position in the code table
};

struct RoomTileRecord {
  int32_t x = 0, y = 0;
  int32_t background = -1;
  int32_t sourceX = 0, sourceY = 0, width = 0, height = 0;
  int32_t depth = 0;
  uint32_t id = 0;
  float xscale = 1, yscale = 1;
  uint32_t colour = 0xFFFFFFFF;
};

class CRoom {
 public:
  CRoom() = default;
  // Frees the room's layers, then deletes its instances (a live room),
  // then its physics world;
  // stops being the current room first.
  ~CRoom();
  CRoom(const CRoom&) = delete;
  CRoom& operator=(const CRoom&) = delete;

  // Copies the definition: everything except the made-at-run-time mark,
  // the views' surfaces and the live state below; a source with a physics
  // world gives a fresh world with its settings; the layers are copied
  // with their element ids (Room_CopyLayers).
  void CopyFrom(const CRoom& source);

  // Saved games (room_save.h): writes the room's state; reads it into a
  // freshly constructed room (its instances hashed, joined to their object
  // lists and put on their layers when `hashInstances`). False when the
  // data is cut short or corrupt.
  void Serialise(IBuffer* buffer);
  bool Deserialise(IBuffer* buffer, bool hashInstances);

  std::string caption;
  uint32_t width = 640, height = 480;
  uint32_t speed = 30;
  bool persistent = false;
  uint32_t colour = 12632256;     // 0xBBGGRR; a new room's light grey
  bool drawColour = true;
  int32_t creationCodeIndex = -1; // code number from the archive
  int32_t creationCode = -1;      // position in the code table, -1 none
  bool viewsEnabled = false;      // flags bit 0
  bool clearWithWindowColour = false;  // flags bit 1
  bool clearDisplayBuffer = true;      // flags bit 2 clear
  int32_t layerFormat = 0;        // flags bits 16-31, a signed 16-bit number
  bool physicsWorld = false;       // the room has physics: its live copies get a world
  int32_t physicsTop = 0, physicsLeft = 0, physicsRight = 0, physicsBottom = 0;
  float gravityX = 0, gravityY = 0, pixelsToMetres = 0.1f;  // gravity as whole numbers
  std::array<RoomBackground, kRoomBackgroundSlots> backgrounds{};
  std::array<RoomView, kRoomViewSlots> views{};
  std::vector<RoomInstanceRecord> instances;
  std::vector<RoomTileRecord> tiles;
  uint32_t archiveOffset = 0;     // the room's record in the archive, 0 for a room made at run time
  bool madeAtRuntime = false;

  // Layers (layer era): built from the archive for a definition, copied
  // into a live room; element ids are kept by the copies.
  RoomLayerList layers;

  // --- Live state: a room being played (room_live.h makes it) -------------
  RoomInstanceLists lists;          // active (by depth) and deactivated instances, owned
  RoomTileArray liveTiles;          // legacy tiles
  std::vector<int32_t> createdIds;  // instances made from the records, in order, until the room start runs them
  CPhysicsWorld* physics = nullptr; // owned; null for a room without a physics world
};

// --- Registry ---------------------------------------------------------
int Room_Count();
CRoom* Room_Get(int index);
bool Room_Exists(int index);
const char* Room_GetName(int index);
int Room_Find(const char* name);

void Room_ResetSlots(int count);
CRoom* Room_SetSlot(int index, const char* name);

// A new empty room named "__newroom%d" at the end; its number.
int Room_Add();
// A copy of a filled slot at the end, marked as made at run time; -1
// unless the slot is filled.
int Room_Duplicate(int index);
// False unless both slots exist; the destination gets a new record copied
// from the source.
bool Room_Assign(int destination, int source);
// Destroys every live room (Room_ResetLiveRooms) and every room, and clears
// the room order.
void Room_FreeAll();
// Room_FreeAll and the tile and element id counters as at process start
// (engine reset).
void Room_ResetState();

// --- Room order -------------------------------------------------------
void Room_SetOrder(std::vector<int32_t> order);
const std::vector<int32_t>& Room_Order();
int Room_First();              // -1 when the order is empty
int Room_Last();
int Room_Previous(int room);   // -1 for the first room or a room not in the order
int Room_Next(int room);       // -1 for the last room or a room not in the order

// --- Ids the rooms hand out -------------------------------------------
void Room_SetLastTileId(uint32_t id);
uint32_t Room_LastTileId();

// Global built-in variables of this module (room, room_first, room_last and
// the current room's width, height, caption and persistence): installs their
// accessors where the variable is registered and still a placeholder;
// returns the number installed (one family of GlobalVariables_Install).
int RoomVariables_Install();

}  // namespace kv
