// Room starts and changes, the game start and the start of the run.
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/code.h"
#include "engine/core/console.h"
#include "engine/core/memory.h"
#include "engine/core/runtime_helpers.h"
#include "engine/core/value.h"
#include "engine/runner/commands/game_values.h"
#include "engine/runner/loop/frame_timer.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/world/game_builtins.h"
#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

template <typename F, typename... A>
void Call(F f, A... args) {
  if (f != nullptr) f(args...);
}

// Live rooms kept by the loop itself while no world model installs
// enterRoom: a plain copy of the room record, no instances.
std::vector<std::unique_ptr<CRoom>>& PlainLiveRooms() {
  static std::vector<std::unique_ptr<CRoom>> rooms;
  return rooms;
}

bool EnterPlainRoom(int room) {
  auto& rooms = PlainLiveRooms();
  if (room < 0) return false;
  if (static_cast<size_t>(room) >= rooms.size()) rooms.resize(static_cast<size_t>(room) + 1);
  bool made = false;
  if (rooms[static_cast<size_t>(room)] == nullptr) {
    const CRoom* record = Room_Get(room);
    if (record == nullptr) return false;
    rooms[static_cast<size_t>(room)] = std::make_unique<CRoom>();
    rooms[static_cast<size_t>(room)]->CopyFrom(*record);
    made = true;
  }
  World_CurrentRoom() = rooms[static_cast<size_t>(room)].get();
  return made;
}

// The room's creation code, run with a temporary instance at (0, 0) as
// self and other. True when the room has one.
bool RunRoomCreationCode(CRoom* room) {
  if (room == nullptr || room->creationCode < 0) return false;
  CCode* code = Code_Get(room->creationCode);
  if (code == nullptr) return false;
  CInstance* temporary = Instance_Create(0, 0, -1);
  RValue result;
  Code_ExecuteReporting(temporary, temporary, code, &result, 0);
  FreeValue(&result);
  if (Instance_Find(temporary->id) == temporary) Instance_Delete(temporary);
  return true;
}

}  // namespace

void RoomStart(int room, bool starting) {
  LoopState& loop = Loop();
  LoopServices& s = Loop_Services();
  World_NewRoomCode() = kRoomCodeNone;
  if (starting) Call(s.ioClear);
  Call(s.particleEffectsReset);
  World_CurrentRoomIndex() = room;

  bool made = s.enterRoom != nullptr ? s.enterRoom(room, starting) : EnterPlainRoom(room);
  Call(s.particlesRoomStart);

  if (made) {
    CRoom* current = World_CurrentRoom();
    bool ran = s.runRoomCreationCode != nullptr ? s.runRoomCreationCode(current) : RunRoomCreationCode(current);
    if (ran && loop.headless) Loop_Exit(0);
  }
  Call(s.roomStartEvent);
}

void Loop_FreePlainRooms() {
  auto& rooms = PlainLiveRooms();
  for (const std::unique_ptr<CRoom>& r : rooms)
    if (r != nullptr && r.get() == World_CurrentRoom()) World_CurrentRoom() = nullptr;
  rooms.clear();
}

void SwitchRoom(int room) {
  EventTrace_Log("SwitchRoom to %s", Room_GetName(room));
  const ControlServices& c = World_ControlServices();
  if (c.addDebuggerTag != nullptr && c.debuggerTagsWanted != nullptr && c.debuggerTagsWanted()) {
    char tag[512];
    std::snprintf(tag, sizeof tag, "Room switch from %s to %s", Room_GetName(World_CurrentRoomIndex()),
                  Room_GetName(room));
    c.addDebuggerTag(2, tag);
  }
  Call(Loop_Services().endRoom);
  Call(Loop_Services().particlesRoomEnd);
  RoomStart(room, false);
}

void StartGame() {
  LoopState& loop = Loop();
  LoopServices& s = Loop_Services();
  Call(s.rebuildObjectLists);
  loop.stepCount = 0;
  loop.usagePingDone = false;
  GameValues_ResetForGameStart();
  if (s.initExtensions != nullptr && !s.initExtensions()) return;
  Call(s.applyStartOptions);
  Call(s.resetLiveRooms);
  Call(s.particlesGameStart);
  Loop_FreePlainRooms();
  World_CurrentRoom() = nullptr;
  if (s.debuggerHoldsStart == nullptr || !s.debuggerHoldsStart()) {
    int first = Room_First();
    World_NewRoomCode() = first;
    RoomStart(first, true);
    if (World_NewRoomCode() >= 0) SwitchRoom(World_NewRoomCode());
  }
  MemDumpTotal();
}

void Run_Start() {
  LoopState& loop = Loop();
  LoopServices& s = Loop_Services();
  if (loop.runFlag == 0) {
    loop.runFlag = 1;
    StartGame();
  }
  loop.runFlag = 1;
  loop.debuggerWait = false;
  MainLoop_Enter();
  Call(s.startProfiler);
  if (s.debuggerHoldsStart != nullptr && s.debuggerHoldsStart()) {
    loop.debuggerWait = true;
    RuntimeConsole().Output("...Waiting for debugger to connect...\n");
  }
}

}  // namespace kv
