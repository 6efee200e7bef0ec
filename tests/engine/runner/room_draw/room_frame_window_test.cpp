// The same frame drawn into the real window on an X server: the window's
// back buffer, read back before the frame is presented, shows the pixels
// the headless frame shows, every pixel within 2 per channel. Runs under its own Xvfb; skipped when Xvfb is
// not installed or gives no OpenGL.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/gr_image_decode.h"
#include "platform/window/main_window.h"
#include "tests/engine/runner/room_draw/room_frame_fixture.h"

extern char** environ;

namespace kv::room_frame_test {
namespace {

std::string FindProgram(const char* name) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

// Xvfb on a free display it chooses itself and reports on descriptor 3.
pid_t SpawnXvfb(const std::string& program, int displayFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, displayFd, 3);
  std::vector<std::string> argv = {program, "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp"};
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class RoomFrameWindowTest : public RoomFrameTest {
 protected:
  void SetUp() override {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    RoomFrameTest::SetUp();
    started_ = true;
    // The video subsystem may run on another driver from earlier tests.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    server_ = SpawnXvfb(xvfb, fds[1]);
    ::close(fds[1]);
    ASSERT_GT(server_, 0);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) > 0) {
      char c = 0;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not report its display";
    display_ = ":" + number;
  }
  void TearDown() override {
    if (!started_) return;
    RoomFrameTest::TearDown();
    window::DestroyMainWindow();
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      int status = 0;
      ::waitpid(server_, &status, 0);
    }
  }

  std::string display_;
  pid_t server_ = -1;
  bool started_ = false;
};

TEST_F(RoomFrameWindowTest, WindowShowsTheHeadlessFrame) {
  // The headless frame first, then the game is loaded again for the window.
  std::vector<uint32_t> headless;
  {
    ScopedEnv offscreen("SDL_VIDEODRIVER", "offscreen");
    std::string why;
    if (!Start(nullptr, &why)) GTEST_SKIP() << "no headless frame: " << why;
    headless = DrawFrame(false);
    RoomFrameTest::TearDown();
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    RoomFrameTest::SetUp();
  }
  ScopedEnv display("DISPLAY", display_);
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  window::WindowCreateParams params;
  params.width = kWindowWidth;
  params.height = kWindowHeight;
  params.caption = "room frame";
  SDL_Window* win = window::MainWindowRegistration(params);
  if (win == nullptr) GTEST_SKIP() << "no window on Xvfb: " << SDL_GetError();
  SDL_ShowWindow(win);
  std::string why;
  if (!Start(win, &why)) {
    if (why == "no OpenGL device") GTEST_SKIP() << "no OpenGL on Xvfb";
    FAIL() << why;
  }
  // Two frames: the first presents, the second is read back the same way.
  DrawFrame(true);
  const std::vector<uint32_t> px = DrawFrame(true);
  ASSERT_EQ(px.size(), static_cast<size_t>(kWindowWidth) * kWindowHeight);
  EXPECT_TRUE(GR_WritePngFile("room_frame_window.png", px.data(), kWindowWidth, kWindowHeight, 1));
  ExpectFrame(px, 2);
  // Every pixel, not only the chosen ones, within 2 per channel.
  ASSERT_EQ(headless.size(), px.size());
  int differing = 0;
  for (size_t i = 0; i < px.size(); ++i) {
    for (int s = 0; s < 24; s += 8) {
      const int d = static_cast<int>((px[i] >> s) & 255) - static_cast<int>((headless[i] >> s) & 255);
      if (d > 2 || d < -2) {
        ++differing;
        break;
      }
    }
  }
  EXPECT_EQ(differing, 0) << "pixels of the window frame that differ from the headless frame";
}

}  // namespace
}  // namespace kv::room_frame_test
