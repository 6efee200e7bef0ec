#include "engine/world/event_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "world_fixture.h"

namespace kv {
namespace {

using EventNamesTest = WorldTest;

TEST_F(EventNamesTest, EventNamesByKindAndSub) {
  MakeObject(3, "obj_wall");
  struct Row {
    int kind, sub;
    const char* text;
  } rows[] = {
      {0, 0, "Create Event"},
      {2, 3, "Alarm Event for alarm 3"},
      {3, 1, " Step Event1"},
      {4, 3, " Step Eventobj_wall"},
      {4, 9, " Step Event<undefined>"},
      {5, 65, "Keyboard Event for A-key Key"},
      {6, 60, "Mouse Event for Mouse Wheel Up"},
      {7, 12, "Other Event: User Defined 2"},
      {7, 62, "Async Event: HTTP"},
      {7, 64, "Async Event: <unknown>"},
      {9, 32, "Key Press Event for <Space> Key"},
      {10, 112, "Key Release Event for F1 Key"},
      {12, 0, "<Unknown Event>"},
      {14, 0, "PreCreate Event"},
      {15, 0, "<Unknown Event>"},
      {-1, 0, "<Unknown Event>"},
  };
  for (const Row& r : rows) EXPECT_STREQ(Event_GetName(r.kind, r.sub), r.text) << r.kind << "/" << r.sub;
}

TEST_F(EventNamesTest, KeyMouseOtherNames) {
  struct Row {
    int code;
    const char* text;
  } keys[] = {{0, "<no key>"}, {1, "<any key>"}, {48, "0-key"}, {90, "Z-key"},  {96, "Keypad-0"},
              {100, "Keypad-4"}, {106, "Keypad *"}, {108, "<unknown>"}, {115, "F4"}, {123, "F12"},
              {124, "<unknown>"}, {200, "<unknown>"}, {-5, "<unknown>"}};
  for (const Row& r : keys) EXPECT_STREQ(Event_KeyName(r.code), r.text) << r.code;
  EXPECT_STREQ(Event_MouseName(28), "Joystick 1 Button 8");
  EXPECT_STREQ(Event_MouseName(20), "<unknown>");
  EXPECT_STREQ(Event_OtherName(25), "User Defined 15");
  EXPECT_STREQ(Event_OtherName(47), "Outside View 7");
  EXPECT_STREQ(Event_OtherName(59), "<unknown>");
  EXPECT_STREQ(Event_AsyncName(75), "System Event");
  EXPECT_STREQ(Event_AsyncName(65), "<unknown>");
}

TEST_F(EventNamesTest, MergeChannelsRoundsHalvesToEvenAndStaysInBytes) {
  EXPECT_EQ(Colour_MergeChannels(0x0000FF, 0xFF0000, 0.5), 0x800080u);
  EXPECT_EQ(Colour_MergeChannels(0x102030, 0x102030, 0.25), 0x102030u);
  EXPECT_EQ(Colour_MergeChannels(0xFF000000u | 0x10, 0x30, 1.0), 0x30u);  // top byte dropped
  // Amounts outside 0..1 (or NaN) never spill into a neighbouring channel.
  EXPECT_EQ(Colour_MergeChannels(0x000000, 0x0000FF, 2.0), 0x0000FFu);
  EXPECT_EQ(Colour_MergeChannels(0x0000FF, 0x000000, 2.0), 0x000000u);
  EXPECT_EQ(Colour_MergeChannels(0x0000FF, 0x000000, std::nan("")), 0x000000u);
}

}  // namespace
}  // namespace kv
