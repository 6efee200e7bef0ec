// A key typed into the real window on an X server reaches the game in the
// next step. Runs under its own Xvfb; skipped when Xvfb or xdotool is not
// installed.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/builtin_function.h"
#include "engine/base/input/input_builtins.h"
#include "input_fixture.h"
#include "tests/support/xvfb_server.h"
#include "tests/support/builtin_call.h"

namespace kv::testing {
namespace {

using testing_support::FindProgram;
using testing_support::ScopedEnv;
using testing_support::XvfbServer;

class XvfbWindowTest : public InputTest {
 protected:
  void SetUp() override {
    xvfb_ = FindProgram("Xvfb");
    xdotool_ = FindProgram("xdotool");
    if (xvfb_.empty() || xdotool_.empty()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "the video subsystem is already running";
    InputTest::SetUp();
    started_ = true;
    IO_ResetServices();  // the real direct key state and pump
    InitInputFunctions(false);

    ASSERT_TRUE(server_.Start(xvfb_, "800x600x24", &display_)) << "Xvfb did not report its display";
  }
  void TearDown() override {
    if (!started_) return;
    window::DestroyMainWindow();
    server_.Stop();
    InputTest::TearDown();
  }

  std::string xvfb_, xdotool_, display_;
  XvfbServer server_;
  bool started_ = false;
};

double PressedA() {
  const RValue result = test_support::CallBuiltin("keyboard_check_pressed", {'A'});
  return result.real;
}

TEST_F(XvfbWindowTest, KeyTypedIntoTheWindowIsPressedInTheNextStep) {
  ScopedEnv display("DISPLAY", display_);
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  const std::string title = "kv-input-" + std::to_string(::getpid());
  window::WindowCreateParams params;
  params.width = 320;
  params.height = 240;
  params.caption = title.c_str();
  params.openGL = false;
  ASSERT_NE(window::MainWindowRegistration(params), nullptr) << SDL_GetError();
  window::Window_Show();
  window::Window_ProcessMessages();
  Step();
  ASSERT_EQ(PressedA(), 0);

  const pid_t tool = testing_support::SpawnQuiet({xdotool_, "search", "--sync", "--name", title, "windowfocus", "--sync", "%1", "key", "a"});
  ASSERT_GT(tool, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool toolDone = false;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline && IO_WindowLastKey() != 'A') {
    window::Window_ProcessMessages();
    if (!toolDone && ::waitpid(tool, &status, WNOHANG) == tool) toolDone = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!toolDone) {
    ::kill(tool, SIGTERM);
    ::waitpid(tool, &status, 0);
  }
  Step();
  EXPECT_EQ(PressedA(), 1);
  Step();
  EXPECT_EQ(PressedA(), 0);
}

}  // namespace
}  // namespace kv::testing
