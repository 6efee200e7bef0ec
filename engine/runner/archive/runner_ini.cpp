// options.ini: parsing and the DEFAULT section.
#include "engine/runner/archive/runner_ini.h"

#include <cctype>
#include <cstdlib>

namespace kv {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

}  // namespace

void RunnerIni::Parse(const std::string& text) {
  values_.clear();
  std::string section;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      section = Lower(Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
      values_[section];
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string value = Trim(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    values_[section][Lower(Trim(line.substr(0, eq)))] = value;
  }
}

std::optional<std::string> RunnerIni::Get(const std::string& section, const std::string& key) const {
  auto s = values_.find(Lower(section));
  if (s == values_.end()) return std::nullopt;
  auto k = s->second.find(Lower(key));
  if (k == s->second.end()) return std::nullopt;
  return k->second;
}

bool RunnerIni::HasSection(const std::string& section) const { return values_.count(Lower(section)) != 0; }

int RunnerIni_Flag(const std::string& value) {
  if (value == "True") return 1;
  if (value == "False") return 0;
  return std::strtol(value.c_str(), nullptr, 10) != 0 ? 1 : 0;
}

std::string RunnerIni_PathFor(const std::string& gameFile) {
  size_t slash = gameFile.rfind('/');
  if (slash == std::string::npos) slash = gameFile.rfind('\\');
  if (slash == std::string::npos) return "";
  return gameFile.substr(0, slash) + "/options.ini";
}

void RunnerIni_ApplyDefaults(RunnerIniSettings& s) {
  auto flag = [&s](const char* key, int& out) {
    if (auto v = s.ini.Get("DEFAULT", key)) out = RunnerIni_Flag(*v);
  };
  flag("OrientLandscape", s.orientLandscape);
  flag("OrientLandscapeFlipped", s.orientLandscapeFlipped);
  flag("OrientPortrait", s.orientPortrait);
  flag("OrientPortraitFlipped", s.orientPortraitFlipped);
  if (auto v = s.ini.Get("DEFAULT", "Debug")) s.debug = std::strtol(v->c_str(), nullptr, 10) != 0;
  if (auto v = s.ini.Get("DEFAULT", "Trace")) s.trace = std::strtol(v->c_str(), nullptr, 10) != 0;
}

RunnerIniSettings& RunnerIniState() {
  static RunnerIniSettings settings;
  return settings;
}

}  // namespace kv
