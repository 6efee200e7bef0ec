// zip_unzip over libzip.
#include "engine/runner/commands/zip_unzip.h"

#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/base/file_io.h"
#include "engine/base/path_resolve.h"

namespace kv {
namespace {

// A relative name without ".." parts ('\' separates too).
bool IsRelativeInside(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

// The whole entry, or nothing when it cannot be read completely.
bool ReadEntry(zip_t* archive, zip_uint64_t index, zip_uint64_t size, std::vector<uint8_t>* out) {
  zip_file_t* file = zip_fopen_index(archive, index, 0);
  if (file == nullptr) return false;
  out->assign(static_cast<size_t>(size), 0);
  zip_uint64_t got = 0;
  zip_int64_t n = 0;
  while (got < size) {
    n = zip_fread(file, out->data() + got, size - got);
    if (n <= 0) break;
    got += static_cast<zip_uint64_t>(n);
  }
  zip_fclose(file);
  if (n < 0) return false;
  if (got < size) {
    DebugConsole().Output("read underflow detected\n");
    return false;
  }
  return true;
}

void UnpackEntry(zip_t* archive, zip_uint64_t index, const std::string& name, const std::string& folder,
                 const std::string& root) {
  if (!name.empty() && (name.back() == '/' || name.back() == '\\')) return;  // a folder
  const std::string path = folder + "/" + name;
  if (!IsRelativeInside(name) || !Path_IsWithin(Path_Full(path), root)) {
    DebugConsole().Output("UNZIP: Refusing entry outside the target folder: %s\n", name.c_str());
    return;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive, index, 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0) {
    DebugConsole().Output("UNZIP: Failed to read compressed file entry %s\n", name.c_str());
    return;
  }
  if (st.size == 0) return;  // an entry of size 0 counts as a folder: nothing is written
  if (st.size > static_cast<zip_uint64_t>(kZipMaxEntryBytes)) {
    DebugConsole().Output("UNZIP: Entry %s is too large\n", name.c_str());
    return;
  }
  std::vector<uint8_t> bytes;
  if (!ReadEntry(archive, index, st.size, &bytes)) {
    DebugConsole().Output("UNZIP: Failed to read compressed file entry %s\n", name.c_str());
    return;
  }
  if (!LoadSave_WriteFile(path.c_str(), bytes.data(), bytes.size())) {
    DebugConsole().Output("UNZIP: Failed to write compressed file entry :o\n");
  }
}

}  // namespace

int Zip_Unzip(const char* zipPath, const char* folder, int listSize, int entrySize, char* list) {
  if (zipPath == nullptr || folder == nullptr) return 0;
  // Opened here, regular files only (a FIFO would block libzip's open); the
  // archive owns the descriptor from then on.
  int error = 0;
  zip_t* archive = nullptr;
  if (FILE* file = LoadSave_OpenFile(zipPath, "rb")) {
    const int fd = ::dup(::fileno(file));
    std::fclose(file);
    if (fd >= 0) {
      archive = zip_fdopen(fd, ZIP_RDONLY, &error);
      if (archive == nullptr) ::close(fd);
    }
  }
  if (archive == nullptr) {
    DebugConsole().Output("Unable to open %s for decompression\n", zipPath);
    return 0;
  }
  std::string target = folder;
  while (target.size() > 1 && (target.back() == '/' || target.back() == '\\')) target.pop_back();
  const std::string root = Path_Full(target);
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const zip_uint64_t index = static_cast<zip_uint64_t>(i);
    const char* raw = zip_get_name(archive, index, 0);
    const std::string name = raw != nullptr ? raw : "";
    if (list != nullptr && entrySize > 0 && i < listSize) {
      std::snprintf(list + i * entrySize, static_cast<size_t>(entrySize), "%s/%s", target.c_str(), name.c_str());
    }
    UnpackEntry(archive, index, name, target, root);
  }
  zip_discard(archive);
  return static_cast<int>(count);
}

int Zip_UnzipToFolder(const char* zipPath, const char* folder) { return Zip_Unzip(zipPath, folder); }

}  // namespace kv
