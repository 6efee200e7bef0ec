// The frame loop: RunFrame (pacing wait, sound, step, present, pending room
// code) and DoAStep (every event pass in a fixed order, then drawing), the
// pending room codes, and the loop entry. Main thread only.
#pragma once
#include <cstdint>

namespace kv {

// Pending room codes: -1 none, 0 and above a room.
enum PendingRoomCode : int {
  kRoomCodeNone = -1,
  kRoomCodeEndGame = -100,
  kRoomCodeRestart = -200,
  kRoomCodeEndNow = -400,
};

struct LoopState {
  uint8_t runFlag = 0;           // 1 while the frame loop runs
  bool quitReceived = false;
  int64_t frameMark = 0;         // when the previous frame's wait ended
  int shownFps = 0;
  int frameCount = 0;
  int64_t secondMark = 0;
  bool waitEnabled = true;       // off while the debugger holds timing
  bool debuggerWait = false;     // frames do not step while set
  bool drawEnabled = true;
  bool freezeWhenInactive = false;
  int64_t stepCount = 0;
  int64_t previousStepTime = 0;
  int64_t deltaTime = 0;         // microseconds between the last two steps
  int gameSpeed = 60;            // the last speed RunFrame aimed at
  bool usagePingDone = false;
  // Fixed by the archive and the command line.
  bool layerEra = false;         // major version 2+: the game-speed timer paces
  bool headless = false;         // exit 0 after the first room creation code
  bool noDirectInput = false;    // joystick events are skipped
};
LoopState& Loop();
// Back to the start values (each run; tests), the loop's own live rooms
// included.
void Loop_Reset();

// The pending room code and the current room index are the world model's
// (World_NewRoomCode, World_CurrentRoomIndex), so room_goto and the loop
// share one value.
void SetPendingRoomCode(int code);
int GetPendingRoomCode();
int CurrentRoomIndex();

// The wait of a frame: 1,000,000 / speed - elapsed microseconds, at least 0
// and at most 1,000,000 (computed in floating point, cut toward zero).
int64_t FrameWaitMicroseconds(double speed, int64_t elapsed);

// The speed the loop aims at now (game-speed timer or the current room's
// speed, 60 without a room). A room speed of 0 or less is set to 1 first.
int Loop_GameSpeed();

// One frame; returns the game speed.
int RunFrame();
// One step of the game.
void DoAStep();
// Puts the pacing clock and the frame counter into a known state, pumps
// messages once and prints the loop banner (once per run, before the first
// frame).
void MainLoop_Enter();

// Rooms (room_flow.cpp).
void RoomStart(int room, bool starting);
void SwitchRoom(int room);
void StartGame();
void Run_Start();
// Drops the live rooms the loop keeps while no world model enters rooms
// (StartGame, Loop_Reset); a current room among them is no longer current.
void Loop_FreePlainRooms();

// The process exit of a headless run after the first room creation code
// (tests replace it; the default flushes the streams and ends the process).
void Loop_SetExitHandler(void (*exitProcess)(int code));
void Loop_Exit(int code);

// Removes and handles every waiting window message (main thread only; other
// threads return at once). A quit sets the run flag to 0 and the quit note.
void ProcessMessages();
// The window's pump: returns false when a quit arrived.
void Loop_SetMessagePump(bool (*pump)());

// Global built-in variables of this module (room_speed, fps, delta_time and
// current_time): installs their accessors where the variable is registered
// and still a placeholder; returns the number installed (one family of
// GlobalVariables_Install).
int LoopVariables_Install();

}  // namespace kv
