#include "engine/base/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/base/atomic_write.h"
#include "engine/base/file_system.h"
#include "engine/base/path_resolve.h"
#include "engine/base/save_area.h"
#include "engine/base/save_messages.h"

namespace kv {

namespace {

// The path itself when it exists, else its case-insensitive match.
std::string ExistingPath(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return path;
  return Path_Full(path);
}

// Opens a regular file for reading; -1 when there is none. The open does not
// wait (a FIFO with no writer would block it forever); the file is checked
// before anything is read, and only then made a blocking descriptor. A FIFO,
// device or socket is refused with a message; a folder silently.
int OpenRegularForRead(const std::string& path) {
  if (path.empty()) return -1;
  const std::string existing = ExistingPath(path);
  int fd = ::open(existing.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode)) {
      SaveArea_Message("Error! not reading '%s': it is not a regular file.\n", existing.c_str());
    }
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// A file-dialog style mask as an fnmatch pattern: "*.*" means everything and
// only '*' and '?' are special.
std::string ToPattern(const std::string& mask) {
  if (mask == "*.*") return "*";
  std::string out;
  for (char c : mask) {
    if (c == '[' || c == ']') out += '\\';
    out += c;
  }
  return out;
}

int AttributesOf(const std::string& folder, const char* name) {
  std::string full = Path_Join(folder, name);
  struct stat st;
  if (::stat(full.c_str(), &st) != 0 && ::lstat(full.c_str(), &st) != 0) return 0;
  int bits = 0;
  if (S_ISDIR(st.st_mode)) {
    bits |= kFileAttrDirectory;
  } else {
    bits |= kFileAttrArchive;
  }
  if ((st.st_mode & S_IWUSR) == 0) bits |= kFileAttrReadOnly;
  if (name[0] == '.') bits |= kFileAttrHidden;
  return bits & 0x37;
}

// Calls `visit(name, attributes)` for each entry of the mask's folder whose
// name matches the mask's last component, in name order; stops when visit
// returns false.
template <typename Visit>
void ForEachMatch(const std::string& mask, Visit visit) {
  if (mask.empty()) return;
  std::string text = mask;
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  size_t at = text.rfind('/');
  std::string folder = at == std::string::npos ? std::string(".") : (at == 0 ? "/" : text.substr(0, at));
  std::string leaf = at == std::string::npos ? text : text.substr(at + 1);
  folder = ExistingPath(folder);
  if (leaf.empty()) return;

  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> names;
  const std::string pattern = ToPattern(leaf);
  while (dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    if (::fnmatch(pattern.c_str(), entry->d_name, FNM_CASEFOLD) == 0) names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (!visit(name, AttributesOf(folder, name.c_str()))) break;
  }
}

}  // namespace

std::optional<FileBytes> LoadSave_ReadFile(const std::string& path) {
  int fd = OpenRegularForRead(path);
  if (fd < 0) return std::nullopt;
  FileBytes bytes;
  struct stat st;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  uint8_t chunk[32768];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return bytes;
}

std::optional<FileBytes> LoadSave_ReadBundleFile(const char* name) {
  return LoadSave_ReadFile(LoadSave_MapReadPath(name));
}

std::optional<FileBytes> LoadSave_ReadSaveFile(const char* name) {
  return LoadSave_ReadFile(LoadSave_MapSavePath(name));
}

bool LoadSave_CanOpenFile(const std::string& path) {
  int fd = OpenRegularForRead(path);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool LoadSave_BundleFileExists(const char* name) { return LoadSave_CanOpenFile(LoadSave_MapReadPath(name)); }
bool LoadSave_SaveFileExists(const char* name) { return LoadSave_CanOpenFile(LoadSave_MapSavePath(name)); }

bool LoadSave_WriteFile(const char* name, const void* data, size_t length) {
  const std::string path = LoadSave_MapSavePath(name);
  if (path.empty()) return false;
  std::string error;
  if (!File_CreatePathDirectories(path)) {
    error = "cannot create its folder";
  } else if (AtomicWriteFile(path, data, length, &error)) {
    return true;
  }
  SaveArea_Message("Error! could not write file '%s' (%s).\n", path.c_str(), error.c_str());
  return false;
}

bool LoadSave_DeleteFile(const char* name) {
  const std::string path = LoadSave_MapSavePath(name);
  if (path.empty()) return false;
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(path.c_str()) == 0;
}

FILE* LoadSave_OpenFile(const std::string& path, const char* mode) {
  if (mode == nullptr || std::strpbrk(mode, "wa+") != nullptr || std::strchr(mode, 'r') == nullptr) return nullptr;
  int fd = OpenRegularForRead(path);
  if (fd < 0) return nullptr;
  FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) ::close(fd);
  return file;
}

void FileNameList_Add(std::vector<std::string>& names, const std::string& name) {
  if (name == "." || name == "..") return;
  if (std::find(names.begin(), names.end(), name) != names.end()) return;
  names.push_back(name);
}

void LoadSave_FindFiles(std::vector<std::string>& names, const std::string& saveMask, const std::string& readMask,
                        double attributes) {
  const int request = std::isfinite(attributes) ? static_cast<int>(std::trunc(attributes)) : 0;
  auto take = [&](const std::string& name, int bits) {
    bool pick;
    if (bits & kFileAttrDirectory) {
      pick = (request & kFileAttrDirectory) != 0;
    } else {
      pick = (request & ~kFileAttrDirectory) == 0 || (bits & request) != 0;
    }
    if (pick) FileNameList_Add(names, name);
    return true;
  };
  ForEachMatch(saveMask, take);
  ForEachMatch(readMask, take);
}

int LoadSave_FileAttributes(const std::string& path) {
  std::string text = path;
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  if (!HasWildcard(text)) {
    std::string full = ExistingPath(text);
    struct stat st;
    if (::lstat(full.c_str(), &st) != 0) return 0;
    size_t at = full.rfind('/');
    std::string folder = at == std::string::npos ? "." : (at == 0 ? "/" : full.substr(0, at));
    std::string leaf = at == std::string::npos ? full : full.substr(at + 1);
    return AttributesOf(folder, leaf.c_str());
  }
  int result = 0;
  ForEachMatch(text, [&](const std::string&, int bits) {
    result = bits;
    return false;
  });
  return result;
}

}  // namespace kv
