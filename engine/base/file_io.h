// Whole-file helpers of the save area: read, write, exist, delete, open for
// reading, list a folder and read attributes. Names passed as `name` are
// script names and are mapped here (read or save mapping of save_area.h);
// names passed as `path` are full paths and are used as they are, except
// that a read falls back to a case-insensitive match when the exact path
// does not exist.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace kv {

using FileBytes = std::vector<uint8_t>;

// Reads and opens below take regular files only: a FIFO, device or socket is
// refused at once (never waited on) with "Error! not reading '%s': it is not
// a regular file.\n"; a folder is refused without a message.
//
// The whole content of a regular file, or nothing when it does not open.
std::optional<FileBytes> LoadSave_ReadFile(const std::string& path);
// LoadSave_ReadFile of the read path / of the save path of a script name.
std::optional<FileBytes> LoadSave_ReadBundleFile(const char* name);
std::optional<FileBytes> LoadSave_ReadSaveFile(const char* name);

// True when the path names a regular file that opens for reading.
bool LoadSave_CanOpenFile(const std::string& path);
bool LoadSave_BundleFileExists(const char* name);
bool LoadSave_SaveFileExists(const char* name);

// Writes the data as the whole file at the save path of `name`, making the
// missing folders first. The write is crash-safe (temporary file, then
// rename). False when the name is refused or the write fails; a failed write
// also prints "Error! could not write file '%s' (%s).\n".
bool LoadSave_WriteFile(const char* name, const void* data, size_t length);

// Deletes the file at the save path of `name`; true when it was deleted.
bool LoadSave_DeleteFile(const char* name);

// Opens a full path as a C stream for reading ("r", "rb", "rt"). Modes that
// write return null: every file the runner writes goes through
// LoadSave_WriteFile or AtomicWriteFile so that a crash cannot tear it.
FILE* LoadSave_OpenFile(const std::string& path, const char* mode);

// Attribute bits as scripts see them.
enum FileAttributeBits : int {
  kFileAttrReadOnly = 1,   // the owner may not write
  kFileAttrHidden = 2,     // the name starts with '.'
  kFileAttrSystem = 4,     // never set here
  kFileAttrDirectory = 16,
  kFileAttrArchive = 32,   // every regular file
};

// Appends the names (without folder) of the entries matching the masks,
// first the save-mapped mask, then the read-mapped one; each mask is a full
// path whose last component may hold '*' and '?' (matched ignoring case; an
// empty mask is skipped). A folder is taken when `attributes` includes 16;
// any other entry when the request has no bit besides 16 or shares a bit with
// the entry. ".", ".." and names already in the list are skipped.
void LoadSave_FindFiles(std::vector<std::string>& names, const std::string& saveMask, const std::string& readMask,
                        double attributes);

// The attribute bits (masked with 0x37) of the first entry matching the path
// (which may hold wildcards), or 0 when nothing matches.
int LoadSave_FileAttributes(const std::string& path);

// Appends an owned copy of a name unless it is ".", ".." or already listed.
void FileNameList_Add(std::vector<std::string>& names, const std::string& name);

}  // namespace kv
