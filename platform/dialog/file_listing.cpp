#include "platform/dialog/file_listing.h"

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace kv::dialogs {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

bool ByName(const ListedEntry& a, const ListedEntry& b) {
  const std::string la = Lower(a.name), lb = Lower(b.name);
  return la != lb ? la < lb : a.name < b.name;
}

}  // namespace

bool FileListing_Matches(const std::string& name, const std::string& patterns) {
  std::string_view rest(patterns);
  bool any = false;
  while (true) {
    const size_t semicolon = rest.find(';');
    const std::string pattern = Trimmed(rest.substr(0, semicolon));
    if (!pattern.empty()) {
      any = true;
      if (pattern == "*" || pattern == "*.*") return true;
      if (fnmatch(Lower(pattern).c_str(), Lower(name).c_str(), 0) == 0) return true;
    }
    if (semicolon == std::string_view::npos) break;
    rest.remove_prefix(semicolon + 1);
  }
  return !any;  // no pattern at all lists everything
}

std::vector<ListedEntry> FileListing_Read(const std::string& folder, const std::string& patterns) {
  namespace fs = std::filesystem;
  std::vector<ListedEntry> folders, files;
  std::error_code error;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code statError;
    if (it->is_directory(statError)) {
      folders.push_back({name, true});
    } else if (!statError && FileListing_Matches(name, patterns)) {
      files.push_back({name, false});
    }
  }
  std::sort(folders.begin(), folders.end(), ByName);
  std::sort(files.begin(), files.end(), ByName);
  std::vector<ListedEntry> entries;
  if (fs::path(folder).lexically_normal() != fs::path("/")) entries.push_back({"..", true});
  entries.insert(entries.end(), folders.begin(), folders.end());
  entries.insert(entries.end(), files.begin(), files.end());
  return entries;
}

std::vector<std::pair<std::string, std::string>> FileListing_FilterPairs(const std::string& filter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::vector<std::string> parts;
  std::string_view rest(filter);
  while (!filter.empty()) {
    const size_t bar = rest.find('|');
    parts.emplace_back(rest.substr(0, bar));
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  for (size_t i = 0; i < parts.size(); i += 2) {
    if (parts[i].empty() && (i + 1 >= parts.size() || parts[i + 1].empty())) continue;
    pairs.emplace_back(parts[i], i + 1 < parts.size() && !parts[i + 1].empty() ? parts[i + 1] : "*");
  }
  if (pairs.empty()) pairs.emplace_back("All Files (*.*)", "*.*");
  return pairs;
}

}  // namespace kv::dialogs
