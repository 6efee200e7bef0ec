// Starting other programs without a shell, and the command-line words.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/threads.h"
#include "engine/services/async/program_builtins.h"

extern char** environ;

namespace kv {

namespace {

std::vector<std::string>& Parameters() {
  static std::vector<std::string> words = [] {
    // The process's own arguments: NUL-separated in /proc/self/cmdline.
    std::vector<std::string> out;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i] == '\0') {
        out.emplace_back(all, start, i - start);
        start = i + 1;
      }
    }
    return out;
  }();
  return words;
}

void (*g_waitPump)() = nullptr;

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A program name resolves like the exec family does: as a path when it
// holds '/', else along PATH.
bool ResolvesToProgram(const std::string& name) {
  if (name.empty()) return false;
  if (name.find('/') != std::string::npos) return IsExecutableFile(name);
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
    if (IsExecutableFile(dir + "/" + name)) return true;
    start = end + 1;
  }
  return false;
}

// posix_spawnp with the words as argv; the pid, or -1.
pid_t Spawn(const std::string& program, const std::vector<std::string>& words) {
  if (program.empty()) return -1;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// A child nobody waits for is reaped by a small thread of its own.
void ReapInBackground(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

void Program_SetParameters(std::vector<std::string> words) { Parameters() = std::move(words); }
const std::vector<std::string>& Program_Parameters() { return Parameters(); }
void SetProgramWaitPump(void (*pump)()) { g_waitPump = pump; }

std::vector<std::string> Program_SplitArguments(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
      word += '"';
      inWord = true;
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

int Program_Run(const std::string& program, const std::string& arguments, bool wait) {
  const pid_t pid = Spawn(program, Program_SplitArguments(arguments));
  if (pid < 0) return -1;
  if (!wait) {
    ReapInBackground(pid);
    return 0;
  }
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return 0;
    if (g_waitPump != nullptr) g_waitPump();
    Thread_Sleep(50);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
}

int Program_Open(const std::string& target, const std::string& arguments) {
  if (ResolvesToProgram(target)) return Program_Run(target, arguments, false);
  if (target.empty()) return -1;
  const pid_t pid = Spawn("xdg-open", {target});
  if (pid < 0) return -1;
  ReapInBackground(pid);
  return 0;
}

}  // namespace kv
