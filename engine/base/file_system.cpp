#include "engine/base/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/base/path_resolve.h"

namespace kv {

namespace {

std::string ForSystem(const std::string& path) {
  std::string out = path;
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

size_t LastSeparator(const std::string& name) { return name.find_last_of("/\\"); }

// Removes the folder `name` of the folder open as `parentFd`, with all it
// holds, never leaving it through a link.
bool RemoveTree(int parentFd, const char* name) {
  int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat self;
  if (::fstat(fd, &self) == 0 && (self.st_mode & (S_IWUSR | S_IXUSR)) != (S_IWUSR | S_IXUSR)) {
    ::fchmod(fd, (self.st_mode & 07777) | S_IWUSR | S_IXUSR);  // a read-only folder can still be emptied
  }
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return false;
  }
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  bool ok = true;
  for (const std::string& entry : names) {
    struct stat st;
    if (::fstatat(fd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;
      ok = false;
      break;
    }
    if (S_ISDIR(st.st_mode)) {
      ok = RemoveTree(fd, entry.c_str());
    } else {
      ok = ::unlinkat(fd, entry.c_str(), 0) == 0;  // files, links and the rest
    }
    if (!ok) break;
  }
  ::closedir(dir);  // closes fd
  return ok && ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0;
}

}  // namespace

std::string GetCurrentDirectoryText() { return Path_CurrentDirectory(); }

bool FileExistsOnDisk(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(ForSystem(path).c_str(), &st) != 0) return false;
  return !S_ISDIR(st.st_mode) && !S_ISCHR(st.st_mode) && !S_ISBLK(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(ForSystem(path).c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode);
}

std::string FileName_Path(const std::string& name) {
  size_t at = LastSeparator(name);
  if (at == std::string::npos || at == 0) return std::string();
  return name.substr(0, at);
}

std::string FileName_Drive(const std::string& name) {
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    return name.substr(0, 2);
  }
  return std::string();
}

std::string FileName_Name(const std::string& name) {
  size_t at = LastSeparator(name);
  return at == std::string::npos ? name : name.substr(at + 1);
}

std::string FileName_Ext(const std::string& name) {
  size_t at = name.rfind('.');
  return at == std::string::npos ? std::string() : name.substr(at);
}

std::string& Path_StripTrailingBackslash(std::string& text) {
  if (text.size() >= 2 && text.back() == '\\') text.pop_back();
  return text;
}

bool Directory_Create(const std::string& path) {
  return !path.empty() && ::mkdir(ForSystem(path).c_str(), 0777) == 0;
}

bool Directory_CreateWithParents(const std::string& path) {
  std::string p = ForSystem(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return false;
  if (DirectoryExists(p)) return true;
  const size_t at = p.rfind('/');
  if (at == std::string::npos) return false;  // a bare name has no parent to make it in
  const std::string parent = at == 0 ? std::string("/") : p.substr(0, at);
  if (!Directory_CreateWithParents(parent)) return false;
  if (::mkdir(p.c_str(), 0777) == 0) return true;
  return errno == EEXIST && DirectoryExists(p);
}

bool File_CreatePathDirectories(const std::string& filePath) {
  size_t at = LastSeparator(filePath);
  if (at == std::string::npos) return true;
  if (at == 0) return true;  // the root
  return Directory_CreateWithParents(filePath.substr(0, at));
}

bool Directory_RemoveRecursive(const std::string& path) {
  if (path.empty()) return false;
  return RemoveTree(AT_FDCWD, ForSystem(path).c_str());
}

}  // namespace kv
