// Creating the window on the offscreen video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/gfx/gl_context.h"
#include "platform/os/message_box.h"
#include "platform/window/main_window.h"

namespace kv::window {
namespace {

TEST(WindowSizeTest, HeaderSizeShrinksToTheScreen) {
  struct Case {
    int w, h;
    uint32_t flags;
    int sw, sh, allowance;
    int ew, eh;
  } cases[] = {
      {2048, 1536, kHeaderKeepAspect, 1024, 768, 30, 984, 738},
      {2048, 1536, 0, 1024, 768, 30, 1024, 738},
      {2048, 1536, kHeaderKeepAspect | kHeaderBorderless, 1024, 768, 30, 1024, 768},
      {640, 480, kHeaderKeepAspect, 1024, 768, 30, 640, 480},
      {1000, 1060, kHeaderKeepAspect, 1920, 1080, 30, 990, 1050},  // 990.56 cut
      {1001, 999, kHeaderKeepAspect, 1000, 2000, 30, 1000, 998},
  };
  for (const Case& c : cases) {
    const WindowSize s = FitWindowToScreen(c.w, c.h, c.flags, c.sw, c.sh, c.allowance);
    EXPECT_EQ(s.width, c.ew) << c.w << "x" << c.h << " flags " << c.flags;
    EXPECT_EQ(s.height, c.eh) << c.w << "x" << c.h << " flags " << c.flags;
  }
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Window_ResetState();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w != 1024 || mode.h != 768)
      GTEST_SKIP() << "needs the offscreen driver's 1024 x 768 display";
  }
  void TearDown() override {
    DestroyMainWindow();
    Window_ResetState();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

TEST_F(MainWindowTest, LargeHeaderOnA1024By768Screen) {
  static std::vector<std::string> log;
  log.clear();
  WindowCreateParams p;
  p.width = 2048;
  p.height = 1536;
  p.headerFlags = kHeaderKeepAspect | kHeaderResizable;
  p.caption = "Korvane";
  p.openGL = false;
  p.startupLog = [](const char* text) { log.emplace_back(text); };
  SDL_Window* w = MainWindowRegistration(p);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(MainWindowHandle(), w);
  int cw = 0, ch = 0;
  SDL_GetWindowSize(w, &cw, &ch);
  EXPECT_EQ(cw, 984);
  EXPECT_EQ(ch, 738);
  EXPECT_EQ(Window_CreatedSize().width, 984);
  EXPECT_STREQ(SDL_GetWindowTitle(w), "Korvane");
  EXPECT_TRUE((SDL_GetWindowFlags(w) & SDL_WINDOW_RESIZABLE) != 0);
  EXPECT_FALSE(Window_IsShown());  // the graphics code shows it
  EXPECT_TRUE(MainWindowExists());
  EXPECT_EQ(Window_CursorKind(), -1);  // the header does not show the cursor
  EXPECT_EQ(log, (std::vector<std::string>{"AdjustWindowRectEx\n", "RegisterClassEx\n", "CreateWindowEx\n"}));
  Window_Show();
  EXPECT_TRUE(Window_IsShown());
  DestroyMainWindow();
  EXPECT_EQ(MainWindowHandle(), nullptr);
  EXPECT_FALSE(MainWindowExists());
}

// Without an icon image the two icon lines go to the debug log, before the
// class is registered; with one nothing is said.
TEST_F(MainWindowTest, AMissingIconIsLogged) {
  static std::vector<std::string> log;
  WindowCreateParams p;
  p.openGL = false;
  p.startupLog = [](const char* text) { log.emplace_back(text); };
  p.debugLog = [](const char* text) { log.emplace_back(std::string("debug: ") + text); };
  log.clear();
  ASSERT_NE(MainWindowRegistration(p), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"AdjustWindowRectEx\n", "debug: Unable to load icon\n",
                                           "debug: Unable to load small icon\n", "RegisterClassEx\n",
                                           "CreateWindowEx\n"}));
  DestroyMainWindow();
  const std::vector<uint32_t> icon(16 * 16, 0xFF2040A0u);
  p.iconPixels = icon.data();
  p.iconWidth = p.iconHeight = 16;
  log.clear();
  ASSERT_NE(MainWindowRegistration(p), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"AdjustWindowRectEx\n", "RegisterClassEx\n", "CreateWindowEx\n"}));
}

TEST_F(MainWindowTest, FullScreenStartKeepsTheHeaderSizeToRestore) {
  WindowCreateParams p;
  p.width = 2048;
  p.height = 1536;
  p.headerFlags = kHeaderFullScreen | kHeaderShowCursor;
  p.openGL = false;
  SDL_Window* w = MainWindowRegistration(p);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE((SDL_GetWindowFlags(w) & SDL_WINDOW_BORDERLESS) != 0);
  EXPECT_EQ(Window_RestoreSize().width, 2048);
  EXPECT_EQ(Window_CreatedSize().width, 1024);
  EXPECT_EQ(Window_CursorKind(), 0);
  Window_SetCursorKind(-1);
  EXPECT_FALSE(Window_CursorShown());
  Window_SetCursorKind(99);  // out of the table: the arrow
  EXPECT_TRUE(Window_CursorShown());
}

TEST_F(MainWindowTest, SizeLimitsHoldWhileTheWindowIsResized) {
  WindowCreateParams p;
  p.headerFlags = kHeaderResizable;
  p.openGL = false;
  SDL_Window* w = MainWindowRegistration(p);
  ASSERT_NE(w, nullptr);
  Window_SetSizeLimits({200, 800, 0, 0});
  int cw = 0, ch = 0;
  SDL_SetWindowSize(w, 1000, 700);
  SDL_GetWindowSize(w, &cw, &ch);
  EXPECT_EQ(cw, 800);
  EXPECT_EQ(ch, 700);
  SDL_SetWindowSize(w, 50, 50);
  SDL_GetWindowSize(w, &cw, &ch);
  EXPECT_EQ(cw, 200);
  Window_SetSizeLimits({});
  SDL_SetWindowSize(w, 1000, 700);
  SDL_GetWindowSize(w, &cw, &ch);
  EXPECT_EQ(cw, 1000);
}

TEST_F(MainWindowTest, TheGraphicsDeviceMakesItsContextOnTheWindow) {
  WindowCreateParams p;
  p.width = 320;
  p.height = 200;
  SDL_Window* w = MainWindowRegistration(p);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE((SDL_GetWindowFlags(w) & SDL_WINDOW_OPENGL) != 0);
  std::string error;
  auto context = gfx::GlContext::Create(MainWindowHandle(), &error);
  if (!context) GTEST_SKIP() << "no OpenGL here: " << error;
  EXPECT_TRUE(context->HasWindow());
  int dw = 0, dh = 0;
  context->DrawableSize(&dw, &dh);
  EXPECT_EQ(dw, 320);
  EXPECT_EQ(dh, 200);
  context.reset();
}

}  // namespace
}  // namespace kv::window
