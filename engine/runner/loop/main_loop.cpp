#include "engine/runner/loop/main_loop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/core/threads.h"
#include "engine/base/os/runner_tuning.h"
#include "engine/runner/loop/frame_timer.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/timing.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

bool (*g_pump)() = nullptr;

void DefaultExit(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}
void (*g_exit)(int) = DefaultExit;

template <typename F, typename... A>
void Call(F f, A... args) {
  if (f != nullptr) f(args...);
}

// After a stage: pending instance changes are applied; true when a room
// change is pending and the rest of the step is skipped.
bool CheckStage() {
  Call(Loop_Services().updateActiveLists);
  return World_NewRoomCode() != kRoomCodeNone;
}

}  // namespace

LoopServices& Loop_Services() {
  static LoopServices services;
  return services;
}

LoopState& Loop() {
  static LoopState state;
  return state;
}

void Loop_Reset() {
  Loop() = LoopState{};
  World_NewRoomCode() = kRoomCodeNone;
  Loop_FreePlainRooms();
}

void SetPendingRoomCode(int code) { World_NewRoomCode() = code; }
int GetPendingRoomCode() { return World_NewRoomCode(); }
int CurrentRoomIndex() { return World_CurrentRoomIndex(); }

void Loop_SetExitHandler(void (*exitProcess)(int code)) { g_exit = exitProcess != nullptr ? exitProcess : DefaultExit; }
void Loop_Exit(int code) { g_exit(code); }

void Loop_SetMessagePump(bool (*pump)()) { g_pump = pump; }

void ProcessMessages() {
  if (!Thread_IsMainThread()) return;
  if (g_pump == nullptr) return;
  if (!g_pump()) {
    Loop().runFlag = 0;
    Loop().quitReceived = true;
  }
}

int64_t FrameWaitMicroseconds(double speed, int64_t elapsed) {
  if (!(speed > 0)) speed = 1;
  double wait = 1000000.0 / speed - static_cast<double>(elapsed);
  wait = std::clamp(wait, 0.0, 1000000.0);
  return static_cast<int64_t>(wait);
}

int Loop_GameSpeed() {
  if (Loop().layerEra) {
    return FrameTimer().rate > 0 ? static_cast<int>(FrameTimer_GetFPS()) : 60;
  }
  CRoom* room = World_CurrentRoom();
  if (room == nullptr) return 60;
  if (static_cast<int32_t>(room->speed) <= 0) room->speed = 1;
  return static_cast<int>(room->speed);
}

void MainLoop_Enter() {
  LoopState& loop = Loop();
  int64_t t = Timing_Microseconds();
  loop.frameMark = t;
  loop.secondMark = t;
  loop.frameCount = 0;
  loop.shownFps = 0;
  ProcessMessages();
  StartupConsole().Output("**********************************.\n");
  StartupConsole().Output("Entering main loop.\n");
  StartupConsole().Output("**********************************.\n");
  loop.previousStepTime = Timing_Microseconds();
}

int RunFrame() {
  LoopState& loop = Loop();
  LoopServices& s = Loop_Services();
  Call(s.profilerFrameBegin);

  int64_t now = Timing_Microseconds();
  if (now < loop.frameMark) loop.frameMark = now;

  if (loop.layerEra) FrameTimer_Tick();
  int speed = Loop_GameSpeed();
  loop.gameSpeed = speed;

  int64_t elapsed = now - loop.frameMark;
  if (s.profilerOverhead != nullptr) elapsed -= s.profilerOverhead();
  int64_t wait = 0;
  if (!(loop.layerEra && !(FrameTimer().rate > 0))) wait = FrameWaitMicroseconds(speed, elapsed);
  if (loop.waitEnabled) {
    if (Tuning().alternateSync) wait = 0;
    Call(s.profilerWaitBegin);
    Timing_SleepMicroseconds(wait);
    Call(s.profilerWaitEnd);
  }
  if (loop.runFlag == 0) {
    Call(s.profilerFrameEnd);
    return 60;
  }

  now = Timing_Microseconds();
  loop.frameMark = now;
  if (loop.secondMark > now) loop.secondMark = now;
  if (now / 1000000 > loop.secondMark / 1000000) {
    loop.shownFps = loop.frameCount;
    loop.frameCount = 0;
    loop.secondMark = now;
  }
  ++loop.frameCount;

  Call(s.soundTick);

  if (!loop.debuggerWait) {
    if (s.resizeCountdown != nullptr) {
      int* countdown = s.resizeCountdown();
      if (countdown != nullptr && *countdown > 1) {
        Call(s.applyRecordedSize);
        --*countdown;
      } else if (countdown != nullptr && *countdown == 1) {
        Call(s.resetForNewSize);
        *countdown = 0;
      }
    }
    Call(s.startFrame);
    DoAStep();
    Call(s.drawVirtualButtons);
    Call(s.endFrame, World_NewRoomCode() < 0 && loop.drawEnabled);
    if (s.gameChangePending != nullptr && s.gameChangePending()) World_NewRoomCode() = kRoomCodeEndNow;

    int code = World_NewRoomCode();
    if (code == kRoomCodeEndNow || code == kRoomCodeEndGame) {
      loop.runFlag = 0;
      Call(s.profilerFrameEnd);
      return 60;
    }
    if (code == kRoomCodeRestart) {
      Call(s.endAllRooms);
      Call(s.gamepadsRediscovered);
      StartGame();
    } else if (code != kRoomCodeNone) {
      SwitchRoom(code);
    }
  }

  Call(s.profilerFrameEnd);
  Call(s.tickDebugger);
  return Loop_GameSpeed();
}

void DoAStep() {
  LoopState& loop = Loop();
  LoopServices& s = Loop_Services();
  int64_t now = Timing_Microseconds();
  loop.deltaTime = now - loop.previousStepTime;
  loop.previousStepTime = now;

  Call(s.collectGarbage);
  Call(s.renderStateReset);
  Call(s.applyPendingLoad);
  Call(s.ioStartStep);
  Call(s.runnerBuiltinsStep);
  if (loop.freezeWhenInactive && s.mainWindowInactive != nullptr && s.mainWindowInactive()) return;

  Call(s.preStep);
  Call(s.stepLayers);
  Call(s.handleStep, 1);
  if (CheckStage()) return;
  Call(s.networkStep);
  Call(s.storeCallbacks);
  if (CheckStage()) return;
  if (s.anyTimelineRunning == nullptr || s.anyTimelineRunning()) {
    Call(s.handleTimelines);
    if (CheckStage()) return;
  }
  Call(s.handleAlarm);
  if (CheckStage()) return;
  Call(s.handleKeyboard);
  if (CheckStage()) return;
  if (!loop.noDirectInput) Call(s.handleJoystick);
  if (CheckStage()) return;
  Call(s.handleMouse);
  if (CheckStage()) return;
  Call(s.handleStep, 0);
  if (CheckStage()) return;
  bool skipCollisions = s.handleMovement != nullptr && s.handleMovement();
  if (CheckStage()) return;
  Call(s.handleOther);
  if (CheckStage()) return;
  Call(s.asyncEvents);
  if (CheckStage()) return;
  if (!skipCollisions) {
    Call(s.handleCollision);
    if (CheckStage()) return;
  }
  Call(s.handleStep, 2);
  if (CheckStage()) return;
  Call(s.particlesUpdate);

  Call(s.removeMarked);
  if (loop.drawEnabled) {
    Call(s.drawRoom);
    Call(s.updateActiveLists);
  }
  if (!loop.usagePingDone && World_NewRoomCode() == kRoomCodeNone) {
    loop.usagePingDone = true;
    Call(s.usagePing);
  }
  Call(s.scrollViews);
  Call(s.updateActiveLists);
  ++loop.stepCount;
}

}  // namespace kv
