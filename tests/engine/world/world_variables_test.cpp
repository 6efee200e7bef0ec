// The world's families of global built-in variables, each installed on its
// own: only the family's variables get real accessors, the others keep their
// placeholders.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/builtin_variables.h"
#include "engine/core/error_report.h"
#include "engine/world/date_builtins.h"
#include "engine/world/event_dispatch.h"
#include "engine/world/room_record.h"
#include "engine/world/script_registry.h"
#include "events_fixture.h"

namespace kv {
namespace {

class WorldVariablesTest : public EventsTest {
 protected:
  static RValue Get(const char* name) {
    RValue out;
    MakeUndefined(&out);
    EXPECT_TRUE(BuiltinVariable_Read(nullptr, BuiltinVariable_Find(name), kNoArrayIndex, &out)) << name;
    return out;
  }
  static bool Placeholder(const char* name) { return BuiltinVariable_IsPlaceholder(BuiltinVariable_Find(name)); }
};

TEST_F(WorldVariablesTest, TheRoomFamilyAloneServesTheCurrentRoom) {
  EXPECT_EQ(RoomVariables_Install(), 7);
  EXPECT_EQ(RoomVariables_Install(), 0);  // installed ones are no placeholders any more
  EXPECT_EQ(Get("room_width").real, 640);
  RValue caption;
  MakeString(&caption, "Hall");
  EXPECT_TRUE(BuiltinVariable_Write(nullptr, BuiltinVariable_Find("room_caption"), kNoArrayIndex, &caption));
  FreeValue(&caption);
  RValue read = Get("room_caption");
  EXPECT_EQ(std::string(StringValueText(&read)), "Hall");
  FreeValue(&read);

  for (const char* other : {"argument0", "event_type", "current_year", "score", "room_speed", "view_xview"})
    EXPECT_TRUE(Placeholder(other)) << other;
  World_CurrentRoom() = nullptr;
  EXPECT_EQ(KindOf(&(read = Get("room_width"))), KIND_UNDEFINED);
}

TEST_F(WorldVariablesTest, ARoomSideOutsideTheRoomRangeIsRefused) {
  RoomVariables_Install();
  RValue value;
  MakeReal(&value, -5);
  EXPECT_TRUE(BuiltinVariable_Write(nullptr, BuiltinVariable_Find("room_width"), kNoArrayIndex, &value));
  EXPECT_EQ(Get("room_width").real, 640);
  EXPECT_NE(LastErrorText().find("room_width: -5 is outside 0 to 16777216"), std::string::npos) << LastErrorText();
  MakeReal(&value, 1000);
  EXPECT_TRUE(BuiltinVariable_Write(nullptr, BuiltinVariable_Find("room_height"), kNoArrayIndex, &value));
  EXPECT_EQ(Get("room_height").real, 1000);
  ResetErrorState();
}

TEST_F(WorldVariablesTest, EachWorldFamilyInstallsOnlyItsOwnNames) {
  EXPECT_EQ(ArgumentVariables_Install(), 19);
  EXPECT_EQ(EventVariables_Install(), 4);
  EXPECT_EQ(DateVariables_Install(), 7);
  EXPECT_FALSE(Placeholder("argument15"));
  EXPECT_FALSE(Placeholder("event_object"));
  EXPECT_FALSE(Placeholder("current_second"));
  EXPECT_TRUE(Placeholder("room"));
  EXPECT_EQ(Get("argument_count").real, 0);
  EXPECT_EQ(Get("event_action").real, 0);
}

}  // namespace
}  // namespace kv
