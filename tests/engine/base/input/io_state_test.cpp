#include <string>
#include <vector>

#include "engine/base/input/io_banks.h"
#include "input_fixture.h"

namespace kv::testing {
namespace {

constexpr int A = 'A', B = 'B';

TEST_F(InputTest, KeyDownAndUpBetweenStepsIsPressedAndReleasedButNotHeld) {
  Step();
  Tap(SDL_SCANCODE_A);
  Step();
  EXPECT_EQ(Edges(A), "p-r");
  EXPECT_EQ(IO_GetLastKey(), A);
  Step();
  EXPECT_EQ(Edges(A), "---");
}

TEST_F(InputTest, HoldingAKeyWithAutoRepeatPressesOnce) {
  const std::vector<std::string> expected = {"ph-", "-h-", "-h-", "--r", "---"};
  std::vector<std::string> seen;
  Down(SDL_SCANCODE_A);
  Step();
  seen.push_back(Edges(A));
  for (int i = 0; i < 2; ++i) {
    Down(SDL_SCANCODE_A, /*repeat=*/true);
    Down(SDL_SCANCODE_A, /*repeat=*/true);
    Step();
    seen.push_back(Edges(A));
  }
  Up(SDL_SCANCODE_A);
  Step();
  seen.push_back(Edges(A));
  Step();
  seen.push_back(Edges(A));
  EXPECT_EQ(seen, expected);
}

TEST_F(InputTest, CurrentKeyFallsBackToTheKeyStillHeld) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, SDL_Scancode>> events;
    int current;
  } cases[] = {
      {"A, B, B up", {{true, SDL_SCANCODE_A}, {true, SDL_SCANCODE_B}, {false, SDL_SCANCODE_B}}, A},
      {"A, B, A up", {{true, SDL_SCANCODE_A}, {true, SDL_SCANCODE_B}, {false, SDL_SCANCODE_A}}, B},
      {"A, A up", {{true, SDL_SCANCODE_A}, {false, SDL_SCANCODE_A}}, 0},
      {"A, B, A up, B up", {{true, SDL_SCANCODE_A}, {true, SDL_SCANCODE_B}, {false, SDL_SCANCODE_A}, {false, SDL_SCANCODE_B}}, 0},
  };
  for (const Case& c : cases) {
    IO_Clear();
    for (const auto& [down, sc] : c.events) Key(down, sc);
    Step();
    EXPECT_EQ(IO_GetCurrentKey(), c.current) << c.name;
  }
}

TEST_F(InputTest, KeyMapRedirectsAndIgnoresCodesOutsideTheKeys) {
  IO_SetKeyMap(A, B);
  Down(SDL_SCANCODE_A);
  Step();
  EXPECT_EQ(Edges(B), "ph-");
  EXPECT_EQ(Edges(A), "---");
  EXPECT_EQ(IO_GetLastKey(), B);
  EXPECT_EQ(IO_GetCurrentKey(), B);

  IO_SetKeyMap('C', 300);  // a mapped code above 255 is dropped
  IO_SetKeyMap('D', -5);
  Tap(SDL_SCANCODE_C);
  Tap(SDL_SCANCODE_D);
  Step();
  EXPECT_EQ(IO_GetLastKey(), B);

  IO_SetKeyMap(400, 1);  // ignored
  EXPECT_EQ(IO_GetKeyMap(400), 400);
  IO_ResetKeyMap();
  EXPECT_EQ(IO_GetKeyMap(A), A);
}

TEST_F(InputTest, ModifiersArriveAsTheGenericAndTheSidedCode) {
  Down(SDL_SCANCODE_LALT);
  Down(SDL_SCANCODE_RCTRL);
  Down(SDL_SCANCODE_LSHIFT);
  Step();
  for (int key : {18, 164, 17, 163, 16}) EXPECT_EQ(Edges(key), "ph-") << key;
  EXPECT_EQ(Edges(165), "---");
  // Shift's sides are not in the key events: they come from the direct state.
  EXPECT_EQ(Edges(160), "---");
  Up(SDL_SCANCODE_LALT);
  Step();
  EXPECT_EQ(Edges(18), "--r");
  EXPECT_EQ(Edges(164), "--r");
}

TEST_F(InputTest, ShiftSidesFollowTheDirectKeyState) {
  std::vector<std::string> seen;
  for (bool down : {true, true, false, false}) {
    if (down) {
      DirectKeys().insert(160);
    } else {
      DirectKeys().erase(160);
    }
    Step();
    seen.push_back(Edges(160) + Edges(161));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"ph----", "-h----", "--r---", "------"}));
}

TEST_F(InputTest, KeypadKeysFollowNumLock) {
  Key(true, SDL_SCANCODE_KP_8, false, KMOD_NUM);
  Key(true, SDL_SCANCODE_KP_4, false, KMOD_NONE);
  Step();
  EXPECT_TRUE(IO_KeyDown(104));  // numpad 8
  EXPECT_TRUE(IO_KeyDown(37));   // left arrow
  EXPECT_FALSE(IO_KeyDown(100));
}

TEST_F(InputTest, TypedTextEditsAndKeepsTheNewest1024Characters) {
  Text("h\xC3\xA9llo");
  Tap(SDL_SCANCODE_BACKSPACE);  // the window sends character 8 with the key
  Tap(SDL_SCANCODE_RETURN);     // 13: no text
  Step();
  EXPECT_STREQ(IO_GetKeyboardString(), "h\xC3\xA9ll");
  EXPECT_EQ(IO_GetLastChar(), 13);

  IO_SetKeyboardString("");
  for (int i = 0; i < 3; ++i) Tap(SDL_SCANCODE_BACKSPACE);  // nothing to delete
  Step();
  EXPECT_STREQ(IO_GetKeyboardString(), "");

  std::string typed;
  for (int i = 0; i < 1030; ++i) typed += static_cast<char>('a' + i % 26);
  for (char c : typed) Text(std::string(1, c).c_str());
  Step();
  EXPECT_EQ(IO_TypedTextLength(), kIoTypedTextCapacity);
  EXPECT_EQ(std::string(IO_GetKeyboardString()), typed.substr(typed.size() - kIoTypedTextCapacity));
  Tap(SDL_SCANCODE_BACKSPACE);
  Step();
  EXPECT_EQ(std::string(IO_GetKeyboardString()), typed.substr(typed.size() - kIoTypedTextCapacity, 1023));

  // A character beyond 16 bits arrives as its two UTF-16 units.
  IO_SetKeyboardString(nullptr);
  Text("\xF0\x9F\x98\x80");
  Step();
  EXPECT_EQ(IO_TypedTextLength(), 2);
  EXPECT_EQ(IO_StepBank().text[0], 0xD83D);
  EXPECT_EQ(IO_StepBank().text[1], 0xDE00);
}

TEST_F(InputTest, KeyboardStringSetterDecodesUtf8AndCuts) {
  IO_SetKeyboardString("\xE6\x97\xA5\xE6\x9C\xAC!");
  EXPECT_EQ(IO_TypedTextLength(), 3);
  EXPECT_STREQ(IO_GetKeyboardString(), "\xE6\x97\xA5\xE6\x9C\xAC!");
  Text("?");
  Step();
  EXPECT_STREQ(IO_GetKeyboardString(), "\xE6\x97\xA5\xE6\x9C\xAC!?");

  IO_SetKeyboardString(std::string(2000, 'x').c_str());
  EXPECT_EQ(IO_TypedTextLength(), kIoTypedTextCapacity);
  EXPECT_EQ(std::string(IO_GetKeyboardString()), std::string(kIoTypedTextCapacity, 'x'));
}

TEST_F(InputTest, LastCharSetterSignExtendsTheLowByte) {
  for (auto [value, stored] : {std::pair{65, 65}, {200, 0xFFC8}, {0x1280, 0xFF80}, {0x141, 0x41}}) {
    IO_SetLastChar(value);
    EXPECT_EQ(IO_GetLastChar(), stored) << value;
    Step();
    EXPECT_EQ(IO_GetLastChar(), stored) << "after a step, " << value;
  }
}

TEST_F(InputTest, LosingTheFocusClearsHeldKeysWithoutAReleaseEdge) {
  Down(SDL_SCANCODE_A);
  Text("abc");
  Button(true, SDL_BUTTON_LEFT);
  Step();
  ASSERT_EQ(Edges(A), "ph-");
  Focus(false);
  Step();
  EXPECT_EQ(Edges(A), "---");
  EXPECT_EQ(MouseEdges(1), "---");
  EXPECT_EQ(IO_GetLastKey(), 0);
  EXPECT_STREQ(IO_GetKeyboardString(), "");
  EXPECT_FALSE(window::Window_IsActive());
}

TEST_F(InputTest, MouseButtonsPositionAndWheel) {
  Move(40, 30);
  Button(true, SDL_BUTTON_LEFT, 40, 30);
  Button(false, SDL_BUTTON_LEFT, 40, 30);  // a click inside one step keeps both edges
  Button(true, SDL_BUTTON_RIGHT, 41, 31);
  Step();
  EXPECT_EQ(MouseEdges(1), "p-r");
  EXPECT_EQ(MouseEdges(2), "ph-");
  EXPECT_EQ(IO_MouseX(0), 40);
  EXPECT_EQ(IO_MouseY(0), 30);
  EXPECT_EQ(IO_GetMouseButton(0), 2);
  EXPECT_EQ(IO_GetMouseLastButton(0), 2);
  Wheel(1);
  Wheel(2);
  Step();
  EXPECT_EQ(MouseEdges(2), "-h-");
  EXPECT_TRUE(IO_WheelUp(0));
  EXPECT_FALSE(IO_WheelDown(0));
  Button(false, SDL_BUTTON_RIGHT);
  Step();
  EXPECT_EQ(MouseEdges(2), "--r");
  EXPECT_FALSE(IO_WheelUp(0));
  EXPECT_EQ(IO_GetMouseButton(0), 0);
}

TEST_F(InputTest, LeftButtonDrivesPointerSlotZero) {
  Move(5, 6);
  Button(true, SDL_BUTTON_LEFT, 7, 8);
  EXPECT_EQ(IO_LivePointerSlots()[0].state, kPointerMousePressed);
  EXPECT_EQ(IO_LivePointerSlots()[0].x, 7);
  IO_CopyPointerSlots();
  EXPECT_EQ(IO_StepPointerSlots()[0].state, kPointerMousePressed);
  Move(9, 10);
  Step();  // the update refreshes slot 0's position (and the hit test consumes the state)
  EXPECT_EQ(IO_StepPointerSlots()[0].x, 9);
  EXPECT_EQ(IO_StepPointerSlots()[0].y, 10);
  Button(false, SDL_BUTTON_LEFT, 11, 12);
  EXPECT_EQ(IO_LivePointerSlots()[0].state, 0u);
  EXPECT_EQ(IO_LivePointerSlots()[0].x, 11);
}

TEST_F(InputTest, MouseCheckCoversNoneAnyAndBadButtons) {
  struct Case {
    int button;
    bool idle, leftHeld;
  } cases[] = {{0, true, false}, {-1, false, true}, {1, false, true}, {2, false, false}, {4, false, false}, {-2, false, false}};
  Step();
  for (const Case& c : cases) EXPECT_EQ(IO_MouseCheck(c.button, 0, MouseArray::Held), c.idle) << c.button;
  Button(true, SDL_BUTTON_LEFT);
  Step();
  for (const Case& c : cases) EXPECT_EQ(IO_MouseCheck(c.button, 0, MouseArray::Held), c.leftHeld) << c.button;
  EXPECT_FALSE(IO_MouseCheck(1, 10, MouseArray::Held));
  EXPECT_FALSE(IO_MouseCheck(-1, -1, MouseArray::Held));
}

TEST_F(InputTest, AccessorsRejectIndexesOutOfRange) {
  Down(SDL_SCANCODE_A);
  Button(true, SDL_BUTTON_LEFT);
  Step();
  for (int key : {-1, 256, 100000}) {
    EXPECT_FALSE(IO_KeyDown(key));
    EXPECT_FALSE(IO_KeyPressed(key));
    EXPECT_FALSE(IO_KeyReleased(key));
    IO_ClearKey(key);
  }
  EXPECT_FALSE(IO_MouseDown(1, 10));
  EXPECT_FALSE(IO_MouseDown(0, 0));
  EXPECT_FALSE(IO_MouseDown(4, 0));
  EXPECT_EQ(IO_GetMouseButton(-1), 0);
  IO_SetMouseButton(7, 0);
  IO_SetMouseButton(2, 10);
  EXPECT_EQ(IO_GetMouseButton(0), 1);
  IO_SetCurrentKey(256);
  EXPECT_EQ(IO_GetCurrentKey(), A);
  IO_ClearMouseButton(1, 0);
  IO_ClearKey(A);
  EXPECT_FALSE(IO_MouseDown(1, 0));
  EXPECT_FALSE(IO_KeyDown(A));
  Step();  // cleared in the window bank too
  EXPECT_FALSE(IO_MouseDown(1, 0));
  EXPECT_FALSE(IO_KeyDown(A));
}

}  // namespace
}  // namespace kv::testing
