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

// The longest file name the folder's file system takes.
size_t LongestName(const std::string& folder) {
  const long n = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return n > 0 ? static_cast<size_t>(n) : 255;
}

}  // namespace

void AtomicWrite_SetBeforeRenameHook(AtomicWriteHook hook) { g_beforeRename = hook; }

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

bool AtomicFileWriter::Open(const std::string& path, std::string* error) {
  Abandon();
  if (path.empty() || path.back() == '/') {
    SetError(error, "no file name", EINVAL);
    return false;
  }
  const size_t slash = path.rfind('/');
  folder_ = slash == std::string::npos ? std::string(".") : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);

  keepMode_ = false;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      SetError(error, "target is a folder", EISDIR);
      return false;
    }
    if (S_ISREG(st.st_mode)) {
      mode_ = st.st_mode & 07777;
      keepMode_ = true;
    }
  }

  const size_t longest = LongestName(folder_);
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u", static_cast<long>(::getpid()), g_counter.fetch_add(1));
    const size_t room = longest > 1 + std::strlen(suffix) ? longest - 1 - std::strlen(suffix) : 0;
    temporary_ = folder_ + "/." + base.substr(0, room) + suffix;
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    SetError(error, "cannot create temporary file", errno);
    temporary_.clear();
    return false;
  }
  path_ = path;
  failed_ = false;
  failure_ = 0;
  return true;
}

bool AtomicFileWriter::Write(const void* data, size_t size) {
  if (fd_ < 0 || failed_) return false;
  if (data != nullptr && !WriteAll(fd_, static_cast<const unsigned char*>(data), size)) {
    failed_ = true;
    failure_ = errno;
  }
  return !failed_;
}

bool AtomicFileWriter::Commit(std::string* error) {
  if (fd_ < 0) {
    SetError(error, "no file open", EBADF);
    return false;
  }
  bool ok = !failed_;
  int code = failure_;
  if (ok && keepMode_) ::fchmod(fd_, mode_);
  if (ok && ::fsync(fd_) != 0) {
    ok = false;
    code = errno;
  }
  if (::close(fd_) != 0 && ok) {
    ok = false;
    code = errno;
  }
  fd_ = -1;
  if (!ok) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
    SetError(error, "cannot write temporary file", code);
    return false;
  }

  if (g_beforeRename != nullptr) g_beforeRename(temporary_.c_str(), path_.c_str());

  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    code = errno;
    ::unlink(temporary_.c_str());
    temporary_.clear();
    SetError(error, "cannot replace file", code);
    return false;
  }
  temporary_.clear();
  SyncFolder(folder_);
  return true;
}

void AtomicFileWriter::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

bool AtomicWriteFile(const std::string& path, const void* data, size_t size, std::string* error) {
  AtomicFileWriter writer;
  if (!writer.Open(path, error)) return false;
  writer.Write(data, size);
  return writer.Commit(error);
}

}  // namespace kv
