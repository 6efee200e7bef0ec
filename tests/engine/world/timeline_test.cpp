// Time lines: moment lookup and changes, the time-line pass and the
// running of one moment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/event_builtins.h"
#include "engine/world/script_registry.h"
#include "engine/world/timeline_pass.h"
#include "engine/world/timeline_registry.h"
#include "events_fixture.h"

namespace kv {
namespace {

std::vector<int> Steps(const CTimeLine& t) {
  std::vector<int> steps;
  for (const CTimeLine::Moment& m : t.moments) steps.push_back(m.step);
  return steps;
}

TEST(TimeLineMoments, LookupAndRunTimeChanges) {
  CTimeLine t;
  EXPECT_EQ(t.FirstMomentAtOrAfter(5), 0);
  EXPECT_EQ(t.LastMomentAtOrBefore(5), -1);
  for (int step : {0, 10, 20}) t.AddEventMoment(step, -1);

  struct Case {
    double position;
    int first, last;
  } cases[] = {{-1, 0, -1}, {0, 0, 0}, {0.5, 1, 0}, {10, 1, 1}, {19.99, 2, 1}, {20, 2, 2}, {21, 3, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(t.FirstMomentAtOrAfter(c.position), c.first) << c.position;
    EXPECT_EQ(t.LastMomentAtOrBefore(c.position), c.last) << c.position;
  }
  EXPECT_EQ(t.FindMomentIndex(10), 1);
  EXPECT_EQ(t.FindMomentIndex(11), -1);
  EXPECT_EQ(t.GetMomentTime(7), 0);
  EXPECT_EQ(t.GetMomentEvent(-1), nullptr);

  t.AddMoment(15, 4);
  t.AddMoment(-5, 2);
  t.AddMoment(10, 9);  // a moment exists at 10: unchanged
  EXPECT_EQ(Steps(t), (std::vector<int>{-5, 0, 10, 15, 20}));
  EXPECT_EQ(t.GetMomentScript(3), 4);
  EXPECT_NE(t.GetMomentEvent(2), nullptr);
  EXPECT_EQ(t.GetMomentScript(2), -1);

  t.SetMomentScript(10, 6);  // replaces the event
  EXPECT_EQ(t.GetMomentEvent(2), nullptr);
  EXPECT_EQ(t.GetMomentScript(2), 6);
  t.SetMomentScript(11, 6);  // no moment at 11
  EXPECT_EQ(t.GetMomentCount(), 5);

  t.ClearMoment(12);
  EXPECT_EQ(t.GetMomentCount(), 5);
  t.ClearMoment(0);
  EXPECT_EQ(Steps(t), (std::vector<int>{-5, 10, 15, 20}));
  t.Clear();
  EXPECT_EQ(t.GetMomentCount(), 0);
}

class TimelineTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    TimeLine_ResetSlots(2);
    timeline_ = TimeLine_SetSlot(0, "tl_test");
    MakeObject(0, "obj_runner");
  }

  // A moment at `step` whose event runs the handler.
  void AddMoment(int step, Handler handler) {
    const int row = nextRow_++;
    Handlers()[static_cast<size_t>(row)] = std::move(handler);
    timeline_->AddEventMoment(step, -1);
    timeline_->moments.back().event->code = new CCode(row, 0);
  }
  void AddLoggingMoments(std::initializer_list<int> steps) {
    for (int step : steps) {
      AddMoment(step, [this, step](CInstance* self, CInstance*) { log_.push_back("m" + std::to_string(step)); });
    }
  }

  CInstance* Runner(float position, float speed, bool loop = false) {
    CInstance* i = Instance_Create(0, 0, 0);
    i->timeline_index = 0;
    i->timeline_running = true;
    i->timeline_position = position;
    i->timeline_speed = speed;
    i->timeline_loop = loop;
    return i;
  }

  CTimeLine* timeline_ = nullptr;
};

TEST_F(TimelineTest, OneStepAdvancesByTheSpeedAndRunsThePassedMoments) {
  struct Case {
    const char* name;
    std::initializer_list<int> moments;
    float position, previous, speed;
    bool loop;
    std::vector<std::string> ran;
    float after;
  } cases[] = {
      {"speed 3 from 9", {0, 10, 13}, 9, 0, 3, false, {"m10"}, 12},
      {"speed 1 from 0", {0, 10}, 0, 0, 1, false, {"m0"}, 1},
      {"fraction", {1}, 0.5f, 0, 0.5f, false, {}, 1},
      {"speed 0 runs what the game skipped", {0, 5, 10, 12}, 12, 2, 0, false, {"m5", "m10"}, 12},
      {"negative, descending", {7, 8, 10, 11}, 10, 0, -3, false, {"m10", "m8"}, 7},
      {"negative passes no moment over", {8}, 10, 0, -3, false, {"m8"}, 7},
      {"loop past the last moment", {0, 10}, 10, 0, 1, true, {"m10"}, 0},
      {"loop below zero", {0, 10}, 1, 0, -2, true, {"m0"}, 10},
      {"no loop keeps going", {0, 10}, 10, 0, 1, false, {"m10"}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    timeline_->Clear();
    AddLoggingMoments(c.moments);
    CInstance* i = Runner(c.position, c.speed, c.loop);
    i->timeline_positionprevious = c.previous;
    HandleTimelines();
    EXPECT_EQ(TakeLog(), c.ran);
    EXPECT_FLOAT_EQ(i->timeline_position, c.after);
    EXPECT_FLOAT_EQ(i->timeline_positionprevious, c.position);
    Instance_Delete(i);
  }
}

TEST_F(TimelineTest, MomentsRunInTheirStepsAndALoopStartsAgain) {
  AddLoggingMoments({0, 10});
  CInstance* i = Runner(0, 1, true);
  std::vector<int> stepsWithMoments;
  for (int step = 1; step <= 13; ++step) {
    HandleTimelines();
    if (!TakeLog().empty()) stepsWithMoments.push_back(step);
  }
  // The moment at 0 in step 1, at 10 in step 11; position 11 becomes 0 and
  // the moment at 0 runs again in step 12.
  EXPECT_EQ(stepsWithMoments, (std::vector<int>{1, 11, 12}));
  EXPECT_FLOAT_EQ(i->timeline_position, 2);
}

TEST_F(TimelineTest, MomentSeesTheTimelineEventAndMayMoveThePosition) {
  int kind = 0, sub = 0, object = 0;
  AddMoment(4, [&](CInstance* self, CInstance* other) {
    kind = Event_CurrentKind();
    sub = Event_CurrentSub();
    object = Event_CurrentObject();
    EXPECT_EQ(self, other);
    Event_Inherited(self, other);  // no object event to inherit: nothing
    self->timeline_position = 40;
  });
  Event_CurrentKind() = -1;
  CInstance* i = Runner(4, 1);
  HandleTimelines();
  EXPECT_EQ(kind, kTimelineEventKind);
  EXPECT_EQ(sub, 4);
  EXPECT_EQ(object, 0);
  EXPECT_EQ(Event_CurrentKind(), -1);
  EXPECT_FLOAT_EQ(i->timeline_position, 40);  // kept: no automatic advance
  EXPECT_FLOAT_EQ(i->timeline_positionprevious, 4);
}

TEST_F(TimelineTest, PassSkipsWhatMustNotRun) {
  AddLoggingMoments({0});
  CInstance* stopped = Runner(0, 1);
  stopped->timeline_running = false;
  Runner(0, 1)->marked = true;
  ++Instance_PendingRemovalCount();
  Runner(0, 1)->deactivated = true;
  Runner(0, 1)->timeline_index = 1;  // an empty slot
  Runner(0, 1)->timeline_index = -1;
  HandleTimelines();
  EXPECT_TRUE(TakeLog().empty());

  // An instance made by a moment is not reached by the same pass.
  timeline_->Clear();
  AddMoment(0, [this](CInstance*, CInstance*) {
    log_.push_back("made");
    Runner(0, 1);
  });
  Runner(0, 1);
  HandleTimelines();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"made"}));

  // Nothing runs while a room change is pending.
  World_NewRoomCode() = 3;
  PerformTimelineMoment(stopped, stopped, 0, 0);
  EXPECT_TRUE(TakeLog().empty());
  World_NewRoomCode() = -1;
  PerformTimelineMoment(stopped, stopped, 0, 0);
  PerformTimelineMoment(stopped, stopped, 0, 5);  // out of range
  PerformTimelineMoment(stopped, stopped, 7, 0);  // no such time line
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"made"}));
}

TEST_F(TimelineTest, MomentMayClearItselfOrTheWholeTimeline) {
  AddMoment(0, [this](CInstance*, CInstance*) {
    timeline_->ClearMoment(0);
    log_.push_back("cleared self");
  });
  AddMoment(1, [this](CInstance*, CInstance*) {
    timeline_->Clear();
    log_.push_back("cleared all");
  });
  AddLoggingMoments({2});
  CInstance* i = Runner(0, 3);
  HandleTimelines();
  // The moment at 1 moved down into the cleared place and is not reached in
  // this step; what remains runs as the time line now is.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"cleared self", "m2"}));
  i->timeline_position = 1;
  HandleTimelines();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"cleared all"}));
  EXPECT_EQ(timeline_->GetMomentCount(), 0);
}

TEST_F(TimelineTest, ScriptMomentRunsTheScript) {
  const int row = nextRow_++;
  Handlers()[static_cast<size_t>(row)] = [this](CInstance* self, CInstance*) { Log("script", self); };
  Script_ResetSlots(3);
  Script_SetSlot(2, "scr_tick")->code = new CCode(row, 0);
  timeline_->AddMoment(5, 2);
  CInstance* i = Runner(5, 1);
  HandleTimelines();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"script:" + Id(i)}));
}

}  // namespace
}  // namespace kv
