// The mapping-line parser, the list's lookup and the rearrangement of raw
// device values.
#include "engine/base/input/gamepad_mapping.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gamepad_fixture.h"

namespace kv::testing {
namespace {

class GamepadMappingTest : public GamepadTest {};

TEST_F(GamepadMappingTest, ParsesFieldsPlatformsAndBadValues) {
  ASSERT_TRUE(Gamepad_AddMapping(
      "00aa,Test Pad,A:b3,leftx:a2,dpup:h1.4,hint:!X:=1,crc:1234,righty:,b:x7,y:h1,x:hA.1,PLATFORM:Mac OS X,"
      "start:b9"));
  const GamepadMapping* m = Gamepad_FindMapping("00AA", kMappingPlatformMac);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name, "Test Pad");
  auto slot = [m](int s) { return m->slots[static_cast<size_t>(s)]; };
  EXPECT_EQ(slot(kSlotA).kind, MappingKind::Button);
  EXPECT_EQ(slot(kSlotA).index, 3);
  EXPECT_EQ(slot(kSlotLeftX).kind, MappingKind::Axis);
  EXPECT_EQ(slot(kSlotLeftX).index, 2);
  EXPECT_EQ(slot(kSlotDpadUp).kind, MappingKind::Hat);
  EXPECT_EQ(slot(kSlotDpadUp).index, 1);
  EXPECT_EQ(slot(kSlotDpadUp).hatMask, 4);
  EXPECT_EQ(slot(kSlotStart).index, 9);
  // Empty, unreadable and malformed values leave their slots unmapped.
  for (int s : {kSlotRightY, kSlotB, kSlotY, kSlotX}) EXPECT_EQ(slot(s).kind, MappingKind::Unmapped) << s;
  EXPECT_EQ(Record().debug, (std::vector<std::string>{"Unable to parse gamepad mapping value - x7",
                                                      "Unable to parse gamepad mapping value - h1",
                                                      "Unable to parse gamepad mapping value - hA.1"}));
  EXPECT_EQ(Gamepad_FindMapping("00aa", kMappingPlatformWindows), nullptr);
}

TEST_F(GamepadMappingTest, PlatformRulesAndTheNewestMappingWins) {
  ASSERT_TRUE(Gamepad_AddMapping("11,No Platform,a:b0"));
  ASSERT_TRUE(Gamepad_AddMapping("22,Two Commas Only,"));
  ASSERT_TRUE(Gamepad_AddMapping("33,Odd Platform,platform:Amiga"));
  ASSERT_TRUE(Gamepad_AddMapping("44,Linux One,platform:LINUX"));
  ASSERT_TRUE(Gamepad_AddMapping("44,Linux Two,platform:linux,a:b1"));
  ASSERT_TRUE(Gamepad_AddMapping("55,Stops Here,a:b1,nocolon,b:b2,platform:windows"));
  EXPECT_FALSE(Gamepad_AddMapping("66,only one comma"));
  EXPECT_FALSE(Gamepad_AddMapping(nullptr));

  for (int platform : {-1, 0, 1, 6}) EXPECT_EQ(Gamepad_FindMapping("11", platform) != nullptr, platform == -1);
  EXPECT_EQ(Gamepad_FindMapping("22", 0), nullptr);
  EXPECT_NE(Gamepad_FindMapping("33", kMappingPlatformWindows), nullptr);
  EXPECT_EQ(Gamepad_FindMapping("44", kMappingPlatformLinux)->name, "Linux Two");
  const GamepadMapping* stops = Gamepad_FindMapping("55", -1);  // the platform field came after the end
  ASSERT_NE(stops, nullptr);
  EXPECT_EQ(stops->slots[kSlotB].kind, MappingKind::Unmapped);
  EXPECT_EQ(Gamepad_MappingCount(), 6);

  EXPECT_EQ(Gamepad_MappingsText(),
            "55,Stops Here,platform:Windows,a:b1,\n"
            "44,Linux Two,platform:linux,a:b1,\n"
            "44,Linux One,platform:linux,\n"
            "33,Odd Platform,platform:Windows,\n"
            "22,Two Commas Only,platform:Windows,\n"
            "11,No Platform,platform:Windows,a:b0,\n");
}

TEST_F(GamepadMappingTest, TextOfManyLinesSkipsCommentsAndCountsParsedLines) {
  const char* text =
      "# comment line\r\n"
      "\r\n\r\n"
      "aa,First,platform:Windows\n"
      "not a mapping\r"
      "bb,Second,platform:Windows,a:b0";
  EXPECT_EQ(Gamepad_AddMappingText(text, std::strlen(text)), 2);
  EXPECT_EQ(Record().debug, std::vector<std::string>{"Unable to parse mapping string - not a mapping\n"});
  EXPECT_NE(Gamepad_FindMapping("bb", 0), nullptr);
  const char* builtin = Gamepad_BuiltinMappingText();
  EXPECT_EQ(Gamepad_AddMappingText(builtin, std::strlen(builtin)), 2);
  EXPECT_EQ(Gamepad_FindMapping("6d0416c2000000000000504944564944", 0)->name, "Generic DirectInput Controller");
}

TEST_F(GamepadMappingTest, RearrangesRawValuesAndAppendsUnusedOnes) {
  ASSERT_TRUE(Gamepad_AddMapping(
      "cc,Pad,a:b2,b:a1,x:h0.2,back:b0,leftx:a3,lefty:b2,rightx:h0.8,righty:a9,start:b40,platform:Windows"));
  const GamepadMapping* m = Gamepad_FindMapping("cc", 0);
  RawPadValues raw;
  raw.buttons = {1, 0, 1, 1};
  raw.axes = {0.25f, -0.5f, 0.75f, -1.0f};
  raw.hats = {2 | 8};
  std::vector<float> buttons, axes;
  Gamepad_ApplyMapping(m, raw, &buttons, &axes);
  // Raw buttons 0 and 2 are used; 1 and 3 follow output 16. Raw axis 3 is
  // used; 0, 1, 2 follow output axis 3.
  std::vector<float> wantButtons(17, 0.0f);
  wantButtons[kSlotA] = 1;      // b2
  wantButtons[kSlotB] = 0.25f;  // a1 as a button: (1 + -0.5) / 2
  wantButtons[kSlotX] = 1;      // hat 0 has bit 2
  wantButtons[16] = 1;          // back: b0
  wantButtons.push_back(0);     // raw 1
  wantButtons.push_back(1);     // raw 3
  EXPECT_EQ(buttons, wantButtons);
  EXPECT_EQ(axes, (std::vector<float>{-1.0f, 1.0f, 1.0f, 0.0f, 0.25f, -0.5f, 0.75f}));

  Gamepad_ApplyMapping(nullptr, raw, &buttons, &axes);
  EXPECT_EQ(buttons, (std::vector<float>{1, 0, 1, 1, 0, 1, 0, 1}));
  EXPECT_EQ(axes, raw.axes);
}

TEST(GamepadProductGuid, WritesVendorAndProductLikeTheMappingLines) {
  EXPECT_EQ(input::ProductGuidText(0x1a34, 0x0836), "341a3608000000000000504944564944");
  EXPECT_EQ(input::ProductGuidText(0x046d, 0xc216), "6d0416c2000000000000504944564944");
}

}  // namespace
}  // namespace kv::testing
