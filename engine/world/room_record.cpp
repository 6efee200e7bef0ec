// Rooms: record copy, registry and room order.
#include "engine/world/room_record.h"

#include <algorithm>
#include <string>

#include "engine/core/error_report.h"
#include "engine/world/instance.h"
#include "engine/world/layers/layer_build.h"
#include "engine/world/layers/room_layers.h"
#include "engine/world/physics/physics_room.h"
#include "engine/world/resource_table.h"
#include "engine/world/room_live.h"
#include "engine/world/world_state.h"

namespace kv {

CRoom::~CRoom() {
  if (World_CurrentRoom() == this) {
    World_CurrentRoom() = nullptr;
    World_SetRoomLists(nullptr);
  }
  if (auto destroy = World_RoomServices().destroyViewCamera; destroy && World_Modes().layerEra) {
    for (RoomView& v : views) {
      if (v.camera != -1) destroy(v.camera);
      v.camera = -1;
    }
  }
  Room_FreeLayers(this);
  for (InstanceList* list : {&lists.active, &lists.deactivated}) {
    while (CInstance* i = list->head) delete i;  // the instance leaves the list, the hash and its object
  }
  PhysicsWorld_Delete(physics);
  physics = nullptr;
}

void CRoom::CopyFrom(const CRoom& s) {
  const bool made = madeAtRuntime;
  caption = s.caption;
  width = s.width;
  height = s.height;
  speed = s.speed;
  persistent = s.persistent;
  colour = s.colour;
  drawColour = s.drawColour;
  creationCodeIndex = s.creationCodeIndex;
  creationCode = s.creationCode;
  viewsEnabled = s.viewsEnabled;
  clearWithWindowColour = s.clearWithWindowColour;
  clearDisplayBuffer = s.clearDisplayBuffer;
  layerFormat = s.layerFormat;
  physicsWorld = s.physicsWorld;
  physicsTop = s.physicsTop;
  physicsLeft = s.physicsLeft;
  physicsRight = s.physicsRight;
  physicsBottom = s.physicsBottom;
  gravityX = s.gravityX;
  gravityY = s.gravityY;
  pixelsToMetres = s.pixelsToMetres;
  backgrounds = s.backgrounds;
  for (size_t v = 0; v < views.size(); ++v) {
    const int32_t surface = views[v].surface;
    views[v] = s.views[v];
    views[v].surface = surface;
  }
  if (auto clone = World_RoomServices().cloneViewCamera; clone && World_Modes().layerEra) {
    for (size_t v = 0; v < views.size(); ++v) views[v].camera = clone(s.views[v].camera);
  }
  instances = s.instances;
  tiles = s.tiles;
  Room_CopyLayers(this, &s);
  if (s.physics) {
    PhysicsWorld_Delete(physics);
    physics = PhysicsWorld_NewCopy(*s.physics);
  }
  archiveOffset = s.archiveOffset;
  madeAtRuntime = made;
}

namespace {

struct RoomState {
  ResourceTable<CRoom> table;
  std::vector<int32_t> order;
  uint32_t lastTileId = 10000000;
};

RoomState& S() {
  static RoomState state;
  return state;
}

}  // namespace

int Room_Count() { return S().table.Count(); }
CRoom* Room_Get(int index) { return S().table.Get(index); }
bool Room_Exists(int index) { return S().table.Exists(index); }
const char* Room_GetName(int index) { return S().table.GetName(index); }
int Room_Find(const char* name) { return S().table.FindAscending(name); }

void Room_ResetSlots(int count) { S().table.Reset(count); }
CRoom* Room_SetSlot(int index, const char* name) { return S().table.Set(index, std::make_unique<CRoom>(), name); }

int Room_Add() { return S().table.Append(std::make_unique<CRoom>(), "__newroom%d"); }

int Room_Duplicate(int index) {
  CRoom* source = Room_Get(index);
  if (source == nullptr) return -1;
  const int n = Room_Add();
  CRoom* copy = Room_Get(n);
  copy->madeAtRuntime = true;
  copy->CopyFrom(*source);
  return n;
}

bool Room_Assign(int destination, int source) {
  if (!Room_Exists(destination) || !Room_Exists(source)) return false;
  auto fresh = std::make_unique<CRoom>();
  fresh->CopyFrom(*Room_Get(source));
  ResourceTable<CRoom>& t = S().table;
  t.Set(destination, std::move(fresh), t.NamePointer(destination));
  return true;
}

void Room_FreeAll() {
  Room_ResetLiveRooms();
  S().table.Clear();
  S().order.clear();
}

void Room_ResetState() {
  Room_FreeAll();
  S() = RoomState{};
}

void Room_SetOrder(std::vector<int32_t> order) { S().order = std::move(order); }
const std::vector<int32_t>& Room_Order() { return S().order; }
bool Room_SetSideFromScript(uint32_t& side, int32_t value, const char* what) {
  if (value < 0 || static_cast<uint32_t>(value) > kRoomMaxSide) {
    const std::string text = std::string(what) + ": " + std::to_string(value) + " is outside 0 to " +
                             std::to_string(kRoomMaxSide) + "; the room keeps its size.";
    ShowError(text.c_str(), false);
    return false;
  }
  side = static_cast<uint32_t>(value);
  return true;
}

int Room_First() { return S().order.empty() ? -1 : S().order.front(); }
int Room_Last() { return S().order.empty() ? -1 : S().order.back(); }

int Room_Previous(int room) {
  const auto& o = S().order;
  const auto it = std::find(o.begin(), o.end(), room);
  if (it == o.end() || it == o.begin()) return -1;
  return *(it - 1);
}

int Room_Next(int room) {
  const auto& o = S().order;
  const auto it = std::find(o.begin(), o.end(), room);
  if (it == o.end() || it + 1 == o.end()) return -1;
  return *(it + 1);
}

void Room_SetLastTileId(uint32_t id) { S().lastTileId = id; }
uint32_t Room_LastTileId() { return S().lastTileId; }

}  // namespace kv
