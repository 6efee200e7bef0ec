#include "engine/base/path_resolve.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/utf8.h"

namespace kv {

namespace {

std::vector<std::string_view> SplitComponents(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && path[i] == '/') ++i;
    size_t start = i;
    while (i < path.size() && path[i] != '/') ++i;
    if (i > start) parts.push_back(path.substr(start, i - start));
  }
  return parts;
}

std::string StripTrailing(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

}  // namespace

std::string Path_CurrentDirectory() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    if (errno != ERANGE || buffer.size() > (1u << 20)) return "/";
    buffer.resize(buffer.size() * 2);
  }
}

std::string Path_Absolute(std::string_view name) {
  std::string text(name);
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  std::string joined = (!text.empty() && text[0] == '/') ? text : Path_CurrentDirectory() + "/" + text;

  std::vector<std::string_view> kept;
  for (std::string_view part : SplitComponents(joined)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!kept.empty()) kept.pop_back();  // ".." at the root stays at the root
      continue;
    }
    kept.push_back(part);
  }
  std::string out;
  for (std::string_view part : kept) {
    out += '/';
    out += part;
  }
  return out.empty() ? std::string("/") : out;
}

std::optional<std::string> Path_FindNoCase(const std::string& folder, std::string_view name) {
  DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::string wanted(name);
  std::optional<std::string> best;
  while (dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    if (std::strlen(entry->d_name) != wanted.size()) continue;
    if (Utf8_CompareNoCase(entry->d_name, wanted.c_str()) != 0) continue;
    if (!best || *best > entry->d_name) best = std::string(entry->d_name);
  }
  closedir(dir);
  return best;
}

std::string Path_Resolve(const std::string& absolute) {
  std::vector<std::string_view> parts = SplitComponents(absolute);
  std::string prefix = "/";  // always an existing, link-free folder or file
  size_t i = 0;
  for (; i < parts.size(); ++i) {
    std::string candidate = Path_Join(prefix, parts[i]);
    struct stat st;
    if (lstat(candidate.c_str(), &st) != 0) {
      if (errno != ENOENT) break;
      std::optional<std::string> match = Path_FindNoCase(prefix, parts[i]);
      if (!match) break;
      candidate = Path_Join(prefix, *match);
      if (lstat(candidate.c_str(), &st) != 0) break;
    }
    if (S_ISLNK(st.st_mode)) {
      char* real = realpath(candidate.c_str(), nullptr);
      if (real == nullptr) break;  // a dangling link: keep its own name
      prefix = real;
      std::free(real);
    } else {
      prefix = std::move(candidate);
    }
  }
  std::string out = prefix;
  for (; i < parts.size(); ++i) out = Path_Join(out, parts[i]);
  return out;
}

std::string Path_Full(std::string_view name) { return Path_Resolve(Path_Absolute(name)); }

bool Path_IsWithin(std::string_view path, std::string_view root, std::string* rest) {
  while (root.size() > 1 && root.back() == '/') root.remove_suffix(1);
  if (root.empty()) return false;
  if (root == "/") {
    if (path.empty() || path[0] != '/') return false;
    if (rest) *rest = std::string(path.substr(1));
    return true;
  }
  if (path.size() < root.size() || path.compare(0, root.size(), root) != 0) return false;
  if (path.size() == root.size()) {
    if (rest) rest->clear();
    return true;
  }
  if (path[root.size()] != '/') return false;
  if (rest) *rest = std::string(path.substr(root.size() + 1));
  return true;
}

std::string Path_Join(std::string_view root, std::string_view rest) {
  std::string out = StripTrailing(root);
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  if (rest.empty()) return out;
  if (out.empty() || out.back() != '/') out += '/';
  out += rest;
  return out;
}

std::string Path_CanonicalRoot(std::string_view root) {
  if (root.empty()) return std::string();
  return Path_Full(root);
}

}  // namespace kv
