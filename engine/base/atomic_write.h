// Crash-safe file writes: the bytes go to a new temporary file in the
// target's folder, are flushed to the disk, and the temporary file is then
// renamed over the target. A crash at any point leaves either the old file
// or the new one, never a mix; a failure removes the temporary file.
//
// The temporary file is named "." + the target's name + ".tmp-<pid>-<n>";
// when that would pass the folder's longest name, the target's name is cut
// in it, so targets of any valid name length can be written.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace kv {

// Writes `size` bytes as the whole content of `path` (the folder must exist).
// An existing regular file keeps its permission bits; a new file gets 0666
// less the umask. Returns false on any failure, with the reason in `error`
// when given.
bool AtomicWriteFile(const std::string& path, const void* data, size_t size, std::string* error = nullptr);

// The same for a file written piece by piece over time (a recording): the
// target is replaced only by Commit. Until then, and after a crash, the old
// file stays whole; an uncommitted writer removes its temporary file when
// abandoned or destroyed. Main-thread use; not copyable.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the temporary file for `path`; an open writer is abandoned
  // first. False with the reason in `error` when it cannot be made.
  bool Open(const std::string& path, std::string* error = nullptr);
  bool IsOpen() const { return fd_ >= 0; }
  // Appends bytes; false once any write has failed (Commit then fails too).
  bool Write(const void* data, size_t size);
  // Syncs the bytes and renames the temporary file over the target. The
  // writer is closed afterwards whatever the result.
  bool Commit(std::string* error = nullptr);
  // Closes and removes the temporary file; the target is left as it was.
  void Abandon();

 private:
  int fd_ = -1;
  bool failed_ = false;
  int failure_ = 0;  // errno of the first failed write
  bool keepMode_ = false;
  mode_t mode_ = 0;
  std::string path_, folder_, temporary_;
};

// Test seam: called after the temporary file is complete and closed, just
// before the rename. Null removes it.
using AtomicWriteHook = void (*)(const char* temporaryPath, const char* finalPath);
void AtomicWrite_SetBeforeRenameHook(AtomicWriteHook hook);

}  // namespace kv
