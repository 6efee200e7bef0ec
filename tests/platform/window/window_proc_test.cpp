// The window procedure and the pump, with events made the way SDL makes them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/window/main_window.h"
#include "platform/window/text_units.h"
#include "platform/window/virtual_keys.h"
#include "recording_sink.h"

namespace kv::window::testing {
namespace {

using Calls = std::vector<std::string>;

class WindowProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Window_ResetState();
    SetWindowEventSink(&sink_);
  }
  void TearDown() override {
    SetWindowEventSink(nullptr);
    Window_ResetState();
  }
  static void Key(bool down, SDL_Scancode sc, Uint16 mod = KMOD_NUM, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    RunnerWindowProc(e);
  }
  static void Button(bool down, Uint8 button, int x = 0, int y = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    RunnerWindowProc(e);
  }
  static void WindowEvent(Uint8 event, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = a;
    e.window.data2 = b;
    RunnerWindowProc(e);
  }
  RecordingSink sink_;
};

TEST_F(WindowProcTest, KeysBecomeVirtualKeysWithTheModifierPairs) {
  Key(true, SDL_SCANCODE_A);
  Key(true, SDL_SCANCODE_A, KMOD_NUM, true);
  Key(false, SDL_SCANCODE_A);
  Key(true, SDL_SCANCODE_RALT, KMOD_RALT | KMOD_NUM);
  Key(false, SDL_SCANCODE_RALT, KMOD_NUM);
  Key(true, SDL_SCANCODE_LCTRL, KMOD_LCTRL | KMOD_NUM);
  Key(true, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT | KMOD_LCTRL | KMOD_NUM);
  Key(true, SDL_SCANCODE_UNKNOWN);
  EXPECT_EQ(sink_.Take(), (Calls{"down 65", "down 65 repeat", "up 65", "down 18 mods 2", "down 165 mods 2", "up 18",
                                 "up 165", "down 17 mods 4", "down 162 mods 4", "down 16 mods 5"}));
}

TEST_F(WindowProcTest, KeysThatTypeCharactersTextInputDoesNotDeliver) {
  Key(true, SDL_SCANCODE_BACKSPACE);
  Key(true, SDL_SCANCODE_BACKSPACE, KMOD_NUM, true);  // repeats type again
  Key(true, SDL_SCANCODE_KP_ENTER);
  Key(true, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_NUM);
  Key(true, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_RALT | KMOD_NUM);  // AltGr: the text event types it
  EXPECT_EQ(sink_.Take(), (Calls{"down 8", "char 8", "down 8 repeat", "char 8", "down 13", "char 13",
                                 "down 67 mods 4", "char 3", "down 67 mods 6"}));
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, "a\xC3\xA9\xF0\x9F\x98\x80", sizeof e.text.text);
  RunnerWindowProc(e);
  EXPECT_EQ(sink_.Take(), (Calls{"char 97", "char 233", "char 55357", "char 56832"}));
}

TEST_F(WindowProcTest, AltF4AndAltEnter) {
  sink_.takeAltF4 = true;  // a game started by another game ends instead
  Key(true, SDL_SCANCODE_F4, KMOD_LALT | KMOD_NUM);
  EXPECT_FALSE(Window_QuitReceived());
  Key(true, SDL_SCANCODE_RETURN, KMOD_LALT | KMOD_NUM);
  EXPECT_EQ(sink_.Take(), (Calls{"alt-f4", "down 115 mods 2", "alt-enter", "down 13 mods 2", "char 13"}));
  sink_.takeAltF4 = false;
  Key(true, SDL_SCANCODE_F4, KMOD_LALT | KMOD_NUM);
  EXPECT_TRUE(Window_QuitReceived());
  EXPECT_EQ(sink_.Take(), (Calls{"alt-f4", "quit", "down 115 mods 2"}));
}

TEST_F(WindowProcTest, MouseCaptureFollowsTheButtonsHeld) {
  Button(true, SDL_BUTTON_LEFT, 3, 4);
  Button(true, SDL_BUTTON_RIGHT, 5, 6);
  EXPECT_EQ(Window_CaptureCount(), 2);
  Button(false, SDL_BUTTON_LEFT);
  EXPECT_EQ(Window_CaptureCount(), 1);
  Button(false, SDL_BUTTON_RIGHT);
  Button(true, SDL_BUTTON_X1);  // not a runner button
  EXPECT_EQ(Window_CaptureCount(), 0);
  EXPECT_EQ(Window_CaptureStats().captures, 1);
  EXPECT_EQ(Window_CaptureStats().releases, 1);
  EXPECT_EQ(sink_.Take(), (Calls{"press 1 at 3,4", "press 2 at 5,6", "release 1 at 0,0", "release 2 at 0,0"}));
}

TEST_F(WindowProcTest, SizeChangesStartACountdownButNotTheCreationEcho) {
  Window_ResetState();
  WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, Window_CreatedSize().width, Window_CreatedSize().height);
  EXPECT_FALSE(Window_ResizeRequest().resized);
  WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);
  EXPECT_TRUE(Window_ResizeRequest().resized);
  EXPECT_EQ(Window_ResizeRequest().width, 800);
  EXPECT_EQ(Window_ChangeCountdown(), kResizeCountdownFrames);
  WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 600);
  EXPECT_EQ(Window_ResizeRequest().width, -1);
  EXPECT_EQ(Window_ResizeRequest().height, -1);

  // A first change that is a real change is kept.
  Window_ResetState();
  WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 321, 123);
  EXPECT_EQ(Window_ResizeRequest().width, 321);
}

TEST_F(WindowProcTest, FocusWheelDevicesAndQuitThroughThePump) {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  push(e);
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -2;
  push(e);
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 70000;  // client positions are 16-bit, as the system reports them
  e.motion.y = 12;
  push(e);
  e = {};
  e.type = SDL_JOYDEVICEADDED;
  push(e);
  e = {};
  e.type = SDL_QUIT;
  push(e);
  e = {};
  e.type = SDL_KEYDOWN;  // after the quit: left in the queue
  e.key.keysym.scancode = SDL_SCANCODE_B;
  push(e);
  EXPECT_FALSE(Window_ProcessMessages());
  EXPECT_TRUE(Window_IsActive());
  EXPECT_EQ(sink_.Take(), (Calls{"active", "wheel down", "move 4464,12", "devices", "quit"}));
  EXPECT_FALSE(Window_ProcessMessages());  // the quit note stays
  EXPECT_EQ(sink_.Take(), (Calls{"down 66"}));
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(VirtualKeysTest, ScancodeTableAndItsReverse) {
  struct Case {
    SDL_Scancode sc;
    bool numLock;
    int vk;
  } cases[] = {{SDL_SCANCODE_A, true, 65},        {SDL_SCANCODE_0, true, 48},       {SDL_SCANCODE_F12, true, 123},
               {SDL_SCANCODE_LSHIFT, true, 160},  {SDL_SCANCODE_RALT, true, 165},   {SDL_SCANCODE_KP_7, true, 103},
               {SDL_SCANCODE_KP_7, false, 36},    {SDL_SCANCODE_KP_5, false, 12},   {SDL_SCANCODE_SEMICOLON, true, 186},
               {SDL_SCANCODE_ESCAPE, false, 27},  {SDL_SCANCODE_UNKNOWN, true, 0},  {SDL_SCANCODE_KP_ENTER, true, 13}};
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromScancode(c.sc, c.numLock), c.vk) << SDL_GetScancodeName(c.sc);
  EXPECT_EQ(VirtualKeyFromScancode(-1, true), 0);
  EXPECT_EQ(VirtualKeyFromScancode(SDL_NUM_SCANCODES, true), 0);

  // Every code the table gives leads back to a scancode of that code.
  for (int sc = 1; sc < SDL_NUM_SCANCODES; ++sc) {
    const int vk = VirtualKeyFromScancode(sc, true);
    if (vk == 0) continue;
    int back[2];
    const int n = ScancodesFromVirtualKey(vk, back);
    ASSERT_GE(n, 1) << vk;
    EXPECT_EQ(VirtualKeyFromScancode(back[0], true), vk);
  }
  int both[2];
  ASSERT_EQ(ScancodesFromVirtualKey(16, both), 2);
  EXPECT_EQ(both[1], SDL_SCANCODE_RSHIFT);
  EXPECT_EQ(ScancodesFromVirtualKey(300, both), 0);
  EXPECT_EQ(ScancodesFromVirtualKey(7, both), 0);
}

TEST(TextUnitsTest, Utf8ToUtf16) {
  uint16_t out[8];
  EXPECT_EQ(Utf8ToUtf16Units("\xE2\x82\xAC" "b", out, 8), 2);
  EXPECT_EQ(out[0], 0x20AC);
  EXPECT_EQ(Utf8ToUtf16Units("\xFF" "a\xC3", out, 8), 3);  // bad lead, cut sequence
  EXPECT_EQ(out[0], 0xFFFD);
  EXPECT_EQ(out[1], 'a');
  EXPECT_EQ(out[2], 0xFFFD);
  EXPECT_EQ(Utf8ToUtf16Units("\xF0\x9F\x98\x80", out, 1), 0);  // a pair does not fit
  EXPECT_EQ(Utf8ToUtf16Units("abc", out, 2), 2);
  EXPECT_EQ(Utf8ToUtf16Units(nullptr, out, 2), 0);
}

}  // namespace
}  // namespace kv::window::testing
