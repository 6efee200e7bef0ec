// What the frame loop needs from the other subsystems (window, graphics,
// input, sound, world model, debugger). Each entry is a plain function
// pointer; an unset entry is skipped, so the loop runs (headless) with any
// subset installed. The runner's start-up installs them
// (engine/runner/startup/runner_wiring.cpp); tests install recorders.
#pragma once
#include <cstdint>

namespace kv {

class CRoom;

struct LoopServices {
  // --- frame ---------------------------------------------------------------
  void (*profilerFrameBegin)() = nullptr;
  void (*profilerFrameEnd)() = nullptr;
  // While the profiler records: its own time of the previous frame (taken
  // off the measured frame time) and a section around the room-speed wait.
  int64_t (*profilerOverhead)() = nullptr;
  void (*profilerWaitBegin)() = nullptr;
  void (*profilerWaitEnd)() = nullptr;
  void (*soundTick)() = nullptr;
  void (*applyRecordedSize)() = nullptr;           // window: the recorded client size
  void (*resetForNewSize)() = nullptr;             // graphics: device reset for the size
  int* (*resizeCountdown)() = nullptr;             // the window's countdown (null: none)
  void (*startFrame)() = nullptr;
  void (*drawVirtualButtons)() = nullptr;
  void (*endFrame)(bool present) = nullptr;
  bool (*gameChangePending)() = nullptr;
  void (*gamepadsRediscovered)() = nullptr;        // "gamepad discovered" for each connected pad
  void (*tickDebugger)() = nullptr;

  // --- step ----------------------------------------------------------------
  void (*collectGarbage)() = nullptr;
  void (*renderStateReset)() = nullptr;
  void (*applyPendingLoad)() = nullptr;
  void (*ioStartStep)() = nullptr;
  void (*runnerBuiltinsStep)() = nullptr;
  bool (*mainWindowInactive)() = nullptr;          // for freeze-when-inactive
  void (*preStep)() = nullptr;                     // previous positions, image advance
  void (*stepLayers)() = nullptr;
  void (*handleStep)(int subEvent) = nullptr;      // 1 begin, 0 normal, 2 end
  void (*networkStep)() = nullptr;
  void (*storeCallbacks)() = nullptr;
  bool (*anyTimelineRunning)() = nullptr;          // null: timelines always run
  void (*handleTimelines)() = nullptr;
  void (*handleAlarm)() = nullptr;
  void (*handleKeyboard)() = nullptr;
  void (*handleJoystick)() = nullptr;
  void (*handleMouse)() = nullptr;
  bool (*handleMovement)() = nullptr;              // true: skip this step's collisions
  void (*handleOther)() = nullptr;
  void (*asyncEvents)() = nullptr;
  void (*handleCollision)() = nullptr;
  void (*particlesUpdate)() = nullptr;
  void (*removeMarked)() = nullptr;
  void (*drawRoom)() = nullptr;
  void (*scrollViews)() = nullptr;
  void (*updateActiveLists)() = nullptr;
  void (*usagePing)() = nullptr;                   // after the first drawn step

  // --- rooms ---------------------------------------------------------------
  void (*ioClear)() = nullptr;
  void (*particleEffectsReset)() = nullptr;
  void (*particlesGameStart)() = nullptr;          // every particle type and system gone, shapes made
  void (*particlesRoomStart)() = nullptr;          // after the room is current: systems back on layers
  void (*particlesRoomEnd)() = nullptr;            // after the room-end events
  // Makes room n current: the live room (new, or the kept persistent one),
  // carried instances, the creation list (pre-create, create and creation
  // codes), removal of marked instances and, when starting, the game-start
  // event. Returns true when the room object was made now. Unset: the loop
  // keeps a plain live copy of the room record and makes no instances.
  bool (*enterRoom)(int room, bool starting) = nullptr;
  // The room's creation code with a temporary instance (true when it has
  // one). Unset: the loop runs it itself.
  bool (*runRoomCreationCode)(CRoom* room) = nullptr;
  void (*roomStartEvent)() = nullptr;              // room-start event + removal of marked
  void (*endRoom)() = nullptr;                     // the current room ends (not the game)
  void (*endAllRooms)() = nullptr;                 // game end / restart
  void (*rebuildObjectLists)() = nullptr;
  bool (*initExtensions)() = nullptr;              // false stops the game start
  void (*applyStartOptions)() = nullptr;           // draw colour, cursor, texture filtering
  void (*resetLiveRooms)() = nullptr;              // live-room table emptied, carried instances destroyed
  void (*startProfiler)() = nullptr;
  bool (*debuggerHoldsStart)() = nullptr;
};
LoopServices& Loop_Services();

}  // namespace kv
