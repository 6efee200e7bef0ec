// Starts http_server.py (beside this file) as a child process listening on
// 127.0.0.1 with a port the system picks, and stops it again. The server
// also stops by itself when our end of its standard input closes.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/net/http_transfer.h"
#include "tests/engine/services/async_test_support.h"

extern char** environ;

namespace kv::test {

class HttpTestServer {
 public:
  ~HttpTestServer() { Stop(); }

  // False when python3 or the script cannot be started (tests then skip).
  bool Start() {
    const std::string script = ScriptPath();
    int out[2];
    int in[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return false;
    if (::pipe2(in, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()), nullptr};
    const int rc = ::posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(in[0]);
    stdin_ = in[1];
    if (rc != 0) {
      pid_ = -1;
      ::close(out[0]);
      return false;
    }
    // The first line is the port; wait at most 10 s for it.
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && ::poll(&p, 1, 10000) > 0) {
      char buf[64];
      const ssize_t n = ::read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);
    port_ = std::atoi(line.c_str());
    return port_ > 0;
  }

  void Stop() {
    if (stdin_ >= 0) ::close(stdin_);
    stdin_ = -1;
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
  }

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  // From the source folder CTest names: __FILE__ is relative to the build
  // folder when the compiler cache rewrites paths, and the server was then
  // never found (every HTTP test skipped).
  static std::string ScriptPath() {
    if (const char* root = std::getenv("KV_SOURCE_DIR")) return std::string(root) + "/tests/engine/services/http_server.py";
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/') + 1) + "http_server.py";
  }

  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

// A fixture with one loopback server for the whole suite; its tests skip
// when the server cannot be started.
class ServerTest : public AsyncTest {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<HttpTestServer>();
    if (!server_->Start()) server_.reset();
  }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    if (server_ == nullptr) GTEST_SKIP() << "python3 loopback server unavailable";
    AsyncTest::SetUp();
  }

  static std::string Url(const std::string& path) { return server_->Url(path); }

  // Releases the requests held on a key, straight through the transport.
  static void Release(const std::string& key) {
    net::HttpTransfer t;
    t.url = Url("/release/" + key);
    t.limits.transferTimeoutMs = 5000;
    ASSERT_TRUE(net::Http_Perform(t)) << t.error;
  }

  static inline std::unique_ptr<HttpTestServer> server_;
};

}  // namespace kv::test
