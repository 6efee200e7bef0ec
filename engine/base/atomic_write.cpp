#include "engine/base/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kv {

namespace {

AtomicWriteHook g_beforeRename = nullptr;
std::atomic<unsigned> g_counter{0};

void SetError(std::string* error, const char* what, int code) {
  if (error != nullptr) *error = std::string(what) + ": " + std::strerror(code);
}

bool WriteAll(int fd, const unsigned char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: some file systems refuse it for folders
  ::close(fd);
}

}  // namespace

void AtomicWrite_SetBeforeRenameHook(AtomicWriteHook hook) { g_beforeRename = hook; }

bool AtomicWriteFile(const std::string& path, const void* data, size_t size, std::string* error) {
  if (path.empty() || path.back() == '/') {
    SetError(error, "no file name", EINVAL);
    return false;
  }
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);

  mode_t keepMode = 0;
  bool keep = false;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      SetError(error, "target is a folder", EISDIR);
      return false;
    }
    if (S_ISREG(st.st_mode)) {
      keepMode = st.st_mode & 07777;
      keep = true;
    }
  }

  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u", static_cast<long>(::getpid()), g_counter.fetch_add(1));
    temporary = folder + "/." + base + suffix;
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    SetError(error, "cannot create temporary file", errno);
    return false;
  }

  bool ok = WriteAll(fd, static_cast<const unsigned char*>(data), data == nullptr ? 0 : size);
  int code = errno;
  if (ok && keep) ::fchmod(fd, keepMode);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    code = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    code = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    SetError(error, "cannot write temporary file", code);
    return false;
  }

  if (g_beforeRename != nullptr) g_beforeRename(temporary.c_str(), path.c_str());

  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    code = errno;
    ::unlink(temporary.c_str());
    SetError(error, "cannot replace file", code);
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace kv
