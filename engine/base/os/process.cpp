#include "engine/base/os/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <thread>

#include "engine/core/console.h"
#include "engine/core/error_report.h"

extern char** environ;

namespace kv {
namespace {

void (*g_pump)() = nullptr;
std::string& OpenCommand() {
  static std::string command = "xdg-open";
  return command;
}

bool IsBlank(unsigned char c) { return c >= 0x01 && c <= 0x20; }

// Spawns argv[0] (searched in PATH when it has no '/') in `directory`.
bool Spawn(const std::vector<std::string>& args, const char* directory, pid_t* pid) {
  if (args.empty() || args[0].empty()) return false;
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (directory != nullptr && directory[0] != '\0') posix_spawn_file_actions_addchdir_np(&actions, directory);
  int rc = posix_spawnp(pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0;
}

// Collects an unwaited child when it ends, so it leaves no zombie.
void ReapLater(pid_t pid) {
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

void OsServices_SetMessagePump(void (*pump)()) { g_pump = pump; }
void OsServices_SetOpenCommand(const char* program) { OpenCommand() = program != nullptr ? program : "xdg-open"; }

std::vector<std::string> SplitArgumentText(std::string_view text) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size()) break;
    std::string token;
    bool quoted = false;
    while (i < text.size() && text[i] != '\0') {
      char c = text[i];
      if (!quoted && IsBlank(static_cast<unsigned char>(c))) break;
      if (c == '"') {
        quoted = !quoted;
      } else {
        token += c;
      }
      ++i;
    }
    parts.push_back(token);
  }
  return parts;
}

bool ExecuteProcess(const char* program, const char* arguments, const char* directory, bool wait) {
  if (program == nullptr || program[0] == '\0') return false;
  std::vector<std::string> args{program};
  if (arguments != nullptr) {
    for (std::string& part : SplitArgumentText(arguments)) args.push_back(std::move(part));
  }
  return ExecuteProcessWords(args, directory, wait);
}

bool ExecuteProcessWords(const std::vector<std::string>& words, const char* directory, bool wait, int* exitStatus) {
  pid_t pid = 0;
  if (!Spawn(words, directory, &pid)) return false;
  if (!wait) {
    ReapLater(pid);
    return true;
  }
  int status = 0;
  for (;;) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      status = 0;
      break;
    }
    if (g_pump != nullptr) g_pump();
    struct timespec pause {0, 50 * 1000 * 1000};
    clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, nullptr);
  }
  if (exitStatus != nullptr) *exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
  return true;
}

bool ShellOpen(const char* file, const char* parameters, const char* directory) {
  if (file == nullptr || file[0] == '\0') return false;
  std::vector<std::string> args{OpenCommand(), file};
  if (parameters != nullptr) {
    for (std::string& part : SplitArgumentText(parameters)) args.push_back(std::move(part));
  }
  pid_t pid = 0;
  if (!Spawn(args, directory, &pid)) return false;
  ReapLater(pid);
  return true;
}

std::string NormaliseUrl(std::string_view address) {
  std::string text(address);
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  size_t at = 0;
  while ((at = text.find("//", at)) != std::string::npos) {
    if (at == 0 || text[at - 1] != ':') {
      text.erase(at, 1);
    } else {
      ++at;
    }
  }
  std::string encoded;
  for (char c : text) {
    if (c == '"') {
      encoded += "%22";
    } else {
      encoded += c;
    }
  }
  return encoded;
}

double OpenURL(const char* address) {
  std::string url = NormaliseUrl(address != nullptr ? address : "");
  if (!ShellOpen(url.c_str(), nullptr, nullptr)) {
    RuntimeConsole().Output("OpenURL: ShellExecute failed.\n");
    ShowError("Could not launch openUrl", false);  // reported, the game goes on
    return 1;
  }
  return 0;
}

}  // namespace kv
