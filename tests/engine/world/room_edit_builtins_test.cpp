// Rooms made and filled at run time: what a new room starts with, and the
// edits of its size, persistence and instance list before it is entered.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/core/builtin_function.h"
#include "engine/core/error_report.h"
#include "engine/world/instance_registry.h"
#include "engine/world/room_record.h"
#include "engine/world/world_resource_builtins.h"
#include "tests/support/builtin_call.h"
#include "world_fixture.h"

namespace kv {
namespace {

double Number(const char* name, std::initializer_list<double> numbers = {}) {
  RValue r = test_support::CallBuiltinNamed(name, test_support::NumberArgs(numbers));
  EXPECT_EQ(KindOf(&r), KIND_NUMBER) << name;
  return r.real;
}

void Call(const char* name, std::initializer_list<double> numbers) {
  RValue r = test_support::CallBuiltinNamed(name, test_support::NumberArgs(numbers));
  FreeValue(&r);
}

class RoomEditBuiltinsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterRoomEditBuiltins();
    Room_ResetSlots(2);
    Room_SetSlot(0, "room_first");
  }
  void TearDown() override {
    WorldTest::TearDown();
  }
};

TEST_F(RoomEditBuiltinsTest, ANewRoomStartsFromTheRoomDefaults) {
  const int index = static_cast<int>(Number("room_add"));
  EXPECT_EQ(index, 2) << "appended after the archive's slots";
  ASSERT_NE(Room_Get(index), nullptr);
  EXPECT_STREQ(Room_GetName(index), "__newroom2");
  const CRoom& r = *Room_Get(index);
  EXPECT_EQ(r.width, 640u);
  EXPECT_EQ(r.height, 480u);
  EXPECT_EQ(r.speed, 30u);
  EXPECT_FALSE(r.persistent);
  EXPECT_EQ(r.colour, 12632256u) << "light grey";
  EXPECT_TRUE(r.drawColour);
  EXPECT_FALSE(r.viewsEnabled);
  EXPECT_TRUE(r.instances.empty());
  EXPECT_TRUE(r.caption.empty());
  for (const RoomView& v : r.views) {
    EXPECT_FALSE(v.enabled);
    EXPECT_EQ(v.viewWidth, 640);
    EXPECT_EQ(v.hborder, 32);
    EXPECT_EQ(v.hspeed, -1);
    EXPECT_EQ(v.follow, -1);
  }
  for (const RoomBackground& b : r.backgrounds) {
    EXPECT_FALSE(b.visible);
    EXPECT_EQ(b.index, -1);
    EXPECT_EQ(b.alpha, 1);
  }
  EXPECT_EQ(Number("room_add"), 3) << "each call adds one more room";
}

TEST_F(RoomEditBuiltinsTest, SizePersistenceAndInstancesAreStoredAsWholeNumbers) {
  const double index = Number("room_add");
  Call("room_set_width", {index, 1920.7});
  Call("room_set_height", {index, 604});
  Call("room_set_persistent", {index, 0});
  const CRoom& r = *Room_Get(static_cast<int>(index));
  EXPECT_EQ(r.width, 1920u);
  EXPECT_EQ(r.height, 604u);
  EXPECT_FALSE(r.persistent);
  Call("room_set_persistent", {index, 0.6});
  EXPECT_TRUE(r.persistent);

  const double first = Number("room_instance_add", {index, 100.9, -100.9, 7});
  const double second = Number("room_instance_add", {index, 128, 160, 9});
  EXPECT_EQ(second, first + 1) << "ids come from the game-wide counter";
  ASSERT_EQ(r.instances.size(), 2u);
  EXPECT_EQ(r.instances[0].x, 100);
  EXPECT_EQ(r.instances[0].y, -100);
  EXPECT_EQ(r.instances[0].object, 7);
  EXPECT_EQ(r.instances[0].id, static_cast<uint32_t>(first));
  EXPECT_EQ(r.instances[1].object, 9);

  EXPECT_EQ(Number("room_instance_add", {99, 0, 0, 7}), -1) << "no such room";
  Call("room_set_width", {99, 10});  // nothing happens for a missing room
}

TEST_F(RoomEditBuiltinsTest, SizesOutsideTheRoomRangeAreRefusedWithAnError) {
  // A negative side once became a size near 2^32.
  const double index = Number("room_add");
  const CRoom& r = *Room_Get(static_cast<int>(index));
  struct Case {
    const char* name;
    double value;
    const char* error;
  };
  const Case cases[] = {
      {"room_set_width", -1, "room_set_width: -1 is outside 0 to 16777216"},
      {"room_set_height", -2147483648.0, "room_set_height: -2147483648 is outside 0 to 16777216"},
      {"room_set_width", 16777217, "room_set_width: 16777217 is outside 0 to 16777216"},
  };
  for (const Case& c : cases) {
    ResetErrorState();
    Call(c.name, {index, c.value});
    EXPECT_NE(LastErrorText().find(c.error), std::string::npos) << c.name << ": " << LastErrorText();
    EXPECT_EQ(r.width, 640u);
    EXPECT_EQ(r.height, 480u);
  }
  Call("room_set_width", {index, 16777216});
  Call("room_set_height", {index, 0});
  EXPECT_EQ(r.width, 16777216u);
  EXPECT_EQ(r.height, 0u);
  ResetErrorState();
}

}  // namespace
}  // namespace kv
