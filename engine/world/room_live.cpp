// The live room table, room start and room end.
#include "engine/world/room_live.h"

#include <vector>

#include "engine/core/code.h"
#include "engine/core/error.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/instance.h"
#include "engine/world/instance_lifecycle.h"
#include "engine/world/instance_registry.h"
#include "engine/world/layers/layer_build.h"
#include "engine/world/layers/layer_instances.h"
#include "engine/world/object_events.h"
#include "engine/world/object_record.h"
#include "engine/world/physics/physics_room.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

constexpr int kRoomErrorCode = -400;

struct LiveRooms {
  std::vector<std::unique_ptr<CRoom>> rooms;  // by room index
  std::vector<CInstance*> carried;            // owned copies, in carrying order
};

LiveRooms& L() {
  static LiveRooms live;
  return live;
}

uint32_t SwapRedBlue(uint32_t c) { return (c & 0x00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

void RunCode(CInstance* i, CCode* code) {
  if (!code) return;
  RValue result;
  MakeUndefined(&result);
  Code_ExecuteReporting(i, i, code, &result, 0);
  FreeValue(&result);
}

bool OnRoomLists(const CRoom* room, const CInstance* i) {
  return i->room_list == &room->lists.active || i->room_list == &room->lists.deactivated;
}

// The carried copies come into the current room; each leaves the layer it
// had in the previous room and goes to the one at its depth.
void BringCarriedInstances(CRoom* room) {
  LiveRooms& live = L();
  for (CInstance* c : live.carried) {
    c->layer = -1;
    CInstance* existing = Instance_Find(c->id);
    if (existing && OnRoomLists(room, existing)) {
      Layer_DetachInstance(room, existing);
      existing->CopyFrom(c, !existing->deactivated);
      existing->layer = -1;
      if (!existing->deactivated) room->lists.active.InsertByDepth(existing);
      Layer_AttachInstance(room, existing);
      existing->RefreshPhysics(room);
      existing->carried_over = true;
    } else {
      auto* n = new CInstance(c->x, c->y, c->id, c->object_index, false);
      n->CopyFrom(c, true);
      Layer_AttachInstance(room, n);
      room->lists.active.InsertByDepth(n);
      Instance_HashAdd(n);
      n->RefreshPhysics(room);
      n->carried_over = true;
    }
    delete c;
  }
  live.carried.clear();
}

// The creation events and codes of the instances a new live room made.
void RunPlacedCreation(CRoom* room) {
  const std::vector<int32_t> ids = std::move(room->createdIds);
  room->createdIds.clear();
  for (int32_t id : ids) {
    CInstance* i = Instance_Find(id);
    if (!i) continue;
    if (i->carried_over) {
      i->carried_over = false;
      continue;
    }
    if (i->marked) continue;
    PerformInstanceEvent(i, i, EVENT_PRECREATE, 0);
    RunCode(i, i->precreation_code);
    PerformInstanceEvent(i, i, EVENT_CREATE, 0);
    RunCode(i, i->creation_code);
    i->create_done = true;
  }
}

// Destroying a live room: in the layer era its active instances that are
// neither marked, deactivated nor persistent get their clean-up event
// first, with the room current for the duration. Then the room goes.
void DestroyLiveRoom(int index) {
  LiveRooms& live = L();
  if (index < 0 || static_cast<size_t>(index) >= live.rooms.size() || !live.rooms[static_cast<size_t>(index)]) return;
  CRoom* room = live.rooms[static_cast<size_t>(index)].get();
  if (World_Modes().layerEra) {
    CRoom* savedRoom = World_CurrentRoom();
    const int savedIndex = World_CurrentRoomIndex();
    Room_SetCurrent(room, index);
    std::vector<CInstance*> cleaned;
    for (CInstance* i = room->lists.active.head; i; i = i->next_in_room) {
      if (!i->marked && !i->deactivated && !i->persistent) cleaned.push_back(i);
    }
    for (CInstance* i : cleaned) {
      if (i->room_list == &room->lists.active) PerformInstanceEvent(i, i, EVENT_CLEANUP, 0);
    }
    Room_SetCurrent(savedRoom == room ? nullptr : savedRoom, savedIndex);
  }
  live.rooms[static_cast<size_t>(index)].reset();
}

void DeleteCarried() {
  for (CInstance* c : L().carried) delete c;
  L().carried.clear();
}

}  // namespace

CRoom* Room_Live(int index) {
  const auto& rooms = L().rooms;
  return index >= 0 && static_cast<size_t>(index) < rooms.size() ? rooms[static_cast<size_t>(index)].get() : nullptr;
}

int Room_LiveCount() { return static_cast<int>(L().rooms.size()); }

void Room_SetCurrent(CRoom* room, int index) {
  World_CurrentRoom() = room;
  World_SetRoomLists(room ? &room->lists : nullptr);
  World_CurrentRoomIndex() = index;
}

void Room_ResetLiveRooms() {
  Room_SetCurrent(nullptr, -1);
  L().rooms.clear();
  DeleteCarried();
}

void Room_ReplaceLiveRooms(std::vector<std::unique_ptr<CRoom>> rooms) {
  Room_ResetLiveRooms();
  L().rooms = std::move(rooms);
}

std::unique_ptr<CRoom> Room_MakeLive(const CRoom& def) {
  auto room = std::make_unique<CRoom>();
  room->CopyFrom(def);
  if (room->physicsWorld && !room->physics) room->physics = PhysicsWorld_NewForRoom(*room);
  const int savedObject = Event_CurrentObject();
  room->createdIds.reserve(def.instances.size());
  for (const RoomInstanceRecord& r : def.instances) {
    if (r.object < 0) continue;
    const auto id = static_cast<int32_t>(r.id);
    auto* i = new CInstance(static_cast<float>(r.x), static_cast<float>(r.y), id, r.object, true);
    i->creation_code = Code_Get(r.creationCode);
    i->precreation_code = Code_Get(r.preCreateCode);
    i->SetImageXScale(r.xscale);
    i->SetImageYScale(r.yscale);
    i->SetImageAngle(r.angle);
    i->image_blend = SwapRedBlue(r.colour & 0xFFFFFFu);
    i->image_alpha = static_cast<float>(r.colour >> 24) / 255.0f;
    Event_CurrentObject() = r.object;
    i->CreatePhysicsObject(room.get());
    Layer_PlaceCopiedInstance(room.get(), i);
    room->lists.active.InsertByDepth(i);
    Instance_HashAdd(i);
    i->MarkMoved();
    room->createdIds.push_back(id);
  }
  Event_CurrentObject() = savedObject;
  std::vector<RoomTile> tiles;
  tiles.reserve(def.tiles.size());
  for (const RoomTileRecord& t : def.tiles) tiles.push_back(Tile_FromRecord(t));
  room->liveTiles.Assign(std::move(tiles));
  return room;
}

bool Room_Enter(int index, bool starting) {
  LiveRooms& live = L();
  World_NewRoomCode() = -1;
  CRoom* room = Room_Live(index);
  const bool made = room == nullptr;
  if (made) {
    const CRoom* def = Room_Get(index);
    if (!def) return false;
    if (live.rooms.size() <= static_cast<size_t>(index)) live.rooms.resize(static_cast<size_t>(index) + 1);
    live.rooms[static_cast<size_t>(index)] = Room_MakeLive(*def);
    room = live.rooms[static_cast<size_t>(index)].get();
    Room_SetCurrent(room, index);
  } else {
    // A kept persistent room: its instances come back.
    Room_SetCurrent(room, index);
    for (CInstance* i = room->lists.active.head; i; i = i->next_in_room) {
      AddInstanceToObjectLists(i->object, i);
      Instance_HashAdd(i);
    }
    for (CInstance* i = room->lists.deactivated.head; i; i = i->next_in_room) Instance_HashAdd(i);
  }
  if (auto rebuild = World_RoomServices().collisionTreeRebuild) rebuild();
  Room_StartLayers(room);
  if (auto cameras = World_RoomServices().camerasRoomStart; cameras && World_Modes().layerEra) cameras();
  if (auto size = World_RoomServices().setWindowSizeFromViews) size(room);
  BringCarriedInstances(room);
  if (made) RunPlacedCreation(room);
  Room_RemoveMarkedInstances();
  if (starting) {
    PerformEventAll(EVENT_OTHER, OTHER_GAME_START);
    Room_RemoveMarkedInstances();
  }
  return made;
}

bool Room_RunCreationCode(CRoom* room) {
  if (!room || room->creationCode < 0) return false;
  CCode* code = Code_Get(room->creationCode);
  if (!code) return false;
  CInstance* temporary = Instance_Create(0, 0, -1);
  RunCode(temporary, code);
  if (Instance_Find(temporary->id) == temporary) Instance_Delete(temporary);
  return true;
}

void Room_StartEvent() {
  PerformEventAll(EVENT_OTHER, OTHER_ROOM_START);
  Room_RemoveMarkedInstances();
}

void Room_Start(int index, bool starting) {
  const bool made = Room_Enter(index, starting);
  if (made) Room_RunCreationCode(World_CurrentRoom());
  Room_StartEvent();
}

void Room_End(bool gameEnd) {
  if (auto cameras = World_RoomServices().camerasRoomEnd; cameras && World_Modes().layerEra) cameras();
  CRoom* room = World_CurrentRoom();
  if (!room) return;
  const int index = World_CurrentRoomIndex();
  Room_RemoveMarkedInstances();
  const int savedCode = World_NewRoomCode();
  World_NewRoomCode() = -1;
  PerformEventAll(EVENT_OTHER, OTHER_ROOM_END);
  Room_RemoveMarkedInstances();
  if (gameEnd) {
    Room_CleanUpPersistentInstances(room);
    PerformEventAll(EVENT_OTHER, OTHER_GAME_END);
    Room_RemoveMarkedInstances();
  }
  World_NewRoomCode() = savedCode;

  // Persistent instances are copied aside; the originals go.
  LiveRooms& live = L();
  for (CInstance* i = room->lists.active.head; i; i = i->next_in_room) {
    if (i->marked || i->deactivated || !i->persistent) continue;
    auto* copy = new CInstance(i->x, i->y, i->id, i->object_index, false);
    copy->CopyFrom(i, false);
    live.carried.push_back(copy);
    i->marked = true;
    ++Instance_PendingRemovalCount();
  }
  Room_RemoveMarkedInstances();

  const RoomServices& rs = World_RoomServices();
  if (room->persistent) {
    // The rest stays in the room's lists for its next visit, unreachable.
    // Their layer elements stay too (let go by the layer reset), so the
    // next room start binds each instance to its layer again.
    for (CInstance* i = room->lists.active.head; i; i = i->next_in_room) {
      if (i->marked || i->deactivated) continue;
      RemoveInstanceFromObjectLists(i->object, i);
      Instance_HashRemove(i);
    }
    for (CInstance* i = room->lists.deactivated.head; i; i = i->next_in_room) Instance_HashRemove(i);
    Room_ResetLayerRuntime(room);
    if (rs.collisionTreeReset) rs.collisionTreeReset();
    Room_SetCurrent(nullptr, index);
  } else {
    Room_ResetLayerRuntime(room);
    if (Room_Live(index) == room) DestroyLiveRoom(index);
    Room_SetCurrent(nullptr, index);
  }
  Pending_Activation().Clear();
}

void Run_EndAllRooms() {
  Room_End(true);
  Room_SetCurrent(nullptr, -1);
  for (int i = 0; i < Room_LiveCount(); ++i) DestroyLiveRoom(i);
  L().rooms.clear();
  if (auto reset = World_RoomServices().collisionTreeReset) reset();
}

void Room_SwitchTo(int index) {
  Room_End(false);
  Room_Start(index, false);
}

int Room_CarriedCount() { return static_cast<int>(L().carried.size()); }

void Room_Goto(int index) {
  if (!Room_Exists(index)) {
    World_NewRoomCode() = kRoomErrorCode;
    RaiseRuntimeError("Unexisting room number: %d", index);
    return;
  }
  World_NewRoomCode() = index;
}

// Only the last (first) room of the order has no next (previous) room; a
// room outside the order asks for room -1, which does not exist.
void Room_GotoNext() {
  if (World_CurrentRoomIndex() == Room_Last()) {
    World_NewRoomCode() = kRoomErrorCode;
    RaiseRuntimeError("Moving to next room after the last room.");
    return;
  }
  Room_Goto(Room_Next(World_CurrentRoomIndex()));
}

void Room_GotoPrevious() {
  if (World_CurrentRoomIndex() == Room_First()) {
    World_NewRoomCode() = kRoomErrorCode;
    RaiseRuntimeError("Moving to previous room before the first room.");
    return;
  }
  Room_Goto(Room_Previous(World_CurrentRoomIndex()));
}

void Room_Restart() { Room_Goto(World_CurrentRoomIndex()); }

void Room_ScrollBackgrounds(CRoom* room) {
  if (!room) return;
  for (RoomBackground& b : room->backgrounds) {
    b.x += b.hspeed;
    b.y += b.vspeed;
  }
}

void Room_CleanUpPersistentInstances(CRoom* room) {
  if (!room) return;
  for (CInstance* i = room->lists.active.head; i;) {
    CInstance* next = i->next_in_room;
    if (i->persistent) PerformInstanceEvent(i, i, EVENT_CLEANUP, 0);
    i = next;
  }
}

}  // namespace kv
