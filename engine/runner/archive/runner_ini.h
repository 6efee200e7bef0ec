// The runner's options.ini, read beside the game file: a small ini reader
// (sections "[NAME]", "key=value" lines, ';' and '#' comments; section and
// key names compared without case) and the settings of its "DEFAULT"
// section.
#pragma once
#include <map>
#include <optional>
#include <string>

namespace kv {

class RunnerIni {
 public:
  void Parse(const std::string& text);
  // The value of a key, or nothing.
  std::optional<std::string> Get(const std::string& section, const std::string& key) const;
  bool HasSection(const std::string& section) const;
  bool empty() const { return values_.empty(); }

 private:
  std::map<std::string, std::map<std::string, std::string>> values_;  // lower-case names
};

// A DEFAULT-section flag: "True" -> 1, "False" -> 0, otherwise a non-zero
// integer -> 1 (so "true" reads as the integer 0 and gives 0).
int RunnerIni_Flag(const std::string& value);

struct RunnerIniSettings {
  bool loaded = false;
  RunnerIni ini;
  int orientLandscape = 0, orientLandscapeFlipped = 0, orientPortrait = 0, orientPortraitFlipped = 0;
  std::optional<bool> debug;  // "Debug": overrides "-debug"
  std::optional<bool> trace;  // "Trace": overrides "-trace"
};

// The options.ini path for a game file: everything after its last '/'
// (else last '\') replaced by "/options.ini"; empty when it has neither.
std::string RunnerIni_PathFor(const std::string& gameFile);
// Reads the DEFAULT section of an ini text into the settings.
void RunnerIni_ApplyDefaults(RunnerIniSettings& settings);

RunnerIniSettings& RunnerIniState();

}  // namespace kv
