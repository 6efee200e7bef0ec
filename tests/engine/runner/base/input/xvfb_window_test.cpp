// A key typed into the real window on an X server reaches the game in the
// next step. Runs under its own Xvfb; skipped when Xvfb or xdotool is not
// installed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/runner/base/input/input_builtins.h"
#include "input_fixture.h"

extern char** environ;

namespace kv::testing {
namespace {

std::string FindProgram(const char* name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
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

// Spawns a program with stdout and stderr sent to /dev/null and, when
// `displayFd` is set, that pipe end as file descriptor 3.
pid_t Spawn(const std::vector<std::string>& argv, int displayFd = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (displayFd >= 0) posix_spawn_file_actions_adddup2(&actions, displayFd, 3);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// Sets an environment variable for the scope and restores it.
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
    Builtin_FreeTable();
    InitInputFunctions(false);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    server_ = Spawn({xvfb_, "-displayfd", "3", "-screen", "0", "800x600x24", "-nolisten", "tcp"}, fds[1]);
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
    window::DestroyMainWindow();
    Builtin_FreeTable();
    Stop(server_);
    InputTest::TearDown();
  }

  std::string xvfb_, xdotool_, display_;
  pid_t server_ = -1;
  bool started_ = false;
};

double PressedA() {
  RValue key;
  MakeReal(&key, 'A');
  RValue* args[] = {&key, nullptr};
  RValue result;
  MakeUndefined(&result);
  CallBuiltinByIndex(nullptr, nullptr, &result, 1, Builtin_FindIndex("keyboard_check_pressed"), args);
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

  const pid_t tool = Spawn({xdotool_, "search", "--sync", "--name", title, "windowfocus", "--sync", "%1", "key", "a"});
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
