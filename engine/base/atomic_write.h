// Crash-safe whole-file writes: the bytes go to a new temporary file in the
// target's folder, are flushed to the disk, and the temporary file is then
// renamed over the target. A crash at any point leaves either the old file
// or the new one, never a mix; a failure removes the temporary file.
#pragma once
#include <cstddef>
#include <string>

namespace kv {

// Writes `size` bytes as the whole content of `path` (the folder must exist).
// An existing regular file keeps its permission bits; a new file gets 0666
// less the umask. Returns false on any failure, with the reason in `error`
// when given.
bool AtomicWriteFile(const std::string& path, const void* data, size_t size, std::string* error = nullptr);

// Test seam: called after the temporary file is complete and closed, just
// before the rename. Null removes it.
using AtomicWriteHook = void (*)(const char* temporaryPath, const char* finalPath);
void AtomicWrite_SetBeforeRenameHook(AtomicWriteHook hook);

}  // namespace kv
