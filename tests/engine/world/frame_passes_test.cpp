#include <gtest/gtest.h>

#include "engine/world/physics/physics_room.h"
#include "events_fixture.h"

namespace kv {
namespace {

using FramePassesTest = EventsTest;

// Boxes of instances in tests: 16 x 16 from the position, always up to date.
void SquareBox(CInstance* i) {
  i->bbox_left = static_cast<int32_t>(i->x);
  i->bbox_top = static_cast<int32_t>(i->y);
  i->bbox_right = i->bbox_left + 15;
  i->bbox_bottom = i->bbox_top + 15;
  i->bbox_dirty = false;
}

bool BoxesOverlap(CInstance* a, CInstance* b, bool) {
  SquareBox(a);
  SquareBox(b);
  return a->bbox_left <= b->bbox_right && b->bbox_left <= a->bbox_right && a->bbox_top <= b->bbox_bottom &&
         b->bbox_top <= a->bbox_bottom;
}

TEST_F(FramePassesTest, InstancesCreatedDuringAPassWaitForTheNextPass) {
  MakeObject(0, "obj_spawner");
  MakeObject(1, "obj_child");
  CInstance* child = nullptr;
  Bind(0, EVENT_STEP, STEP_BEGIN, [&](CInstance* self, CInstance*) {
    Log("spawner-begin", self);
    if (!child) child = Instance_CreateWithEvents(0, 0, 1);
  });
  for (const char* tag : {"begin", "step", "end"}) {
    const int sub = std::string(tag) == "begin" ? STEP_BEGIN : std::string(tag) == "step" ? STEP_NORMAL : STEP_END;
    BindLog(1, EVENT_STEP, sub, tag);
  }
  Bind(1, EVENT_CREATE, 0, [&](CInstance* self, CInstance*) {
    Log("create", self);
    self->SetAlarm(0, 1);
  });
  BindLog(1, EVENT_ALARM, 0, "alarm");
  ObjectLists_Rebuild();
  CInstance* spawner = Instance_Create(0, 0, 0);

  Step();
  const std::string c = std::to_string(Instance_GetLastId());
  // The alarm set to 1 in create counts down in this step's alarm pass.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"spawner-begin:" + Id(spawner), "create:" + c, "alarm:" + c,
                                                 "step:" + c, "end:" + c}));
  EXPECT_TRUE(child->create_done);
  EXPECT_EQ(child->GetAlarm(0), 0);
  Step();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"spawner-begin:" + Id(spawner), "begin:" + c, "step:" + c, "end:" + c}));
  EXPECT_EQ(child->GetAlarm(0), -1);
}

TEST_F(FramePassesTest, AlarmSetInCreateFiresInTheNextStepAndZeroNeverFires) {
  MakeObject(0, "obj_timer");
  Bind(0, EVENT_CREATE, 0, [](CInstance* self, CInstance*) {
    self->SetAlarm(0, 1);
    self->SetAlarm(1, 0);
    self->SetAlarm(2, 3);
  });
  int seenInEvent = -2;
  Bind(0, EVENT_ALARM, 0, [&](CInstance* self, CInstance*) {
    seenInEvent = self->GetAlarm(0);
    Log("a0", self);
  });
  BindLog(0, EVENT_ALARM, 1, "a1");
  BindLog(0, EVENT_ALARM, 2, "a2");
  ObjectLists_Rebuild();
  CInstance* i = Instance_CreateWithEvents(0, 0, 0);
  const std::string id = Id(i);
  std::vector<std::vector<std::string>> perStep;
  for (int s = 0; s < 4; ++s) {
    Step();
    perStep.push_back(TakeLog());
  }
  EXPECT_EQ(perStep[0], (std::vector<std::string>{"a0:" + id}));
  EXPECT_EQ(seenInEvent, 0);
  EXPECT_TRUE(perStep[1].empty());
  EXPECT_EQ(perStep[2], (std::vector<std::string>{"a2:" + id}));
  EXPECT_TRUE(perStep[3].empty());
  EXPECT_EQ(i->GetAlarm(0), -1);
  EXPECT_EQ(i->GetAlarm(1), -1);
}

TEST_F(FramePassesTest, PassesWalkObjectsAscendingThenInstancesInInsertionOrder) {
  MakeObject(0, "obj_a")->depth = 100;
  MakeObject(1, "obj_b")->depth = -100;
  BindLog(0, EVENT_STEP, 0, "a");
  BindLog(1, EVENT_STEP, 0, "b");
  ObjectLists_Rebuild();
  CInstance* b1 = Instance_Create(0, 0, 1);
  CInstance* a1 = Instance_Create(0, 0, 0);
  CInstance* a2 = Instance_Create(0, 0, 0);
  CInstance* b2 = Instance_Create(0, 0, 1);
  CInstance* marked = Instance_Create(0, 0, 0);
  marked->marked = true;
  HandleStep(STEP_NORMAL);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a:" + Id(a1), "a:" + Id(a2), "b:" + Id(b1), "b:" + Id(b2)}));
}

TEST_F(FramePassesTest, AnimationEndWrapsOnceAndFiresForSpriteless) {
  World_InstanceServices().spriteFrameCount = [](int s) { return s == 4 ? 3 : -1; };
  MakeObject(0, "obj_anim", -1, 4);
  MakeObject(1, "obj_blank");
  BindLog(0, EVENT_OTHER, OTHER_ANIMATION_END, "end");
  BindLog(1, EVENT_OTHER, OTHER_ANIMATION_END, "blank-end");
  CInstance* anim = Instance_Create(0, 0, 0);
  CInstance* blank = Instance_Create(0, 0, 1);
  anim->image_index = 1.5f;
  anim->image_speed = 0.75f;
  Frame_PrepareInstances();  // 2.25: inside
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"blank-end:" + Id(blank)}));
  Frame_PrepareInstances();  // 3.0: wraps to 0
  EXPECT_FLOAT_EQ(anim->image_index, 0.0f);
  anim->image_speed = -0.5f;
  Frame_PrepareInstances();  // -0.5: wraps to 2.5
  EXPECT_FLOAT_EQ(anim->image_index, 2.5f);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"end:" + Id(anim), "blank-end:" + Id(blank), "end:" + Id(anim),
                                                 "blank-end:" + Id(blank)}));
  // Without a sprite the index keeps growing by the speed.
  EXPECT_FLOAT_EQ(blank->image_index, 3.0f);
}

TEST_F(FramePassesTest, PreparationSavesPreviousPositionsAndMovementMoves) {
  MakeObject(0, "obj_mover");
  CInstance* i = Instance_Create(10, 20, 0);
  i->SetHSpeed(3);
  i->SetVSpeed(-4);
  i->gravity = 1;
  i->gravity_direction = 270;  // down
  const FramePreparation noted = Frame_PrepareInstances();
  EXPECT_FALSE(noted.anyPath);
  EXPECT_FALSE(HandleInstanceMovement(noted.anyPath));
  EXPECT_FLOAT_EQ(i->x, 13);
  EXPECT_FLOAT_EQ(i->y, 17);  // -4 + 1 gravity
  EXPECT_FLOAT_EQ(i->xprevious, 10);
  Frame_PrepareInstances();
  EXPECT_FLOAT_EQ(i->yprevious, 17);

  // A room with a physics world moves nothing itself: the world steps.
  room_.physics = PhysicsWorld_NewForRoom(room_);
  EXPECT_TRUE(HandleInstanceMovement(false));
  EXPECT_FLOAT_EQ(i->x, 13);
  PhysicsWorld_Delete(room_.physics);
  room_.physics = nullptr;
}

TEST_F(FramePassesTest, OutsideRoomFiresOncePerExitAndBoundaryEveryStep) {
  MakeObject(0, "obj_ball");
  BindLog(0, EVENT_OTHER, OTHER_OUTSIDE_ROOM, "outside");
  BindLog(0, EVENT_OTHER, OTHER_INTERSECT_BOUNDARY, "boundary");
  ObjectLists_Rebuild();
  CInstance* i = Instance_Create(630, 10, 0);  // no sprite: tested by position
  const std::string id = Id(i);
  const std::vector<std::string> out = {"outside:" + id, "boundary:" + id}, edge = {"boundary:" + id}, none;
  struct StepCase {
    float hspeed;
    std::vector<std::string> expected;
  };
  const StepCase steps[] = {
      {20, out},    // 650: leaves the room
      {20, edge},   // 670: still out, no second outside event
      {-20, edge},  // 650
      {-20, none},  // 630: back inside
      {20, out},    // 650: leaves again
  };
  for (const StepCase& s : steps) {
    i->SetHSpeed(s.hspeed);
    Step();
    EXPECT_EQ(TakeLog(), s.expected) << "at x " << i->x;
  }
}

TEST_F(FramePassesTest, CollisionEventsAndSolidInstancesGoingBack) {
  World_InstanceServices().collisionInstance = BoxesOverlap;
  MakeObject(0, "obj_wall")->flags |= OBJECT_SOLID;
  MakeObject(1, "obj_player");
  BindLog(1, EVENT_COLLISION, 0, "player-hits-wall");
  ObjectLists_Rebuild();
  CInstance* wall = Instance_Create(40, 0, 0);
  CInstance* player = Instance_Create(0, 0, 1);
  player->SetHSpeed(30);
  Bind(0, EVENT_COLLISION, 1, [&](CInstance* self, CInstance* other) {
    EXPECT_EQ(other, player);
    Log("wall-hit", self);
  });
  ObjectLists_Rebuild();
  Step();  // player to 30: overlaps the wall at 40; the wall's event first, then both go back
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"wall-hit:" + Id(wall), "player-hits-wall:" + Id(player)}));
  EXPECT_FLOAT_EQ(player->x, 0);
  EXPECT_FLOAT_EQ(wall->x, 40);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST_F(FramePassesTest, EndOfPathSkipsInstancesCreatedByTheMovementPass) {
  World_InstanceServices().pathLength = [](int path, double* length) {
    *length = 100;
    return path == 0;
  };
  World_InstanceServices().pathPoint = [](int path, double position, PathPoint* out) {
    *out = PathPoint{100 * position, 0, 100};
    return path == 0;
  };
  MakeObject(0, "obj_walker");
  CInstance* child = nullptr;
  auto follow = [](CInstance* i, float position, int endAction) {
    i->path_index = 0;
    i->path_speed = 60;
    i->path_position = position;
    i->path_endaction = endAction;
  };
  Bind(0, EVENT_OTHER, OTHER_END_OF_PATH, [&](CInstance* self, CInstance*) {
    Log("path-end", self);
    if (!child) {
      child = Instance_Create(0, 0, 0);
      follow(child, 0.9f, 1);  // ends in this very pass: no event for it
    }
  });
  CInstance* walker = Instance_Create(0, 0, 0);
  Instance_Create(0, 0, 0);  // after the walker: the new child lands behind it and is reached
  follow(walker, 0, 0);
  HandleInstanceMovement(true);
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_FLOAT_EQ(walker->x, 60);
  HandleInstanceMovement(true);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"path-end:" + Id(walker)}));
  ASSERT_NE(child, nullptr);
  EXPECT_FLOAT_EQ(child->path_position, 0.5f);  // it was moved, and restarted
  HandleInstanceMovement(true);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"path-end:" + Id(child)}));
}

}  // namespace
}  // namespace kv
