// Test helpers for runs on a private X server: finding programs on PATH,
// an environment variable set for a scope, and an Xvfb that picks a free
// display itself and reports it on a pipe. Header-only, for the test
// binaries that open real windows.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace kv::testing_support {

// The full path of an executable found on PATH, or "".
inline std::string FindProgram(const char* name) {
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

// Spawns a program with stdout and stderr sent to /dev/null (stderr to
// `errorFile` when one is named) and, when `displayFd` is set, that pipe end
// as file descriptor 3. -1 on failure.
inline pid_t SpawnQuiet(const std::vector<std::string>& argv, int displayFd = -1, const std::string& errorFile = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.empty() ? "/dev/null" : errorFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (displayFd >= 0) posix_spawn_file_actions_adddup2(&actions, displayFd, 3);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Ends a spawned program and reaps it.
inline void StopProgram(pid_t pid) {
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

// An Xvfb server on a display of its own choosing.
class XvfbServer {
 public:
  XvfbServer() = default;
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  ~XvfbServer() { Stop(); }

  // Starts `program` with one screen of `screen` ("WxHxD"); true with the
  // display name (":N") once the server has reported it.
  bool Start(const std::string& program, const std::string& screen, std::string* display) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    // No key repeats: a test's key whose release the server never sees (its
    // window went away on the press) must not come back as repeats. No reset
    // when the last client goes: a client connecting right after would fail.
    pid_ = SpawnQuiet({program, "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-ardelay", "600000",
                       "-noreset"},
                      fds[1]);
    ::close(fds[1]);
    std::string number;
    if (pid_ > 0) {
      pollfd p{fds[0], POLLIN, 0};
      while (::poll(&p, 1, 10000) > 0) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
      }
    }
    ::close(fds[0]);
    if (number.empty()) return false;
    *display = ":" + number;
    return true;
  }
  void Stop() {
    StopProgram(pid_);
    pid_ = -1;
  }
  bool Running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// xdotool steps that type a text and let more steps follow in the same run
// ("type" alone would take every later argument as text).
inline std::vector<std::string> TypeSteps(const std::string& text) {
  return {"type", "--delay", "20", "--args", "1", text};
}

// Steps written in parts: Steps({{"key", "End"}, TypeSteps("abc"), {"key", "Return"}}).
inline std::vector<std::string> Steps(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const std::vector<std::string>& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// One xdotool run: once a window with this title is visible it is focused,
// and after a pause the steps run. When the run was not finished with
// Finish() within `seconds`, `onTimeout` is called (from a watchdog thread),
// so that a test waiting on the window can give up.
class XdotoolRun {
 public:
  XdotoolRun() = default;
  XdotoolRun(const XdotoolRun&) = delete;
  XdotoolRun& operator=(const XdotoolRun&) = delete;
  ~XdotoolRun() { Finish(); }

  bool Start(const std::string& xdotool, const std::string& title, const std::vector<std::string>& steps,
             std::function<void()> onTimeout = nullptr, int seconds = 30) {
    Finish();
    errorFile_ = "/tmp/kv_xdotool_" + std::to_string(::getpid()) + ".err";
    // A shell looks for the window again and again (a search ends with an X
    // error when some window goes away while it looks), then runs the keys.
    // The pause after focusing lets the toolkit take the focus change (SDL
    // applies one only after a short delay), as a user's first key would;
    // the one at the end lets the last key be taken.
    const char* script =
        "xdotool=$1; title=$2; shift 2\n"
        "until window=$($xdotool search --onlyvisible --name \"$title\" 2>/dev/null | head -n 1) && "
        "[ -n \"$window\" ]; do sleep 0.1; done\n"
        "exec $xdotool windowfocus --sync \"$window\" sleep 0.4 \"$@\" sleep 0.3\n";
    std::vector<std::string> argv = {"/bin/sh", "-c", script, "sh", xdotool, title};
    argv.insert(argv.end(), steps.begin(), steps.end());
    keys_ = SpawnQuiet(argv, -1, errorFile_);
    if (keys_ <= 0) return false;
    running_ = true;
    worker_ = std::thread([this, onTimeout = std::move(onTimeout), seconds] {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
      while (running_ && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (!running_) return;
      timedOut_ = true;
      if (onTimeout) onTimeout();
    });
    return true;
  }
  // What the key run wrote on its error output.
  std::string Errors() const {
    std::string text;
    if (FILE* f = std::fopen(errorFile_.c_str(), "r")) {
      char buffer[256];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
      std::fclose(f);
    }
    return text;
  }
  // Stops the run's thread and waits a little for xdotool to end (then ends it).
  void Finish() {
    running_ = false;
    if (worker_.joinable()) worker_.join();
    if (keys_ > 0) {
      int status = 0;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (::waitpid(keys_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
          StopProgram(keys_);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    keys_ = -1;
    if (timedOut_) std::fprintf(stderr, "xdotool timed out; it said: %s\n", Errors().c_str());
    if (!errorFile_.empty()) std::remove(errorFile_.c_str());
    timedOut_ = false;
  }

 private:
  pid_t keys_ = -1;
  std::string errorFile_;
  std::thread worker_;
  std::atomic<bool> running_{false};
  std::atomic<bool> timedOut_{false};
};

}  // namespace kv::testing_support
