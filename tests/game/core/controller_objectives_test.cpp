// A level's objectives and its exit doors: the controller's objective check
// (a raised global.objectivesCheck answered on the next unpaused frame, a
// failed or pending objective ending the begin step, the doors opened 45
// frames after every objective is met) and the door slab that sinks into
// the ground while open and rises back while closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/core/api/api.h"
#include "game/core/obj_global_controller/begin_step_stages.h"
#include "tests/game/core/controller_world.h"

namespace kv::game::test {
namespace {

using controller::BeginStepLocals;
using Lines = std::vector<std::string>;

// An array of the items (at least one).
Val Array(const std::vector<Val>& items) {
  Val a;
  for (size_t i = 0; i < items.size(); ++i) a[static_cast<int>(i)] = items[i];
  return a;
}

// The exit-door routine belongs to a later part of the game (the element
// and environment rules); its stand-in records its argument and sets open
// on every slab, as the routine does.
void FakeExitDoorRoutine(GameWorld& w, std::vector<double>& calls) {
  w.FakeScript("scr_exit_door", [&w, &calls](Ctx&, Args a) {
    calls.push_back(a[0].num());
    for (CInstance* slab : w.InstancesOf("obj_exit_door_closed")) w.Set(slab, v::open, truthy(a[0]) ? 1 : 0);
    return Val(0);
  });
}

// --- the check, stage by stage ------------------------------------------------

class ObjectiveCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    cw.w.UseObject("obj_exit_door_closed");
    ASSERT_TRUE(cw.Start());
    controllerInstance = w.Create("obj_global_controller", 0, 0);
    FakeExitDoorRoutine(w, doorCalls);
  }

  Flow Check() {
    Ctx c = w.CtxOf(controllerInstance);
    BeginStepLocals l;
    return controller::StageObjectiveCheck(c, l);
  }

  ControllerWorld cw;
  GameWorld& w = cw.w;
  CInstance* controllerInstance = nullptr;
  std::vector<double> doorCalls;
};

TEST_F(ObjectiveCheck, ARaisedCheckRecordsTheVerdictAndMovesTheDoors) {
  enum Door { kNone, kShut, kOpen, kAjar };  // ajar: open 0.7, not whole-number open
  enum Verdict { kFailed, kPending, kComplete };
  struct Case {
    const char* name;
    Val objectives;
    Door door;
    Verdict verdict;
    std::vector<double> doorCalls;
  };
  const std::vector<Case> cases = {
      {"a failure wins over an earlier pending one", Array({1, 0, 2, -1}), kOpen, kFailed, {0}},
      {"a failure with the door shut leaves it", Array({1, 2, 0}), kShut, kFailed, {}},
      {"a failure with a door ajar leaves it", Array({2}), kAjar, kFailed, {}},
      {"a failure without a door", Array({2, 2}), kNone, kFailed, {}},
      {"2 within the tolerance fails", Array({2 + 1e-11}), kOpen, kFailed, {0}},
      {"2 held as text is met", Array({1, Val("2")}), kNone, kComplete, {}},
      {"2.001 is met", Array({2.001}), kNone, kComplete, {}},
      {"pending: the doors are told to close, open or not", Array({1, 0}), kShut, kPending, {0}},
      {"pending without any door", Array({0, -1, -1, -1}), kNone, kPending, {0}},
      {"all met", Array({1, -1, -1, -1}), kShut, kComplete, {}},
      {"other values count as met", Array({3, 1.5, -1}), kShut, kComplete, {}},
      {"an empty array", w.Call("array_create", {0}), kShut, kComplete, {}},
      {"objectives that are no array", Val(0), kShut, kComplete, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CInstance* slab = nullptr;
    if (k.door != kNone) {
      slab = w.Create("obj_exit_door_closed", 200, 200);
      w.Set(slab, v::open, k.door == kOpen ? 1 : k.door == kAjar ? 0.7 : 0);
    }
    w.SetGlobal(v::objectives, k.objectives);
    w.SetGlobal(v::objectivesCheck, 1);
    w.SetGlobal(v::objectivesComplete, 0.5);
    w.SetGlobal(v::objectivesFailed, 0.5);
    w.SetGlobal(v::doorTimer, 30);
    doorCalls.clear();
    const Flow flow = Check();
    EXPECT_EQ(flow, k.verdict == kComplete ? Flow::kContinue : Flow::kExitEvent);
    EXPECT_EQ(w.Global(v::objectivesCheck), 0);
    EXPECT_EQ(w.Global(v::objectivesFailed), k.verdict == kFailed ? 1 : 0);
    EXPECT_EQ(w.Global(v::objectivesComplete), k.verdict == kComplete ? 1 : 0);
    // A complete verdict restarts the delay, which counts its own frame.
    EXPECT_EQ(w.Global(v::doorTimer), k.verdict == kComplete ? 1 : 30);
    EXPECT_EQ(doorCalls, k.doorCalls);
    if (slab != nullptr) w.Call("instance_destroy", {slab->id});
    w.Step();
  }
}

TEST_F(ObjectiveCheck, WithoutARaisedCheckNothingIsEvaluated) {
  for (double raised : {0.0, 0.5}) {
    SCOPED_TRACE(raised);
    w.SetGlobal(v::objectives, Array({2}));
    w.SetGlobal(v::objectivesCheck, raised);
    w.SetGlobal(v::objectivesFailed, 0);
    w.SetGlobal(v::objectivesComplete, 0);
    EXPECT_EQ(Check(), Flow::kContinue);
    EXPECT_EQ(w.Global(v::objectivesFailed), 0);
    EXPECT_EQ(w.Global(v::objectivesCheck), raised);
    EXPECT_TRUE(doorCalls.empty());
  }
}

TEST_F(ObjectiveCheck, TheDoorsOpenOnTheFortyFifthFrameCountedFromTheCompletingCheck) {
  CInstance* slab = w.Create("obj_exit_door_closed", 200, 200);
  w.SetGlobal(v::objectives, Array({1, -1, -1, -1}));
  w.SetGlobal(v::objectivesCheck, 1);
  for (int frame = 1; frame <= 44; ++frame) {
    ASSERT_EQ(Check(), Flow::kContinue);
    ASSERT_EQ(w.Global(v::doorTimer), frame);
  }
  EXPECT_TRUE(doorCalls.empty());
  ASSERT_EQ(Check(), Flow::kContinue);
  EXPECT_EQ(w.Global(v::doorTimer), 45);
  EXPECT_EQ(doorCalls, (std::vector<double>{1}));
  EXPECT_EQ(w.Get(slab, v::open), 1);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(Check(), Flow::kContinue);
  EXPECT_EQ(w.Global(v::doorTimer), 45) << "it stays: the doors open once per completion";
  EXPECT_EQ(doorCalls.size(), 1u);

  // A new check that finds the level still complete opens them again 45 frames later.
  w.SetGlobal(v::objectivesCheck, 1);
  for (int i = 0; i < 44; ++i) ASSERT_EQ(Check(), Flow::kContinue);
  EXPECT_EQ(doorCalls.size(), 1u);
  ASSERT_EQ(Check(), Flow::kContinue);
  EXPECT_EQ(doorCalls, (std::vector<double>{1, 1}));
}

TEST_F(ObjectiveCheck, TheDelayStopsWhenTheLevelIsNoLongerCompleteOrHasNoDoor) {
  // No door: the timer still reaches 45, nothing is called, and a door
  // made afterwards is not opened.
  w.SetGlobal(v::objectives, Array({1}));
  w.SetGlobal(v::objectivesCheck, 1);
  for (int i = 0; i < 45; ++i) ASSERT_EQ(Check(), Flow::kContinue);
  EXPECT_EQ(w.Global(v::doorTimer), 45);
  w.Create("obj_exit_door_closed", 200, 200);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Check(), Flow::kContinue);
  EXPECT_TRUE(doorCalls.empty());

  // A pending objective found during the count stops it.
  w.SetGlobal(v::objectivesCheck, 1);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(Check(), Flow::kContinue);
  w.SetGlobal(v::objectives, Array({0}));
  w.SetGlobal(v::objectivesCheck, 1);
  EXPECT_EQ(Check(), Flow::kExitEvent);
  EXPECT_EQ(doorCalls, (std::vector<double>{0}));
  for (int i = 0; i < 60; ++i) ASSERT_EQ(Check(), Flow::kContinue);
  EXPECT_EQ(w.Global(v::doorTimer), 10);
  EXPECT_EQ(doorCalls, (std::vector<double>{0}));

  // A complete flag below 1 as a whole number does not count the delay.
  w.SetGlobal(v::objectivesComplete, 0.9);
  w.SetGlobal(v::doorTimer, 0);
  ASSERT_EQ(Check(), Flow::kContinue);
  EXPECT_EQ(w.Global(v::doorTimer), 0);
}

// --- through the begin step --------------------------------------------------------

// The sections after the objective check that one frame of a level runs
// (the settle window over, not paused, no editor).
const Lines kAfterTheCheck = {"StageMouseCursor",   "StageImpaledWalls", "StageIconCounters",
                              "StageFallingLeaves", "StageQuicksaveKeys", "StageAutosave",
                              "StageInteractiveRefresh", "stub control_rebinding", "StageAudioGroupCheck"};

struct LevelWithExit {
  LevelWithExit() {
    lw.w.UseObject("obj_exit_door_closed");
    lw.w.Views({ViewSpec{.x = 0, .y = 0, .width = 640, .height = 480}});
  }
  bool Enter() {
    if (!lw.Enter(0)) return false;
    FakeExitDoorRoutine(lw.w, doorCalls);
    lw.w.Set(lw.controller, v::viewStartTimer, 10);  // the settle window is over
    lw.w.SetGlobal(v::paused, 0);
    return true;
  }
  StoryLevelWorld lw;
  std::vector<double> doorCalls;
};

// A pending or failed objective ends the begin step in the frame it is
// found; a complete one lets the rest of the frame run.
TEST(ControllerObjectives, APendingOrFailedObjectiveEndsTheBeginStep) {
  struct Case {
    const char* name;
    Val objectives;
    bool ends;
  };
  for (const Case& k : {Case{"pending", Array({0, -1, -1, -1}), true}, Case{"failed", Array({1, 2}), true},
                        Case{"complete", Array({1, -1}), false}}) {
    SCOPED_TRACE(k.name);
    LevelWithExit level;
    ASSERT_TRUE(level.Enter());
    GameWorld& w = level.lw.w;
    w.SetGlobal(v::objectives, k.objectives);
    w.SetGlobal(v::objectivesCheck, 1);
    const Lines trace = level.lw.TraceOfOneFrame();
    const auto check = std::find(trace.begin(), trace.end(), "StageObjectiveCheck");
    ASSERT_NE(check, trace.end());
    const Lines rest(check + 1, trace.end());
    if (k.ends) {
      EXPECT_EQ(rest, (Lines{"StageObjectiveCheck: exit"}));
    } else {
      EXPECT_EQ(rest, kAfterTheCheck);
    }
    // The next frame runs to its end again.
    const Lines next = level.lw.TraceOfOneFrame();
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.back(), kAfterTheCheck.back());
  }
}

TEST(ControllerObjectives, ACheckRaisedWhilePausedWaitsAndTheDelayStandsStill) {
  LevelWithExit level;
  ASSERT_TRUE(level.Enter());
  GameWorld& w = level.lw.w;
  w.Create("obj_exit_door_closed", 200, 300);
  w.SetGlobal(v::objectives, Array({1, -1, -1, -1}));
  w.SetGlobal(v::objectivesCheck, 1);
  w.SetGlobal(v::objectivesComplete, 0);
  w.SetGlobal(v::paused, 1);
  w.Step(5);
  EXPECT_EQ(w.Global(v::objectivesCheck), 1);
  EXPECT_EQ(w.Global(v::objectivesComplete), 0);
  w.SetGlobal(v::paused, 0);
  w.Step(20);
  EXPECT_EQ(w.Global(v::objectivesComplete), 1);
  EXPECT_EQ(w.Global(v::doorTimer), 20);
  w.SetGlobal(v::paused, 1);
  w.Step(30);
  EXPECT_EQ(w.Global(v::doorTimer), 20);
  w.SetGlobal(v::paused, 0);
  w.Step(24);
  EXPECT_TRUE(level.doorCalls.empty());
  w.Step();
  EXPECT_EQ(level.doorCalls, (std::vector<double>{1}));
}

// Every objective met: the slabs start to sink on the 45th frame counted
// from the check and stand fully open 63 frames later.
TEST(ControllerObjectives, WhenEveryObjectiveIsMetTheSlabsOpenFortyFiveFramesLater) {
  LevelWithExit level;
  ASSERT_TRUE(level.Enter());
  GameWorld& w = level.lw.w;
  CInstance* left = w.Create("obj_exit_door_closed", 200, 300);
  CInstance* right = w.Create("obj_exit_door_closed", 900, 300);
  w.Set(right, bv::image_xscale, -1);
  w.SetGlobal(v::objectives, Array({1, -1, -1, -1}));
  w.SetGlobal(v::objectivesCheck, 1);
  w.Step(44);
  for (CInstance* slab : {left, right}) {
    EXPECT_EQ(w.Get(slab, v::open), 0);
    EXPECT_EQ(w.Get(slab, bv::y), 300);
  }
  w.Step();
  EXPECT_EQ(level.doorCalls, (std::vector<double>{1}));
  for (CInstance* slab : {left, right}) {
    EXPECT_EQ(w.Get(slab, v::open), 1);
    EXPECT_EQ(w.Get(slab, bv::y), 301) << "the slab's step follows the begin step in the same frame";
  }
  w.Step(63);
  for (CInstance* slab : {left, right}) {
    EXPECT_EQ(w.Get(slab, bv::y), 364);
    EXPECT_EQ(w.Get(slab, v::openTimer), 0);
  }
  w.Step(10);
  EXPECT_EQ(w.Get(left, bv::y), 364);
  EXPECT_EQ(level.doorCalls.size(), 1u);
}

// --- the slab ----------------------------------------------------------------------

// One slab in the start room (view 0 over (0, 0)-(640, 480)), its step run
// by itself; the particles it makes are counted step by step.
class ExitDoorSlab : public ::testing::Test {
 protected:
  void SetUp() override {
    w.UseObject("obj_exit_door_closed");
    w.UseObject("obj_exit_door_rear");
    w.UseObject("obj_exit_door_rear_right");
    w.UseObject("obj_exit_door_front");
    w.UseObject("obj_exit_door_front_right");
    w.UseObject("obj_particle");
    w.UseObject("obj_screenshake");
    w.UseObject("obj_global_controller");
    w.Views({ViewSpec{.x = 0, .y = 0, .width = 640, .height = 480}});
    ASSERT_TRUE(w.Load());
    w.SetGlobal(v::enableCharms, 0);
    w.SetGlobal(v::levelEditor, 0);
    w.SetGlobal(v::paused, 0);
    // The view test and the screen shake belong to the camera's code (a
    // later part of the game): stand-ins that record their calls.
    w.FakeScript("scr_inview", [this](Ctx&, Args a) {
      inviewArgs = {a[0].num(), a[1].num(), a[2].num()};
      return Val(inView ? 1 : 0);
    });
    w.FakeScript("scr_screenshake", [this](Ctx&, Args a) {
      shakes.push_back({a[0].num(), a[1].num()});
      return Val(0);
    });
    slab = w.Create("obj_exit_door_closed", 320, 200);
  }

  struct Dust {
    int step;
    bool top;     // hung from the slab's top edge (negative y scale)
    bool flash;   // the opening flash
    double y;
  };

  // Runs the slab's step n times, numbering the steps from `first`.
  void Steps(int n, int first) {
    for (int i = 0; i < n; ++i) {
      std::set<double> before;
      for (CInstance* p : w.InstancesOf("obj_particle")) before.insert(p->id);
      w.RunEvent(slab, ev::Step);
      for (CInstance* p : w.InstancesOf("obj_particle")) {
        if (before.count(p->id) != 0) continue;
        // The flash alone animates (0.18, kept in single precision).
        Dust d{first + i, w.Get(p, bv::image_yscale) < 0, std::abs(w.Get(p, bv::image_speed).num() - 0.18) < 1e-6,
               w.Get(p, bv::y).num()};
        made.push_back(d);
        CheckParticle(p, d);
      }
    }
  }

  void CheckParticle(CInstance* p, const Dust& d) {
    EXPECT_EQ(w.Get(p, bv::sprite_index), w.SpriteIndex("spr_particle_square_white"));
    EXPECT_EQ(w.Get(p, bv::depth), -29);
    if (d.flash) {
      EXPECT_EQ(w.Get(p, bv::image_angle), w.Get(slab, bv::image_xscale) == 1 ? 270 : 90);
      EXPECT_NEAR(w.Get(p, bv::image_alpha).num(), 0.1, 1e-6);
      return;
    }
    const double alpha = w.Get(p, bv::image_alpha).num();
    const double scale = w.Get(p, bv::image_xscale).num();
    EXPECT_TRUE(alpha >= 0.2 - 1e-6 && alpha <= 0.6 + 1e-6) << alpha;
    EXPECT_TRUE(scale >= 0.6 - 1e-6 && scale <= 1 + 1e-6) << scale;
    EXPECT_NEAR(std::abs(w.Get(p, bv::image_yscale).num()), scale, 1e-6);
    const double frame = w.Get(p, bv::image_index).num();
    EXPECT_TRUE(frame == 0 || frame == 1 || frame == 2) << frame;
  }

  std::vector<int> StepsOf(bool top, bool flash = false) const {
    std::vector<int> steps;
    for (const Dust& d : made) {
      if (d.top == top && d.flash == flash) steps.push_back(d.step);
    }
    return steps;
  }

  GameWorld w;
  CInstance* slab = nullptr;
  bool inView = true;
  std::vector<double> inviewArgs;
  std::vector<std::vector<double>> shakes;
  std::vector<Dust> made;
};

TEST_F(ExitDoorSlab, ItStartsClosedAsADoorNotToBeMantled) {
  const std::vector<std::pair<VarSlot, Val>> expected = {
      {v::open, 0},     {v::parent, -4},    {v::originY, 200},     {v::destinationY, 264}, {v::openSpeed, 1},
      {v::door, 1},     {v::locked, 0},     {v::openTimer, 0},     {v::thisExitTile, -4},  {v::allowMantle, 0},
      {v::wall, 1},     {v::passable, 0}};
  for (const auto& [slot, value] : expected) EXPECT_EQ(w.Get(slab, slot), value) << slot.slot;
  EXPECT_EQ(w.Get(slab, bv::image_speed), 0);
  EXPECT_EQ(w.Get(slab, bv::image_alpha), 1);
  // 20 x 64 from (8, 32): the box covers the whole sprite, 64 pixels of travel.
  EXPECT_EQ(w.Get(slab, bv::bbox_top), 168);
  EXPECT_EQ(w.Get(slab, bv::bbox_left), 312);
}

TEST_F(ExitDoorSlab, OpeningTakesSixtyFourStepsWithSevenDustsAndAFlash) {
  w.Set(slab, v::open, 1);
  Steps(63, 1);
  EXPECT_EQ(w.Get(slab, bv::y), 263);
  EXPECT_EQ(w.Get(slab, v::openTimer), 63);
  Steps(1, 64);
  EXPECT_EQ(w.Get(slab, bv::y), 264);
  EXPECT_EQ(w.Get(slab, v::openTimer), 0);
  EXPECT_EQ(StepsOf(true), (std::vector<int>{1}));
  EXPECT_EQ(StepsOf(false), (std::vector<int>{1, 10, 20, 30, 40, 50}));
  EXPECT_EQ(StepsOf(false, true), (std::vector<int>{63}));
  // The top puff hangs from the top edge after the first move; floor puffs
  // stand 16 below the closed position; the flash sits 4 above it.
  for (const Dust& d : made) {
    if (d.flash) {
      EXPECT_EQ(d.y, 196);
    } else {
      EXPECT_EQ(d.y, d.top ? 173 : 216) << d.step;
    }
  }
  // Open and at rest: nothing more happens.
  made.clear();
  Steps(5, 65);
  EXPECT_EQ(w.Get(slab, bv::y), 264);
  EXPECT_TRUE(made.empty());
}

TEST_F(ExitDoorSlab, ClosingTakesSixtyFourStepsWithSixFloorAndTwoTopDusts) {
  w.Set(slab, bv::y, 264);
  Steps(64, 1);
  EXPECT_EQ(w.Get(slab, bv::y), 200);
  EXPECT_EQ(w.Get(slab, v::openTimer), 0);
  EXPECT_EQ(StepsOf(false), (std::vector<int>{1, 10, 20, 30, 40, 50}));
  EXPECT_EQ(StepsOf(true), (std::vector<int>{63, 64}));
  EXPECT_TRUE(StepsOf(false, true).empty());
}

TEST_F(ExitDoorSlab, TurnedBackInMidTravelItGoesOnCounting) {
  w.Set(slab, v::open, 1);
  Steps(25, 1);
  EXPECT_EQ(w.Get(slab, bv::y), 225);
  made.clear();
  w.Set(slab, v::open, 0);
  Steps(25, 26);
  EXPECT_EQ(w.Get(slab, bv::y), 200);
  EXPECT_EQ(w.Get(slab, v::openTimer), 0);
  EXPECT_EQ(StepsOf(false), (std::vector<int>{30, 40, 50}));
  EXPECT_EQ(StepsOf(true), (std::vector<int>{49, 50}));
}

TEST_F(ExitDoorSlab, TheMirroredSlabTurnsItsFlashTheOtherWay) {
  for (double scale : {1.0, -1.0}) {
    SCOPED_TRACE(scale);
    w.Set(slab, bv::image_xscale, scale);
    w.Set(slab, bv::y, 200);
    w.Set(slab, v::openTimer, 0);
    w.Set(slab, v::open, 1);
    made.clear();
    Steps(64, 1);  // the flash's angle is checked as it is made
    ASSERT_EQ(StepsOf(false, true).size(), 1u);
  }
}

TEST_F(ExitDoorSlab, ItShakesTheScreenWhileMovingInViewAndNoShakeRuns) {
  struct Case {
    const char* name;
    bool opening;
    bool inView;     // the opening's view test answers
    double x;        // the closing's test is view 0's horizontal span
    bool shakeRuns;  // an obj_screenshake exists
    bool shakes;
  };
  const std::vector<Case> cases = {
      {"opening in view", true, true, 320, false, true},
      {"opening out of view", true, false, 320, false, false},
      {"opening while a shake runs", true, true, 320, true, false},
      {"closing inside the view's span", false, true, 320, false, true},
      {"closing right of the view", false, true, 700, false, false},
      {"closing on the view's left edge", false, true, 0, false, false},
      {"closing while a shake runs", false, true, 320, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    w.Set(slab, bv::x, k.x);
    w.Set(slab, bv::y, k.opening ? 200 : 264);
    w.Set(slab, v::openTimer, 0);
    w.Set(slab, v::open, k.opening ? 1 : 0);
    inView = k.inView;
    CInstance* shake = k.shakeRuns ? w.Create("obj_screenshake", 0, 0) : nullptr;
    shakes.clear();
    inviewArgs.clear();
    Steps(3, 1);
    EXPECT_EQ(shakes.size(), k.shakes ? 3u : 0u);
    for (const auto& s : shakes) EXPECT_EQ(s, (std::vector<double>{1, 7}));
    if (k.opening && !k.shakeRuns) {
      EXPECT_EQ(inviewArgs, (std::vector<double>{128, 1, 1}));
    }
    if (shake != nullptr) w.Call("instance_destroy", {shake->id});
    w.Step();
  }
}

TEST_F(ExitDoorSlab, SlabsMoveEachByItsOwnOpen) {
  CInstance* other = w.Create("obj_exit_door_closed", 100, 100);
  w.Set(slab, v::open, 1);
  for (int i = 0; i < 10; ++i) {
    w.RunEvent(slab, ev::Step);
    w.RunEvent(other, ev::Step);
  }
  EXPECT_EQ(w.Get(slab, bv::y), 210);
  EXPECT_EQ(w.Get(other, bv::y), 100);
}

// The rear and front pieces of the doorway: door parts, shut and not to be
// mantled; the rear piece is a wall whose destruction runs no wall clean-up,
// unlike the slab's.
TEST_F(ExitDoorSlab, TheDoorwayPiecesAreClosedDoorPartsAndTheRearOneLeavesQuietly) {
  for (const char* object : {"obj_exit_door_rear", "obj_exit_door_rear_right", "obj_exit_door_front"}) {
    SCOPED_TRACE(object);
    CInstance* piece = w.Create(object, 500, 300);
    EXPECT_EQ(w.Get(piece, v::parent), -4);
    EXPECT_EQ(w.Get(piece, v::door), 1);
    EXPECT_EQ(w.Get(piece, v::locked), 0);
    EXPECT_EQ(w.Get(piece, v::open), 0);
    EXPECT_EQ(w.Get(piece, v::allowMantle), 0);
    EXPECT_EQ(w.Get(piece, v::wall), std::string(object) == "obj_exit_door_front" ? Val() : Val(1));
  }
  EXPECT_FALSE(w.IsSet(w.Create("obj_exit_door_front_right", 0, 0), v::door)) << "no create event of its own";

  // A wall's destroy takes its corner overlay along; the rear piece's does not.
  struct Case {
    const char* object;
    bool overlayGoes;
  };
  for (const Case& k : {Case{"obj_exit_door_rear", false}, Case{"obj_exit_door_rear_right", false},
                        Case{"obj_exit_door_closed", true}}) {
    SCOPED_TRACE(k.object);
    CInstance* piece = w.Create(k.object, 500, 300);
    CInstance* overlay = w.Create("obj_particle", 0, 0);
    w.Set(piece, v::cornerSpriteObject, overlay->id);
    const double overlayId = overlay->id;
    w.Call("instance_destroy", {piece->id});
    EXPECT_EQ(w.Alive(overlayId), !k.overlayGoes);
  }
}

}  // namespace
}  // namespace kv::game::test
