// The command-line words, and starting other programs without a shell
// through the runner's process services (engine/base/os/process.h).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/base/os/process.h"
#include "engine/services/async/program_builtins.h"

namespace kv {

namespace {

// The process's own arguments: NUL-separated in /proc/self/cmdline.
std::vector<std::string> OwnArguments() {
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
}

std::vector<std::string>& Parameters() {
  static std::vector<std::string> words = OwnArguments();
  return words;
}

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

}  // namespace

void Program_SetParameters(std::vector<std::string> words) { Parameters() = std::move(words); }
void Program_ResetParameters() { Parameters() = OwnArguments(); }
const std::vector<std::string>& Program_Parameters() { return Parameters(); }
void SetProgramWaitPump(void (*pump)()) { OsServices_SetMessagePump(pump); }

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
  if (program.empty()) return -1;
  std::vector<std::string> words{program};
  for (std::string& w : Program_SplitArguments(arguments)) words.push_back(std::move(w));
  int status = 0;
  if (!ExecuteProcessWords(words, nullptr, wait, &status)) return -1;
  return wait ? status : 0;
}

int Program_Open(const std::string& target, const std::string& arguments) {
  if (ResolvesToProgram(target)) return Program_Run(target, arguments, false);
  return ShellOpen(target.c_str(), nullptr, nullptr) ? 0 : -1;
}

}  // namespace kv
