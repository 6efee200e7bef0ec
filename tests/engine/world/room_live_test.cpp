#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/world/room_live.h"
#include "engine/world/room_views.h"
#include "events_fixture.h"

namespace kv {
namespace {

class RoomLiveTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    Room_SetCurrent(nullptr, -1);
    Instance_SetLastId(100100);
  }

  // A code-table entry running the handler.
  int AddCode(Handler handler) {
    const int row = nextRow_++;
    Handlers()[static_cast<size_t>(row)] = std::move(handler);
    return Code_Add(row, 0);
  }
  int AddLogCode(const std::string& tag) {
    return AddCode([this, tag](CInstance* self, CInstance*) { Log(tag, self); });
  }

  static CRoom* MakeRoom(int index, const char* name) { return Room_SetSlot(index, name); }

  static RoomInstanceRecord Placed(int object, uint32_t id, int x = 0, int y = 0) {
    RoomInstanceRecord r;
    r.object = object;
    r.id = id;
    r.x = x;
    r.y = y;
    return r;
  }
};

TEST_F(RoomLiveTest, RoomStartOrderCreationThenRoomCodeThenRoomStart) {
  MakeObject(0, "obj_actor");
  BindLog(0, EVENT_PRECREATE, 0, "precreate");
  BindLog(0, EVENT_CREATE, 0, "create");
  BindLog(0, EVENT_OTHER, OTHER_GAME_START, "game-start");
  BindLog(0, EVENT_OTHER, OTHER_ROOM_START, "room-start");
  Room_ResetSlots(1);
  CRoom* def = MakeRoom(0, "room_first");
  RoomInstanceRecord a = Placed(0, 100001, 10, 20);
  a.preCreateCode = AddLogCode("a-precode");
  a.creationCode = AddLogCode("a-code");
  a.xscale = -1;
  a.colour = 0x80112233;
  RoomInstanceRecord b = Placed(0, 100002);
  b.creationCode = AddLogCode("b-code");
  def->instances = {a, Placed(-1, 100003), b};
  def->creationCode = AddCode([this](CInstance* self, CInstance*) { log_.push_back("room-code"); });
  Room_SetOrder({0});

  Room_Start(0, true);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                           "precreate:100001", "a-precode:100001", "create:100001", "a-code:100001",
                           "precreate:100002", "create:100002", "b-code:100002", "game-start:100001",
                           "game-start:100002", "room-code", "room-start:100001", "room-start:100002"}));
  CRoom* room = World_CurrentRoom();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room, Room_Live(0));
  EXPECT_NE(room, def);
  EXPECT_EQ(World_CurrentRoomIndex(), 0);
  EXPECT_EQ(&World_RoomLists(), &room->lists);
  EXPECT_EQ(room->lists.active.count, 2);
  EXPECT_EQ(Instance_Find(100003), nullptr);  // object -1: nothing made
  CInstance* ia = Instance_Find(100001);
  ASSERT_NE(ia, nullptr);
  EXPECT_TRUE(ia->create_done);
  EXPECT_FLOAT_EQ(ia->image_xscale, -1);
  EXPECT_EQ(ia->image_blend, 0x332211u);
  EXPECT_FLOAT_EQ(ia->image_alpha, 128.0f / 255.0f);
  EXPECT_TRUE(room->createdIds.empty());
  EXPECT_EQ(Instance_GetLastId(), 100101);  // the temporary instance of the room code
}

TEST_F(RoomLiveTest, PersistentInstanceGetsRoomEndAndKeepsItsIdAcrossRoomGoto) {
  MakeObject(0, "obj_player")->flags |= OBJECT_PERSISTENT;
  MakeObject(1, "obj_crate");
  for (int o : {0, 1}) {
    BindLog(o, EVENT_CREATE, 0, o == 0 ? "player-create" : "crate-create");
    BindLog(o, EVENT_OTHER, OTHER_ROOM_END, o == 0 ? "player-room-end" : "crate-room-end");
  }
  Room_ResetSlots(2);
  MakeRoom(0, "room_a")->instances = {Placed(0, 100001, 50, 60), Placed(1, 100002)};
  MakeRoom(1, "room_b")->instances = {Placed(1, 100003)};
  Room_SetOrder({0, 1});
  Room_Start(0, true);
  CInstance* player = Instance_Find(100001);
  player->SetHSpeed(4);
  MakeReal(player->GetVarRef(2), 9);
  TakeLog();

  Room_GotoNext();
  EXPECT_EQ(World_NewRoomCode(), 1);
  Room_SwitchTo(World_NewRoomCode());
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"player-room-end:100001", "crate-room-end:100002", "crate-create:100003"}));
  EXPECT_EQ(World_NewRoomCode(), -1);
  EXPECT_EQ(Room_Live(0), nullptr);  // not persistent: destroyed
  CInstance* carried = Instance_Find(100001);
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carried->room_list, &Room_Live(1)->lists.active);
  EXPECT_FLOAT_EQ(carried->x, 50);
  EXPECT_FLOAT_EQ(carried->hspeed, 4);
  EXPECT_DOUBLE_EQ(Real(*carried->GetVarRef(2)), 9);
  EXPECT_TRUE(carried->carried_over);
  EXPECT_EQ(Instance_Find(100002), nullptr);
  EXPECT_EQ(Object_Get(0)->instances.count, 1);
  EXPECT_EQ(Room_CarriedCount(), 0);

  // Back to the room that placed it: the placed copy takes the carried
  // values and runs no creation; there is still one player.
  carried->SetHSpeed(-2);
  Room_GotoPrevious();
  Room_SwitchTo(World_NewRoomCode());
  // The carried player came in after the room's own crate.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"crate-room-end:100003", "player-room-end:100001",
                                                 "crate-create:100002"}));
  CInstance* back = Instance_Find(100001);
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->hspeed, -2);
  EXPECT_FALSE(back->carried_over);  // cleared by the room start
  EXPECT_EQ(Object_Get(0)->instances.count, 1);
  EXPECT_EQ(World_RoomLists().active.count, 2);
}

TEST_F(RoomLiveTest, PersistentRoomKeepsItsInstancesOutOfReachUntilTheNextVisit) {
  MakeObject(0, "obj_crate");
  BindLog(0, EVENT_CREATE, 0, "create");
  Room_ResetSlots(2);
  MakeRoom(0, "room_kept")->instances = {Placed(0, 100001)};
  MakeRoom(0 + 1, "room_other");
  Room_Get(0)->persistent = true;
  Room_Start(0, false);
  CInstance* crate = Instance_Find(100001);
  crate->x = 77;
  Room_SwitchTo(1);
  EXPECT_NE(Room_Live(0), nullptr);
  EXPECT_EQ(Instance_Find(100001), nullptr);
  EXPECT_EQ(Object_Get(0)->instances.count, 0);
  EXPECT_EQ(crate->room_list, &Room_Live(0)->lists.active);
  Room_SwitchTo(0);
  EXPECT_EQ(Instance_Find(100001), crate);
  EXPECT_FLOAT_EQ(crate->x, 77);
  EXPECT_EQ(Object_Get(0)->instances.count, 1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"create:100001"}));  // created once only
}

TEST_F(RoomLiveTest, GameEndCleansUpPersistentInstancesBeforeTheGameEndEvent) {
  MakeObject(0, "obj_saver")->flags |= OBJECT_PERSISTENT;
  for (auto [kind, sub, tag] : {std::tuple{EVENT_OTHER, int{OTHER_ROOM_END}, "room-end"},
                                std::tuple{EVENT_CLEANUP, 0, "cleanup"},
                                std::tuple{EVENT_OTHER, int{OTHER_GAME_END}, "game-end"}})
    BindLog(0, kind, sub, tag);
  Room_ResetSlots(1);
  MakeRoom(0, "room")->instances = {Placed(0, 100001)};
  Room_Start(0, true);
  Run_EndAllRooms();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"room-end:100001", "cleanup:100001", "game-end:100001"}));
  EXPECT_EQ(World_CurrentRoom(), nullptr);
  EXPECT_EQ(Room_Live(0), nullptr);
  EXPECT_EQ(Room_CarriedCount(), 1);  // destroyed by the next game start
  Room_ResetLiveRooms();
  EXPECT_EQ(Room_CarriedCount(), 0);
}

// Layer era: a room that is destroyed (left when it is not persistent, or
// deleted when all rooms end) gives its remaining non-persistent instances
// their clean-up event; the older runtime gives none.
TEST_F(RoomLiveTest, DestroyedLayerEraRoomsCleanUpTheirNonPersistentInstances) {
  MakeObject(0, "obj_crate");
  MakeObject(1, "obj_saver")->flags |= OBJECT_PERSISTENT;
  BindLog(0, EVENT_CLEANUP, 0, "crate-cleanup");
  BindLog(1, EVENT_CLEANUP, 0, "saver-cleanup");
  Room_ResetSlots(3);
  MakeRoom(0, "room_left")->instances = {Placed(0, 100001), Placed(1, 100002)};
  MakeRoom(1, "room_kept")->instances = {Placed(0, 100003)};
  Room_Get(1)->persistent = true;
  MakeRoom(2, "room_last");
  for (bool layerEra : {true, false}) {
    World_Modes().layerEra = layerEra;
    Room_Start(0, true);
    Room_SwitchTo(1);  // room_left is destroyed: its crate is cleaned up, the saver carried
    Room_SwitchTo(2);  // room_kept stays
    const std::vector<std::string> leaving = TakeLog();
    Run_EndAllRooms();  // room_kept is destroyed now
    const std::vector<std::string> ending = TakeLog();
    if (layerEra) {
      EXPECT_EQ(leaving, (std::vector<std::string>{"crate-cleanup:100001"}));
      EXPECT_EQ(ending, (std::vector<std::string>{"saver-cleanup:100002", "crate-cleanup:100003"}));
    } else {
      EXPECT_EQ(leaving, std::vector<std::string>{});
      EXPECT_EQ(ending, (std::vector<std::string>{"saver-cleanup:100002"}));  // game end: persistent only
    }
    Room_ResetLiveRooms();
  }
  World_Modes().layerEra = false;
}

TEST_F(RoomLiveTest, RoomChangeErrorsAreFatal) {
  Room_ResetSlots(1);
  MakeRoom(0, "only");
  Room_SetOrder({0});
  Room_Start(0, true);
  try {
    Room_Goto(9);
    ADD_FAILURE();
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), "Unexisting room number: 9");
  }
  EXPECT_EQ(World_NewRoomCode(), -400);
  EXPECT_THROW(Room_GotoNext(), ScriptError);
  EXPECT_THROW(Room_GotoPrevious(), ScriptError);
  Room_Restart();
  EXPECT_EQ(World_NewRoomCode(), 0);
  EXPECT_FALSE(Room_Enter(5, false));  // no such room: nothing changes
  EXPECT_EQ(World_CurrentRoomIndex(), 0);
}

TEST_F(RoomLiveTest, LiveCopyKeepsViewDefaultsAndMakesTiles) {
  Room_ResetSlots(1);
  CRoom* def = MakeRoom(0, "room_views");
  def->views[0].enabled = true;
  def->views[0].viewWidth = 320;
  RoomTileRecord t;
  t.id = 10000077;
  t.depth = 100;
  def->tiles = {t, t};
  Room_Start(0, false);
  CRoom* room = World_CurrentRoom();
  EXPECT_FLOAT_EQ(room->views[0].viewWidth, 320);
  const RoomView& missing = room->views[5];
  EXPECT_FALSE(missing.enabled);
  EXPECT_FLOAT_EQ(missing.viewWidth, 640);
  EXPECT_FLOAT_EQ(missing.viewHeight, 480);
  EXPECT_EQ(missing.hborder, 32);
  EXPECT_EQ(missing.vborder, 32);
  EXPECT_EQ(missing.hspeed, -1);
  EXPECT_EQ(missing.vspeed, -1);
  EXPECT_EQ(missing.follow, -1);
  EXPECT_EQ(room->speed, 30u);
  EXPECT_EQ(room->liveTiles.Count(), 2);
  EXPECT_EQ(room->liveTiles.Capacity(), 2);
  EXPECT_EQ(room->liveTiles.At(1)->id, 10000077);
  room->backgrounds[2].hspeed = 1.5f;
  Room_ScrollBackgrounds(room);
  Room_ScrollBackgrounds(room);
  EXPECT_FLOAT_EQ(room->backgrounds[2].x, 3);
}

TEST_F(RoomLiveTest, FreeingObjectsBeforeRoomsLeavesNoDanglingRecords) {
  MakeObject(0, "obj_kept")->flags |= OBJECT_PERSISTENT;
  MakeObject(1, "obj_crate");
  Room_ResetSlots(2);
  MakeRoom(0, "room_kept")->instances = {Placed(0, 100001), Placed(1, 100002)};
  MakeRoom(1, "room_next");
  Room_Get(0)->persistent = true;
  Room_Start(0, false);
  Room_End(false);  // the crate stays in the kept room, the player is carried
  EXPECT_EQ(Room_CarriedCount(), 1);
  CInstance* loose = Instance_Create(0, 0, 1);  // no room is current
  // The loader frees the objects first, then the rooms.
  Object_ClearAll();
  EXPECT_EQ(Room_LiveCount(), 0);
  EXPECT_EQ(Room_CarriedCount(), 0);
  EXPECT_EQ(Instance_Find(100002), nullptr);
  EXPECT_EQ(loose->object, nullptr);
  Room_FreeAll();
}

TEST(ViewFollowTest, AxisArithmetic) {
  struct Case {
    double view, size, border;
    int speed;
    double target, roomSize, expected;
    const char* what;
  };
  const Case cases[] = {
      {0, 640, 320, -1, 1000, 4000, 680, "borders of half the view centre it"},
      {0, 800, 32, -1, 300, 640, -160, "wider than the room: flush right, negative"},
      {0, 800, 32, -1, 0, 640, -160, "wherever the instance is"},
      {100, 200, 32, -1, 110, 2000, 78, "pushed left by the border"},
      {100, 200, 32, -1, 290, 2000, 122, "pushed right by the border"},
      {100, 200, 32, -1, 200, 2000, 100, "inside the borders: stays"},
      {100, 200, 32, 0, 1000, 2000, 100, "speed 0 freezes"},
      {100, 200, 32, 5, 1000, 2000, 105, "speed limits the move"},
      {100, 200, 32, -1, 1000, 2000, 832, "unlimited: jumps"},
      {50, 200, 32, -1, 10, 2000, 0, "clamped at the room's left"},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(View_FollowAxis(c.view, c.size, c.border, c.speed, c.target, c.roomSize), c.expected) << c.what;
}

using RoomViewsTest = EventsTest;

TEST_F(RoomViewsTest, ViewsFollowTheFirstLiveInstanceFloored) {
  MakeObject(5, "obj_hero");
  room_.viewsEnabled = true;
  room_.width = 2000;
  room_.height = 2000;
  RoomView& v = room_.views[1];
  v.enabled = true;
  v.viewWidth = 200;
  v.viewHeight = 100;
  v.hborder = 200;  // centres
  v.vborder = 100;
  v.follow = 5;
  CInstance* first = Instance_Create(500, 500, 5);
  CInstance* second = Instance_Create(399.7f, 300.9f, 5);
  first->deactivated = true;
  Room_UpdateViews(&room_);
  EXPECT_FLOAT_EQ(v.viewX, 399 - 100);
  EXPECT_FLOAT_EQ(v.viewY, 300 - 50);
  // Following a marked instance by id leaves the view where it is.
  v.follow = second->id;
  second->marked = true;
  second->x = 1000;
  Room_UpdateViews(&room_);
  EXPECT_FLOAT_EQ(v.viewX, 299);
  // A view that is not visible does not move.
  second->marked = false;
  v.enabled = false;
  Room_UpdateViews(&room_);
  EXPECT_FLOAT_EQ(v.viewX, 299);
}

TEST_F(RoomViewsTest, OutsideAndBoundaryViewEvents) {
  World_InstanceServices().spriteFrameCount = [](int s) { return s == 1 ? 1 : -1; };
  World_InstanceServices().updateBoundingBox = [](CInstance* i) {
    i->bbox_left = static_cast<int32_t>(i->x);
    i->bbox_top = static_cast<int32_t>(i->y);
    i->bbox_right = i->bbox_left + 9;
    i->bbox_bottom = i->bbox_top + 9;
    i->bbox_dirty = false;
  };
  MakeObject(0, "obj_box", -1, 1);
  MakeObject(1, "obj_point");
  for (int o : {0, 1}) {
    BindLog(o, EVENT_OTHER, OTHER_OUTSIDE_VIEW0, "outside");
    BindLog(o, EVENT_OTHER, OTHER_BOUNDARY_VIEW0, "boundary");
  }
  ObjectLists_Rebuild();
  room_.viewsEnabled = true;
  RoomView& v = room_.views[0];
  v.enabled = true;
  v.viewWidth = 100;
  v.viewHeight = 100;
  CInstance* inside = Instance_Create(40, 40, 0);
  CInstance* across = Instance_Create(95, 40, 0);
  CInstance* away = Instance_Create(300, 40, 0);
  CInstance* pointOut = Instance_Create(150, 40, 1);
  Instance_Create(50, 50, 1);  // a point inside: nothing
  HandleOther();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"outside:" + Id(away), "outside:" + Id(pointOut),
                                                 "boundary:" + Id(across)}));
  // Rotated: a box beyond one edge is outside, one across an edge on the boundary.
  v.angle = 45;
  inside->SetPosition(45, 45);
  HandleOther();
  const std::vector<std::string> rotated = TakeLog();
  EXPECT_NE(std::find(rotated.begin(), rotated.end(), "outside:" + Id(away)), rotated.end());
  EXPECT_EQ(std::find(rotated.begin(), rotated.end(), "outside:" + Id(inside)), rotated.end());
  EXPECT_EQ(std::find(rotated.begin(), rotated.end(), "boundary:" + Id(inside)), rotated.end());
}

}  // namespace
}  // namespace kv
