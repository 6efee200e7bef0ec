// The room and game control built-ins, called through the built-in table.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/world/game_builtins.h"
#include "engine/world/room_live.h"
#include "engine/world/room_record.h"
#include "world_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv {
namespace {

// Calls a registered built-in with numbers for arguments.
RValue Call(const char* name, std::initializer_list<double> numbers = {}) {
  return test_support::CallBuiltinNamed(name, test_support::NumberArgs(numbers), nullptr, nullptr);
}

double Number(const char* name, std::initializer_list<double> numbers = {}) {
  RValue r = Call(name, numbers);
  EXPECT_EQ(KindOf(&r), KIND_NUMBER) << name;
  return r.real;
}

int64_t g_slept = -1;

class ControlBuiltinsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Function_Game_Register();
    Room_ResetSlots(5);
    for (int r : {0, 2, 3}) Room_SetSlot(r, "room");
    Room_SetOrder({3, 0, 2});
    World_CurrentRoomIndex() = 2;
    g_slept = -1;
    World_ControlServices().sleepMicroseconds = [](int64_t us) { g_slept = us; };
  }
};

TEST_F(ControlBuiltinsTest, NeighboursInTheRoomOrder) {
  struct Case {
    double room;
    double previous, next;
  } cases[] = {{3, -1, 0}, {0, 3, 2}, {2, 0, -1}, {1, -1, -1}, {4, -1, -1}, {-1, -1, -1}, {99, -1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(Number("room_previous", {c.room}), c.previous) << c.room;
    EXPECT_EQ(Number("room_next", {c.room}), c.next) << c.room;
  }
}

TEST_F(ControlBuiltinsTest, RoomChangesSetThePendingCodeAndErrorsAreFatal) {
  Call("room_goto", {3});
  EXPECT_EQ(World_NewRoomCode(), 3);
  Call("room_goto_previous");
  EXPECT_EQ(World_NewRoomCode(), 0);
  Call("room_restart");
  EXPECT_EQ(World_NewRoomCode(), 2);

  struct Case {
    const char* builtin;
    std::initializer_list<double> args;
    int current;
    const char* message;
  } errors[] = {
      {"room_goto_next", {}, 2, "Moving to next room after the last room."},
      {"room_goto_previous", {}, 3, "Moving to previous room before the first room."},
      {"room_goto", {1}, 2, "Unexisting room number: 1"},
      {"room_goto", {-5}, 2, "Unexisting room number: -5"},
      // A room outside the order has neither neighbour: it asks for room -1.
      {"room_goto_previous", {}, 1, "Unexisting room number: -1"},
      {"room_goto_next", {}, 4, "Unexisting room number: -1"},
  };
  for (const Case& e : errors) {
    World_NewRoomCode() = -1;
    World_CurrentRoomIndex() = e.current;
    try {
      Call(e.builtin, e.args);
      ADD_FAILURE() << e.builtin << " did not fail";
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.message(), e.message);
    }
    EXPECT_EQ(World_NewRoomCode(), -400) << e.builtin;
  }
  World_NewRoomCode() = -1;
  World_CurrentRoomIndex() = 0;
  Room_GotoNextCurrent();
  EXPECT_EQ(World_NewRoomCode(), 2);
}

TEST_F(ControlBuiltinsTest, EndRestartTransitionsAndSleep) {
  Call("game_end");
  EXPECT_EQ(World_NewRoomCode(), -100);
  Call("game_restart");
  EXPECT_EQ(World_NewRoomCode(), -200);
  EXPECT_EQ(Number("transition_define", {1, 2}), -1);
  EXPECT_EQ(Number("transition_exists", {1}), -1);
  const RValue slept = Call("sleep", {5000});
  EXPECT_EQ(KindOf(&slept), KIND_UNDEFINED);
  EXPECT_EQ(g_slept, 5000000);  // the runner's sleep stops at 3 seconds
}

TEST_F(ControlBuiltinsTest, RestartTagsTheDebuggerOnlyInTheLayerEraWithDebugging) {
  static std::vector<std::string> tags;
  static bool debugByteZero;
  debugByteZero = true;
  tags.clear();
  ControlServices& c = World_ControlServices();
  c.addDebuggerTag = [](int, const char* text) { tags.emplace_back(text); };
  c.debugByteZero = [] { return debugByteZero; };
  Game_Restart();
  World_Modes().layerEra = true;
  debugByteZero = false;
  Game_Restart();
  debugByteZero = true;
  Game_Restart();
  EXPECT_EQ(tags, (std::vector<std::string>{"Game restarted"}));
}

TEST_F(ControlBuiltinsTest, PointTests) {
  struct Case {
    const char* builtin;
    std::initializer_list<double> args;
    double expected;
  } cases[] = {
      {"point_in_rectangle", {5, 5, 0, 0, 10, 10}, 1},
      {"point_in_rectangle", {10, 0, 0, 0, 10, 10}, 1},
      {"point_in_rectangle", {5, 5, 10, 10, 0, 0}, 0},  // corners are not reordered
      {"point_in_circle", {3, 4, 0, 0, 5}, 1},
      {"point_in_circle", {3, 4.01, 0, 0, 5}, 0},
      {"point_in_triangle", {0, 0, 0, 0, 10, 0, 0, 10}, 1},  // at p1
      {"point_in_triangle", {2, 2, 0, 0, 10, 0, 0, 10}, 1},
      {"point_in_triangle", {5, 5, 0, 0, 10, 0, 0, 10}, 0},  // on the edge p2-p3
      {"point_in_triangle", {5, 0, 0, 0, 10, 0, 0, 10}, 1},  // on the edge p1-p2
      {"point_in_triangle", {11, 1, 0, 0, 10, 0, 0, 10}, 0},
      {"point_in_triangle", {1, 1, 0, 0, 5, 5, 10, 10}, 0},  // degenerate
      {"point_in_triangle", {0, 0, 0, 0, 0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Number(c.builtin, c.args), c.expected) << c.builtin;
}

TEST_F(ControlBuiltinsTest, RectangleTests) {
  struct Case {
    const char* builtin;
    std::initializer_list<double> args;
    double expected;
  } cases[] = {
      {"rectangle_in_rectangle", {0, 0, 10, 10, 0, 0, 10, 10}, 1},
      {"rectangle_in_rectangle", {10, 10, 0, 0, 0, 0, 10, 10}, 1},  // normalised
      {"rectangle_in_rectangle", {10, 0, 20, 10, 0, 0, 10, 10}, 2},  // a shared edge
      {"rectangle_in_rectangle", {-5, 4, 15, 6, 0, 0, 10, 10}, 2},   // crossing, no corner inside
      {"rectangle_in_rectangle", {-5, -5, 15, 15, 0, 0, 10, 10}, 2}, // the destination inside
      {"rectangle_in_rectangle", {11, 0, 20, 10, 0, 0, 10, 10}, 0},
      {"rectangle_in_circle", {0, 0, 1, 1, 0, 0, 5}, 1},
      {"rectangle_in_circle", {3, 0, 9, 9, 0, 0, 3}, 2},  // nearest point exactly on the circle
      {"rectangle_in_circle", {3, 3, 9, 9, 0, 0, 5}, 2},
      {"rectangle_in_circle", {4, 4, 9, 9, 0, 0, 1}, 0},
      {"rectangle_in_circle", {-10, -10, 10, 10, 0, 0, 1}, 2},  // the circle inside
      {"rectangle_in_triangle", {1, 1, 2, 2, 0, 0, 10, 0, 0, 10}, 1},
      {"rectangle_in_triangle", {1, 1, 8, 8, 0, 0, 10, 0, 0, 10}, 2},
      {"rectangle_in_triangle", {20, 20, 30, 30, 0, 0, 10, 0, 0, 10}, 0},
      {"rectangle_in_triangle", {-10, -10, 20, 20, 1, 1, 2, 1, 1, 2}, 0},  // the triangle inside
  };
  for (const Case& c : cases) EXPECT_EQ(Number(c.builtin, c.args), c.expected) << c.builtin;
}

TEST(ControlTextHelpers, HashNewlinesAndLineCounts) {
  World_Modes() = WorldModes{};
  std::string text = "a#b\\#c";
  EXPECT_EQ(Dialog_ConvertHashNewlines(&text), 5);
  EXPECT_EQ(text, "a\rb#c");
  std::string accents = "\xC3\xA9#\xE2\x82\xAC";  // two-byte, '#', three-byte
  EXPECT_EQ(Dialog_ConvertHashNewlines(&accents), 3);
  EXPECT_EQ(accents, "\xC3\xA9\r\xE2\x82\xAC");
  World_Modes().layerEra = true;
  std::string kept = "x#\xC3\xA9";
  EXPECT_EQ(Dialog_ConvertHashNewlines(&kept), 3);
  EXPECT_EQ(kept, "x#\xC3\xA9");
  World_Modes() = WorldModes{};

  EXPECT_EQ(Text_CountLines("a\r\nb\nc\r"), 3);
  EXPECT_EQ(Text_CountLines("\n\r"), 2);
  EXPECT_EQ(Text_CountLines(""), 0);
  EXPECT_EQ(Text_CountLines(nullptr), 0);
  static_assert(!VertexCopyNeedsConversion());
}

}  // namespace
}  // namespace kv
