// File tests, deletion, renaming and copying, folders, file search and the
// file-name built-ins. Writes go to a name's save path; reads look in the
// save area first and in the read area second.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/data/files/file_builtin_util.h"
#include "engine/data/files/file_builtins.h"
#include "engine/data/files/file_names.h"
#include "engine/data/files/file_slots.h"
#include "engine/base/file_io.h"
#include "engine/base/file_system.h"
#include "engine/base/save_area.h"

namespace kv {

namespace {

using files::ArgText;

// --- files ------------------------------------------------------------------

KV_BUILTIN(F_file_exists) {
  const char* name = ArgText(args, 0);
  Result_Flag(result, LoadSave_BundleFileExists(name) || LoadSave_SaveFileExists(name));
}

KV_BUILTIN(F_file_delete) {
  const char* name = ArgText(args, 0);
  if (!LoadSave_SaveFileExists(name)) return;
  Result_Flag(result, LoadSave_DeleteFile(name));
}

KV_BUILTIN(F_file_rename) {
  const char* from = ArgText(args, 0);
  const char* to = ArgText(args, 1);
  if (!LoadSave_SaveFileExists(from)) return;
  const std::string source = LoadSave_MapSavePath(from);
  const std::string target = LoadSave_MapSavePath(to);
  Result_Flag(result, !target.empty() && std::rename(source.c_str(), target.c_str()) == 0);
}

KV_BUILTIN(F_file_copy) {
  Result_Real(result, -1);
  const char* from = ArgText(args, 0);
  const char* to = ArgText(args, 1);
  std::optional<FileBytes> bytes = File_ReadBytes(from);
  if (!bytes) {
    DebugConsole().Output("Unable to open source file %s\n", from);
    return;
  }
  if (!LoadSave_WriteFile(to, bytes->data(), bytes->size())) {
    DebugConsole().Output("Unable to open destination file %s\n", to);
    return;
  }
  Result_Real(result, 0);
}

KV_BUILTIN(F_file_attributes) {
  const char* name = ArgText(args, 0);
  const std::string savePath = LoadSave_MapSavePath(name);
  int bits = savePath.empty() ? 0 : LoadSave_FileAttributes(savePath);
  if (bits == 0) {
    const std::string readPath = LoadSave_MapReadPath(name);
    if (!readPath.empty()) bits = LoadSave_FileAttributes(readPath);
  }
  Result_Real(result, bits & 0x37);
}

// --- folders ----------------------------------------------------------------

KV_BUILTIN(F_directory_exists) {
  const char* name = ArgText(args, 0);
  const std::string savePath = LoadSave_MapSavePath(name);
  const std::string readPath = LoadSave_MapReadPath(name);
  const bool found = (!savePath.empty() && DirectoryExists(savePath)) || (!readPath.empty() && DirectoryExists(readPath));
  Result_Flag(result, found);
}

KV_BUILTIN(F_directory_create) {
  const std::string path = LoadSave_MapSavePath(ArgText(args, 0));
  Result_Flag(result, !path.empty() && Directory_CreateWithParents(path));
}

KV_BUILTIN(F_directory_destroy) {
  const std::string path = LoadSave_MapSavePath(ArgText(args, 0));
  if (File_MayRemoveFolder(path)) Directory_RemoveRecursive(path);
}

// --- search -----------------------------------------------------------------

struct FileFindList {
  std::vector<std::string> names;
  size_t position = 0;
  bool found = false;
};

FileFindList& FindList() {
  static FileFindList list;
  return list;
}

}  // namespace

void FileFind_Reset() { FindList() = FileFindList{}; }

namespace {

KV_BUILTIN(F_file_find_first) {
  FileFindList& list = FindList();
  list = FileFindList{};
  Result_String(result, "");
  const char* mask = ArgText(args, 0);
  const double attributes = ArgToReal(args, 1);
  LoadSave_FindFiles(list.names, LoadSave_MapSavePath(mask), LoadSave_MapReadPath(mask), attributes);
  if (list.names.empty()) return;
  list.found = true;
  Result_String(result, list.names[0]);
}

KV_BUILTIN(F_file_find_next) {
  FileFindList& list = FindList();
  Result_String(result, "");
  if (!list.found) return;
  if (list.position < list.names.size()) ++list.position;
  if (list.position < list.names.size()) Result_String(result, list.names[list.position]);
}

KV_BUILTIN(F_file_find_close) {
  FileFindList& list = FindList();
  if (list.found) list = FileFindList{};
}

// --- names ------------------------------------------------------------------

KV_BUILTIN(F_filename_name) { Result_String(result, FileName_Name(ArgText(args, 0))); }
KV_BUILTIN(F_filename_ext) { Result_String(result, FileName_Ext(ArgText(args, 0))); }
KV_BUILTIN(F_filename_drive) { Result_String(result, FileName_Drive(ArgText(args, 0))); }

KV_BUILTIN(F_filename_path) {
  const char* name = ArgToString(args, 0);
  if (name == nullptr) {
    ShowError("null string passed to filename_path", true);
    return;
  }
  Result_String(result, File_NamePath(name));
}

KV_BUILTIN(F_filename_dir) {
  const char* name = ArgToString(args, 0);
  if (name == nullptr) {
    ShowError("null string passed to filename_dir", true);
    return;
  }
  Result_String(result, File_NameDir(name));
}

KV_BUILTIN(F_filename_change_ext) {
  Result_String(result, File_NameChangeExt(ArgText(args, 0), ArgText(args, 1)));
}

}  // namespace

void RegisterFileSystemFunctions() {
  static constexpr BuiltinRow kFileSystemBuiltins[] = {
      {"file_exists", F_file_exists, 1, 0},
      {"file_delete", F_file_delete, 1, 0},
      {"file_rename", F_file_rename, 2, 0},
      {"file_copy", F_file_copy, 2, 0},
      {"directory_exists", F_directory_exists, 1, 0},
      {"directory_create", F_directory_create, 1, 0},
      {"directory_destroy", F_directory_destroy, 1, 0},
      {"file_find_first", F_file_find_first, 2, 0},
      {"file_find_next", F_file_find_next, 0, 0},
      {"file_find_close", F_file_find_close, 0, 0},
      {"file_attributes", F_file_attributes, 2, 0},
      {"filename_name", F_filename_name, 1, 0},
      {"filename_path", F_filename_path, 1, 0},
      {"filename_dir", F_filename_dir, 1, 0},
      {"filename_drive", F_filename_drive, 1, 0},
      {"filename_ext", F_filename_ext, 1, 0},
      {"filename_change_ext", F_filename_change_ext, 2, 0},
  };
  RegisterBuiltinRows(kFileSystemBuiltins);
}

}  // namespace kv
