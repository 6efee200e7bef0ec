#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/code.h"
#include "engine/core/function_table.h"
#include "engine/runner/loop/loop_services.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/startup/engine_reset.h"
#include "engine/world/instance_registry.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "tests/engine/runner/loop/loop_fixture.h"

namespace kv {
namespace {

using testing::FakeClock;

std::vector<std::string> g_calls;
int g_setCodeIn = -1;      // the stage that sets a pending room code
int g_codeToSet = 0;
bool g_skipCollisions = false;

void Note(const std::string& what) {
  g_calls.push_back(what);
}
void MaybeSetCode(int stage) {
  if (stage == g_setCodeIn) SetPendingRoomCode(g_codeToSet);
}

class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine_Reset();
    FakeClock::Install();
    g_calls.clear();
    g_setCodeIn = -1;
    g_skipCollisions = false;
    LoopServices& s = Loop_Services();
    s.collectGarbage = [] { Note("gc"); };
    s.renderStateReset = [] { Note("states"); };
    s.ioStartStep = [] { Note("io"); };
    s.preStep = [] { Note("prestep"); };
    s.handleStep = [](int sub) {
      Note("step" + std::to_string(sub));
      MaybeSetCode(sub == 1 ? 1 : sub == 0 ? 7 : 12);
    };
    s.handleTimelines = [] { Note("timelines"); };
    s.handleAlarm = [] {
      Note("alarm");
      MaybeSetCode(3);
    };
    s.handleKeyboard = [] { Note("keyboard"); };
    s.handleJoystick = [] { Note("joystick"); };
    s.handleMouse = [] { Note("mouse"); };
    s.handleMovement = [] {
      Note("move");
      return g_skipCollisions;
    };
    s.handleOther = [] { Note("other"); };
    s.asyncEvents = [] { Note("async"); };
    s.handleCollision = [] { Note("collision"); };
    s.particlesUpdate = [] { Note("particles"); };
    s.drawRoom = [] { Note("draw"); };
    s.scrollViews = [] { Note("scroll"); };
    s.usagePing = [] { Note("ping"); };
    s.updateActiveLists = [] { Note("|"); };
    s.startFrame = [] { Note("start"); };
    s.endFrame = [](bool present) { Note(present ? "present" : "end-no-present"); };
    s.enterRoom = [](int room, bool starting) {
      Note("enter" + std::to_string(room) + (starting ? "s" : ""));
      return false;
    };
    s.endRoom = [] { Note("endroom"); };
    s.endAllRooms = [] { Note("endall"); };
    s.gamepadsRediscovered = [] { Note("pads"); };
    s.roomStartEvent = [] { Note("roomstart"); };
    Room_SetOrder({2, 0, 1, 3});
  }
  void TearDown() override { Engine_Reset(); }
};

std::string Joined() {
  std::string text;
  for (const std::string& c : g_calls) text += (text.empty() ? "" : " ") + c;
  return text;
}

TEST_F(MainLoopTest, StepRunsTheStagesInOrder) {
  DoAStep();
  EXPECT_EQ(Joined(),
            "gc states io prestep step1 | | timelines | alarm | keyboard | joystick | mouse | step0 | move | other | async | "
            "collision | step2 | particles draw | ping scroll |");
  EXPECT_EQ(Loop().stepCount, 1);

  g_calls.clear();
  DoAStep();
  EXPECT_EQ(Joined().find("ping"), std::string::npos) << "the usage report is composed once";
}

TEST_F(MainLoopTest, PendingRoomChangeEndsTheStepAndSkipsWhatWasAsked) {
  g_setCodeIn = 3;  // the alarm stage asks for a room
  g_codeToSet = 1;
  DoAStep();
  EXPECT_EQ(Joined(), "gc states io prestep step1 | | timelines | alarm |");
  EXPECT_EQ(Loop().stepCount, 0);

  SetPendingRoomCode(kRoomCodeNone);
  g_calls.clear();
  g_setCodeIn = -1;
  g_skipCollisions = true;
  Loop().noDirectInput = true;
  Loop().drawEnabled = false;
  DoAStep();
  std::string text = Joined();
  EXPECT_EQ(text.find("collision"), std::string::npos);
  EXPECT_EQ(text.find("joystick"), std::string::npos);
  EXPECT_EQ(text.find("draw"), std::string::npos);
  EXPECT_NE(text.find("step2"), std::string::npos) << "end step still runs without collisions";
}

TEST_F(MainLoopTest, RoomCodeActsAfterTheFrameEnds) {
  Loop().runFlag = 1;
  g_setCodeIn = 12;  // end step asks for room 3
  g_codeToSet = 3;
  RunFrame();
  std::string text = Joined();
  size_t end = text.find("end-no-present");
  size_t enter = text.find("endroom enter3");
  ASSERT_NE(end, std::string::npos) << text;
  ASSERT_NE(enter, std::string::npos) << text;
  EXPECT_LT(end, enter);
  EXPECT_EQ(CurrentRoomIndex(), 3);
  EXPECT_EQ(GetPendingRoomCode(), kRoomCodeNone);
  EXPECT_EQ(Loop().runFlag, 1);

  g_calls.clear();
  g_setCodeIn = -1;
  RunFrame();
  EXPECT_NE(Joined().find("present"), std::string::npos);
  EXPECT_EQ(Joined().find("enter"), std::string::npos);
}

TEST_F(MainLoopTest, RestartGoesToTheFirstRoomAndEndCodesStopTheLoop) {
  Loop().runFlag = 1;
  g_setCodeIn = 12;
  g_codeToSet = kRoomCodeRestart;
  RunFrame();
  std::string text = Joined();
  EXPECT_NE(text.find("endall pads"), std::string::npos) << text;
  EXPECT_NE(text.find("enter2s roomstart"), std::string::npos) << "the first room of the order, starting";
  EXPECT_EQ(Loop().runFlag, 1);

  for (int code : {kRoomCodeEndGame, kRoomCodeEndNow}) {
    Loop().runFlag = 1;
    g_codeToSet = code;
    g_calls.clear();
    EXPECT_EQ(RunFrame(), 60);
    EXPECT_EQ(Loop().runFlag, 0) << code;
    EXPECT_EQ(Joined().find("enter"), std::string::npos);
  }
}

TEST_F(MainLoopTest, FramePacingWaitsForTheRoomSpeed) {
  Loop().runFlag = 1;
  MainLoop_Enter();
  int64_t first = FakeClock::now;
  RunFrame();  // at once: the step took no time, the wait is a whole frame
  RunFrame();
  int64_t frameLength = FakeClock::now - first;
  EXPECT_GE(frameLength, 2 * 16666);
  EXPECT_LE(frameLength, 2 * (16666 + FakeClock::pumpStep));

  Loop().layerEra = true;  // the game-speed timer with rate 0: no wait at all
  int64_t before = FakeClock::now;
  RunFrame();
  EXPECT_EQ(FakeClock::now, before);
  Loop().layerEra = false;
}

// The window's pump as the busy part of the frame wait reaches it: the
// third call brings the quit.
int g_windowPumps = 0;
bool WindowPumpQuittingOnThird() {
  FakeClock::now += FakeClock::pumpStep;
  return ++g_windowPumps < 3;
}

TEST_F(MainLoopTest, AQuitDuringTheFrameWaitIsSeenWithinThatWait) {
  TimingClock clock;  // the fake time, with the runner's own pump in the busy wait
  clock.now = FakeClock::Now;
  clock.sleepMilliseconds = FakeClock::Sleep;
  Timing_SetClock(clock);
  g_windowPumps = 0;
  Loop_SetMessagePump(WindowPumpQuittingOnThird);
  Loop().runFlag = 1;
  MainLoop_Enter();  // one pump
  g_calls.clear();
  const int64_t waitStart = FakeClock::now;
  EXPECT_EQ(RunFrame(), 60);
  EXPECT_GE(g_windowPumps, 3) << "the busy wait pumps the window";
  EXPECT_EQ(Loop().runFlag, 0);
  EXPECT_TRUE(Loop().quitReceived);
  EXPECT_EQ(Joined(), "") << "no step after the quit";
  EXPECT_GE(FakeClock::now - waitStart, 16666 - FakeClock::pumpStep) << "the wait itself runs to its end";
  Loop_SetMessagePump(nullptr);
}

int g_exitCode = -1;
int g_creationRuns = 0;
void CreationCode(CInstance*, CInstance*) { ++g_creationRuns; }

TEST_F(MainLoopTest, HeadlessEndsRightAfterTheFirstRoomCreationCode) {
  static const CompiledFunctionRow kRows[] = {{"qvs_Room_r_Create", CreationCode, nullptr}};
  Code_SetCompiledFunctionTable(kRows, 1);
  Function_SetCompiledCodeMode(true);  // as the runner runs: code comes from the table
  int position = Code_Add(0, 0);
  Room_ResetSlots(2);
  Room_SetSlot(0, "room_plain");
  Room_SetSlot(1, "room_code")->creationCode = position;
  Room_SetOrder({0, 1});
  Loop_Services().enterRoom = nullptr;  // the loop's own plain rooms
  Loop_SetExitHandler([](int code) { g_exitCode = code; });

  g_creationRuns = 0;
  g_exitCode = -1;
  Loop().headless = false;
  RoomStart(1, true);
  EXPECT_EQ(g_creationRuns, 1);
  EXPECT_EQ(g_exitCode, -1) << "only a headless run exits";
  StartGame();  // live rooms are made again
  RoomStart(0, false);
  EXPECT_EQ(g_exitCode, -1) << "a room without creation code";

  Loop().headless = true;
  RoomStart(1, false);
  EXPECT_EQ(g_creationRuns, 2);
  EXPECT_EQ(g_exitCode, 0);
  EXPECT_EQ(Instance_HashCount(), 0) << "the temporary instance is gone";

  // A new run (or a game change) starts without the rooms the last one made.
  Loop_Reset();
  EXPECT_EQ(World_CurrentRoom(), nullptr);
  RoomStart(1, true);
  EXPECT_EQ(g_creationRuns, 3);

  World_CurrentRoom() = nullptr;
  Room_FreeAll();
  Code_FreeTable();
  Code_SetCompiledFunctionTable(nullptr, 0);
}

}  // namespace
}  // namespace kv
