// The window services with no window (headless): what the requests record,
// the cursor table, the visible-rectangle arithmetic and the priority plan.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/window/main_window.h"
#include "platform/window/process_priority.h"
#include "platform/window/window_services.h"
#include "platform/window/window_state.h"

namespace kv::window {
namespace {

// The device-side values, linked as the runner links the device's own.
struct FakeDevice {
  bool fullScreen = false;
  int savedWidth = -1, savedHeight = -1;
  int pendingWidth = -1, pendingHeight = -1;
  int backBufferWidth = 640, backBufferHeight = 480;
  bool keepPosition = false;
  uint32_t colour = 0;
  int countdown = 0;
};

class WindowServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Window_ResetState();
    WindowServices_Reset();
    WindowDeviceLink link;
    link.fullScreen = &dev_.fullScreen;
    link.savedWidth = &dev_.savedWidth;
    link.savedHeight = &dev_.savedHeight;
    link.pendingWidth = &dev_.pendingWidth;
    link.pendingHeight = &dev_.pendingHeight;
    link.backBufferWidth = &dev_.backBufferWidth;
    link.backBufferHeight = &dev_.backBufferHeight;
    link.keepPosition = &dev_.keepPosition;
    link.colour = &dev_.colour;
    Window_LinkDevice(link);
    Window_BindChangeCountdown(&dev_.countdown);
  }
  void TearDown() override {
    Window_LinkDevice({});
    Window_BindChangeCountdown(nullptr);
    Window_SetRunStateReader(nullptr);
    WindowServices_Reset();
    Window_ResetState();
  }
  FakeDevice dev_;
};

TEST_F(WindowServicesTest, FullScreenTwiceRemembersTheWindowedSizeOnce) {
  dev_.backBufferWidth = 800;
  dev_.backBufferHeight = 600;
  Window_SetFullscreen(true);
  EXPECT_TRUE(dev_.fullScreen);
  EXPECT_TRUE(Window_GetFullscreen());
  EXPECT_FALSE(Window_WindowedFlag());
  EXPECT_EQ(dev_.countdown, 1);
  EXPECT_EQ(dev_.savedWidth, 800);
  EXPECT_EQ(dev_.savedHeight, 600);

  // The device is now desktop-sized; asking again changes nothing.
  dev_.backBufferWidth = 1024;
  dev_.backBufferHeight = 768;
  dev_.countdown = 0;
  Window_SetFullscreen(true);
  EXPECT_EQ(dev_.savedWidth, 800);
  EXPECT_EQ(dev_.savedHeight, 600);
  EXPECT_EQ(dev_.countdown, 0);

  // Leaving keeps the saved size for the device to restore.
  Window_SetFullscreen(false);
  EXPECT_FALSE(dev_.fullScreen);
  EXPECT_TRUE(Window_WindowedFlag());
  EXPECT_EQ(dev_.countdown, 1);
  EXPECT_EQ(dev_.savedWidth, 800);
}

TEST_F(WindowServicesTest, SetSizeRecordsAndCountsDown) {
  // No window: the client size is the back buffer's (640 x 480).
  ASSERT_EQ(Window_GetClientWidth(), 640);
  ASSERT_EQ(Window_GetClientHeight(), 480);
  struct Case {
    const char* what;
    int w, h;
    bool fullScreen;
    int countdownBefore;
    int pendingW, countdownAfter;
  } cases[] = {
      {"zero width", 0, 480, false, 0, -1, 0},
      {"negative height", 640, -1, false, 0, -1, 0},
      {"current size: stored only", 640, 480, false, 0, 640, 0},
      {"new size", 800, 600, false, 0, 800, 10},
      {"new size restarts a running count", 800, 600, false, 4, 800, 10},
      {"a full-screen switch next frame is kept", 800, 600, false, 1, 800, 1},
      {"a longer count is kept", 800, 600, false, 12, 800, 12},
      {"full screen: stored only", 800, 600, true, 0, 800, 0},
  };
  for (const Case& c : cases) {
    dev_.pendingWidth = dev_.pendingHeight = -1;
    dev_.fullScreen = c.fullScreen;
    dev_.countdown = c.countdownBefore;
    Window_SetSize(c.w, c.h);
    EXPECT_EQ(dev_.pendingWidth, c.pendingW) << c.what;
    if (c.pendingW > 0) {
      EXPECT_EQ(dev_.pendingHeight, c.h) << c.what;
    }
    EXPECT_EQ(dev_.countdown, c.countdownAfter) << c.what;
    EXPECT_FALSE(dev_.keepPosition) << c.what;
  }
}

TEST_F(WindowServicesTest, RectangleAlsoKeepsThePlacement) {
  Window_SetRectangle(10, 20, 320, 200);
  EXPECT_EQ(dev_.pendingWidth, 320);
  EXPECT_EQ(dev_.pendingHeight, 200);
  EXPECT_EQ(dev_.countdown, 10);
  EXPECT_TRUE(dev_.keepPosition);
}

TEST_F(WindowServicesTest, ColourIsStoredOpaqueAndReadWithoutAlpha) {
  Window_SetColour(0x12345678u);
  EXPECT_EQ(dev_.colour, 0xFF345678u);
  EXPECT_EQ(Window_GetColour(), 0x345678u);
}

TEST_F(WindowServicesTest, SizeLimitsAreStored) {
  Window_SetMinWidth(100);
  Window_SetMaxHeight(900);
  EXPECT_EQ(Window_GetSizeLimits().minWidth, 100);
  EXPECT_EQ(Window_GetSizeLimits().maxHeight, 900);
  EXPECT_EQ(Window_GetSizeLimits().maxWidth, 0);
}

int g_runState = 0;

TEST_F(WindowServicesTest, CaptionChangesOnlyWhileRunning) {
  Window_SetRunStateReader([] { return g_runState; });
  g_runState = 2;
  EXPECT_TRUE(Window_SetCaption("first", false));
  EXPECT_EQ(Window_GetCaption(), "first");
  for (int state : {0, 1, 4}) {
    g_runState = state;
    EXPECT_FALSE(Window_SetCaption("ignored", false)) << state;
    EXPECT_EQ(Window_GetCaption(), "first") << state;
  }
  EXPECT_TRUE(Window_SetCaption("forced", true));
  EXPECT_EQ(Window_GetCaption(), "forced");
  g_runState = 3;
  EXPECT_TRUE(Window_SetCaption(nullptr, false));
  EXPECT_EQ(Window_GetCaption(), "");
}

TEST(WindowCursorTest, ConstantsMapToTheSystemCursorTable) {
  const int expected[23] = {0, 1, 0, 2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11, 11, 11, 11, 11, 11, 12, 13, 10, 14};
  for (int v = 0; v <= 22; ++v) EXPECT_EQ(Window_CursorSlot(-v), expected[v]) << -v;
  EXPECT_EQ(Window_CursorSlot(1), -1);
  EXPECT_EQ(Window_CursorSlot(5), -1);
  EXPECT_EQ(Window_CursorSlot(-23), -1);
}

TEST_F(WindowServicesTest, CursorOutsideTheTableIsOnlyStored) {
  detail::State().cursorShown = true;
  Window_SetCursor(-1);
  EXPECT_EQ(Window_GetCursor(), -1);
  EXPECT_EQ(Window_ShownCursorSlot(), 1);  // hidden
  Window_SetCursor(5);
  EXPECT_EQ(Window_GetCursor(), 5);
  EXPECT_EQ(Window_ShownCursorSlot(), 1);
  Window_SetCursor(-21);
  EXPECT_EQ(Window_ShownCursorSlot(), 10);

  // While the runner hides the system cursor, constants are only stored.
  detail::State().cursorShown = false;
  Window_SetCursor(-3);
  EXPECT_EQ(Window_GetCursor(), -3);
  EXPECT_EQ(Window_ShownCursorSlot(), 10);
  detail::State().cursorShown = true;
}

TEST(VisibleRectsTest, ClipsToEachMonitorsWorkArea) {
  const std::vector<MonitorArea> monitors = {{0, 0, 1920, 1040}, {1920, 0, 3200, 1024}};
  const std::vector<double> straddle = Window_VisibleRectsOn(monitors, 1800, -50, 2000, 100);
  const std::vector<double> want = {1800, 0, 1920, 100, 0, 0, 1920, 1040, 1920, 0, 2000, 100, 1920, 0, 3200, 1024};
  EXPECT_EQ(straddle, want);

  // Left of both: zeros for both clipped parts, the work areas still given.
  const std::vector<double> left = Window_VisibleRectsOn(monitors, -500, 10, -100, 20);
  ASSERT_EQ(left.size(), 16u);
  for (int i : {0, 1, 2, 3, 8, 9, 10, 11}) EXPECT_EQ(left[static_cast<size_t>(i)], 0.0) << i;
  EXPECT_EQ(left[14], 3200.0);

  // Touching edges do not overlap.
  const std::vector<double> edge = Window_VisibleRectsOn({{0, 0, 100, 100}}, 100, 0, 200, 50);
  EXPECT_EQ(edge, (std::vector<double>{0, 0, 0, 0, 0, 0, 100, 100}));
  EXPECT_TRUE(Window_VisibleRectsOn({}, 0, 0, 1, 1).empty());
}

TEST(VisibleRectsTest, HeadlessListsTheDisplayDesktops) {
  const std::vector<MonitorArea> monitors = Window_Monitors();
  ASSERT_FALSE(monitors.empty());
  EXPECT_GT(monitors[0].right, monitors[0].left);
  EXPECT_EQ(Window_GetVisibleRects(0, 0, 10, 10).size(), monitors.size() * 8);
}

TEST(ProcessPriorityTest, LevelsPickClassAndThreadPriority) {
  struct Case {
    int level, process, thread;
  } cases[] = {{1, 0, -2}, {2, -10, -14}, {3, -20, -20}, {-1, 0, 2}, {-2, 0, 4}, {-3, 19, 19}, {0, 0, 0}, {7, 0, 0}};
  for (const Case& c : cases) {
    const PriorityPlan p = Priority_PlanFor(c.level);
    EXPECT_EQ(p.processNice, c.process) << c.level;
    EXPECT_EQ(p.threadNice, c.thread) << c.level;
  }
}

TEST(ProcessPriorityTest, IdleLevelLowersTheCallingThread) {
  // In a child process: lowering cannot be undone without privileges.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Priority_Apply(-3);
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
        std::exit(nice == 19 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kv::window
