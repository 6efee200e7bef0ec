// Rooms in saved games: one room's round trip, the live room table's
// section, and refusals of bad data.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/data/buffer/buffer.h"
#include "engine/world/room_live.h"
#include "engine/world/room_save.h"
#include "events_fixture.h"

namespace kv {
namespace {

std::string& Console() {
  static std::string text;
  return text;
}

std::unique_ptr<Buffer_Standard> BufferOf(const std::vector<uint8_t>& bytes) {
  auto b = std::make_unique<Buffer_Standard>(static_cast<int32_t>(bytes.size()), BUFFER_FIXED, 1);
  if (!bytes.empty()) std::memcpy(b->Data(), bytes.data(), bytes.size());
  return b;
}

class RoomSaveTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    World_CurrentRoom() = nullptr;
    Room_SetCurrent(nullptr, -1);
    Instance_SetLastId(100100);
    GetConsoleSettings().headless = true;
    GetConsoleSettings().debuggerSink = [](const char* text) { Console() += text; };
    Console().clear();
    MakeObject(0, "obj_a");
    MakeObject(1, "obj_b")->flags |= OBJECT_PERSISTENT;
  }

  static RoomInstanceRecord Placed(int object, uint32_t id, int x) {
    RoomInstanceRecord r;
    r.object = object;
    r.id = id;
    r.x = x;
    return r;
  }

  // The bytes written so far.
  static std::vector<uint8_t> Written(const Buffer& b) { return b.CopyRange(0, b.Tell()); }
};

TEST_F(RoomSaveTest, RoomRoundTripKeepsStateButViewsLoseTheirFractions) {
  CRoom def;
  def.caption = "Cave";
  def.width = 800;
  def.height = 600;
  def.speed = 45;
  def.persistent = true;
  def.colour = 0x102030;
  def.drawColour = false;
  def.viewsEnabled = true;
  RoomBackground& bg = def.backgrounds[2];
  bg.visible = true;
  bg.index = 3;
  bg.x = 1.5f;
  bg.hspeed = -2;
  bg.tileVertical = false;
  bg.blend = 0x00FF00;
  bg.alpha = 0.25f;
  RoomView& view = def.views[1];
  view.enabled = true;
  view.viewX = 10.75f;
  view.viewY = -0.5f;
  view.viewWidth = 320.9f;
  view.portX = 7;
  view.angle = 12.5f;
  view.follow = 1;
  view.camera = 4;
  for (uint32_t id : {7u, 12u, 40u}) {
    RoomTileRecord t;
    t.id = id;
    t.x = static_cast<int32_t>(id);
    t.depth = 5;
    def.tiles.push_back(t);
  }
  def.instances = {Placed(0, 100001, 5), Placed(1, 100002, 6), Placed(0, 100003, 7)};
  std::unique_ptr<CRoom> live = Room_MakeLive(def);
  CInstance* a = Instance_Find(100001);
  MakeReal(a->GetVarRef(3), 42);
  a->SetAlarm(2, 9);
  CInstance* c = Instance_Find(100003);
  live->lists.active.Remove(c);
  c->deactivated = true;
  live->lists.deactivated.Append(c);

  Buffer_Standard buffer(16, BUFFER_GROW, 1);
  live->Serialise(&buffer);
  buffer.Seek(BUFFER_SEEK_START, 0);
  CRoom loaded;
  ASSERT_TRUE(loaded.Deserialise(&buffer, false));

  EXPECT_EQ(loaded.caption, "Cave");
  EXPECT_EQ(loaded.width, 800u);
  EXPECT_EQ(loaded.speed, 45u);
  EXPECT_TRUE(loaded.persistent);
  EXPECT_EQ(loaded.colour, 0x102030u);
  EXPECT_FALSE(loaded.drawColour);
  EXPECT_TRUE(loaded.viewsEnabled);
  const RoomBackground& lb = loaded.backgrounds[2];
  EXPECT_TRUE(lb.visible);
  EXPECT_EQ(lb.index, 3);
  EXPECT_FLOAT_EQ(lb.x, 1.5f);
  EXPECT_FLOAT_EQ(lb.hspeed, -2);
  EXPECT_FALSE(lb.tileVertical);
  EXPECT_EQ(lb.blend, 0x00FF00u);
  EXPECT_FLOAT_EQ(lb.alpha, 0.25f);
  const RoomView& lv = loaded.views[1];
  EXPECT_TRUE(lv.enabled);
  EXPECT_FLOAT_EQ(lv.viewX, 10);
  EXPECT_FLOAT_EQ(lv.viewY, 0);
  EXPECT_FLOAT_EQ(lv.viewWidth, 320);
  EXPECT_EQ(lv.portX, 7);
  EXPECT_FLOAT_EQ(lv.angle, 12.5f);
  EXPECT_EQ(lv.follow, 1);
  EXPECT_EQ(lv.camera, 4);

  ASSERT_EQ(loaded.liveTiles.Count(), 3);
  EXPECT_EQ(loaded.liveTiles.At(0)->id, 7);
  EXPECT_EQ(loaded.liveTiles.At(2)->id, 40);
  EXPECT_FLOAT_EQ(loaded.liveTiles.At(2)->x, 40);
  EXPECT_EQ(Room_LastTileId(), 10000000u);  // loading hands out no tile id

  ASSERT_EQ(loaded.lists.active.count, 2);
  ASSERT_EQ(loaded.lists.deactivated.count, 1);
  CInstance* la = loaded.lists.active.head;
  EXPECT_EQ(la->id, 100001);
  EXPECT_FLOAT_EQ(la->x, 5);
  EXPECT_EQ(la->GetAlarm(2), 9);
  EXPECT_DOUBLE_EQ(Real(*la->GetVarRef(3)), 42);
  EXPECT_EQ(loaded.lists.deactivated.head->id, 100003);
  EXPECT_TRUE(loaded.lists.deactivated.head->deactivated);
  // Not hashed: the id still finds the running instance.
  EXPECT_EQ(Instance_Find(100001), a);
}

TEST_F(RoomSaveTest, RoomWithPhysicsIsWrittenButEndsTheGame) {
  CRoom room;
  room.physicsWorld = true;
  Buffer_Standard buffer(16, BUFFER_GROW, 1);
  room.Serialise(&buffer);
  EXPECT_EQ(LastErrorText(), kPhysicsSaveError);
  EXPECT_TRUE(ErrorAbortUnderWay());
  EXPECT_EQ(LastRequestedRoomCode(), -400);
  buffer.Seek(BUFFER_SEEK_START, 0);
  CRoom loaded;
  EXPECT_TRUE(loaded.Deserialise(&buffer, false));
}

TEST_F(RoomSaveTest, CutShortRoomIsRefusedAtEveryLength) {
  CRoom def;
  def.tiles.resize(2);
  def.instances = {Placed(0, 100001, 5), Placed(1, 100002, 6)};
  std::unique_ptr<CRoom> live = Room_MakeLive(def);
  MakeReal(Instance_Find(100001)->GetVarRef(0), 1);
  Buffer_Standard buffer(16, BUFFER_GROW, 1);
  live->Serialise(&buffer);
  const std::vector<uint8_t> whole = Written(buffer);
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    auto part = BufferOf(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
    CRoom loaded;
    EXPECT_FALSE(loaded.Deserialise(part.get(), false)) << "cut at " << cut;
  }
  auto all = BufferOf(whole);
  CRoom loaded;
  EXPECT_TRUE(loaded.Deserialise(all.get(), false));
}

class GameStateTest : public RoomSaveTest {
 protected:
  void SetUp() override {
    RoomSaveTest::SetUp();
    Room_ResetSlots(2);
    CRoom* keep = Room_SetSlot(0, "room_keep");
    keep->persistent = true;
    keep->instances = {Placed(0, 100001, 11)};
    Room_SetSlot(1, "room_next")->instances = {Placed(0, 100002, 22)};
    Room_SetOrder({0, 1});
    Room_Start(0, true);
    MakeReal(Instance_Find(100001)->GetVarRef(1), 5);
    Room_GotoNext();
    Room_SwitchTo(World_NewRoomCode());
  }
};

TEST_F(GameStateTest, PersistentRoomLeftEarlierComesBackWithItsInstances) {
  CRoom* current = World_CurrentRoom();
  const int tileIndex = current->liveTiles.AppendTile(RoomTile{});
  const int32_t savedTileId = current->liveTiles.At(tileIndex)->id;
  Buffer_Standard buffer(64, BUFFER_GROW, 1);
  RoomTable_Save(&buffer);

  // The game moves on; the load brings the saved rooms back.
  Instance_Find(100002)->SetPosition(99, 0);
  Instance_Create(1, 1, 0);
  Room_SetLastTileId(500);
  buffer.Seek(BUFFER_SEEK_START, 0);
  LoadedRoomTable table;
  ASSERT_TRUE(RoomTable_Read(&buffer, &table));
  RoomTable_Install(std::move(table), 1);

  EXPECT_EQ(World_CurrentRoomIndex(), 1);
  ASSERT_NE(World_CurrentRoom(), nullptr);
  EXPECT_NE(World_CurrentRoom(), current);
  EXPECT_EQ(World_RoomLists().active.count, 1);
  CInstance* b = Instance_Find(100002);
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->x, 22);
  EXPECT_EQ(Object_Get(0)->instances.count, 1) << "only the current room joins its object lists";
  EXPECT_EQ(Instance_Find(100001), nullptr) << "the kept room's instances stay out of reach";
  ASSERT_NE(Room_Live(0), nullptr);
  EXPECT_EQ(Room_Live(0)->lists.active.count, 1);
  EXPECT_EQ(World_CurrentRoom()->liveTiles.Count(), 1);
  EXPECT_EQ(World_CurrentRoom()->liveTiles.AppendTile(RoomTile{}), 1);
  EXPECT_EQ(World_CurrentRoom()->liveTiles.At(1)->id, savedTileId + 1);

  // A later visit finds the kept room's instance with its variables.
  Room_Goto(0);
  Room_SwitchTo(World_NewRoomCode());
  CInstance* a = Instance_Find(100001);
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->x, 11);
  EXPECT_DOUBLE_EQ(Real(*a->GetVarRef(1)), 5);
}

TEST_F(GameStateTest, CutShortRoomTableIsRefusedAndChangesNothing) {
  Buffer_Standard buffer(64, BUFFER_GROW, 1);
  RoomTable_Save(&buffer);
  const std::vector<uint8_t> whole = Written(buffer);
  CRoom* current = World_CurrentRoom();
  CInstance* b = Instance_Find(100002);
  for (size_t cut : {size_t{0}, size_t{6}, whole.size() / 3, whole.size() / 2, whole.size() - 1}) {
    auto part = BufferOf(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
    LoadedRoomTable table;
    EXPECT_FALSE(RoomTable_Read(part.get(), &table)) << "cut at " << cut;
    EXPECT_EQ(World_CurrentRoom(), current);
    EXPECT_EQ(Instance_Find(100002), b);
  }
}

}  // namespace
}  // namespace kv
