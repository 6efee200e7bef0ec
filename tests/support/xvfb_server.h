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

#include <cstdlib>
#include <optional>
#include <string>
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

// Spawns a program with stdout and stderr sent to /dev/null and, when
// `displayFd` is set, that pipe end as file descriptor 3. -1 on failure.
inline pid_t SpawnQuiet(const std::vector<std::string>& argv, int displayFd = -1) {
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
    pid_ = SpawnQuiet({program, "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"}, fds[1]);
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

}  // namespace kv::testing_support
