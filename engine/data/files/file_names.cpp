#include "engine/data/files/file_names.h"

#include "engine/base/file_io.h"
#include "engine/base/file_system.h"
#include "engine/base/path_resolve.h"
#include "engine/base/save_area.h"

namespace kv {

namespace {

// The folder part of the name, else of the file's full path when it is found.
std::string FolderPart(const std::string& name) {
  std::string folder = FileName_Path(name);
  if (!folder.empty()) return folder;
  if (LoadSave_SaveFileExists(name.c_str())) return FileName_Path(LoadSave_MapSavePath(name.c_str()));
  if (LoadSave_BundleFileExists(name.c_str())) return FileName_Path(LoadSave_MapReadPath(name.c_str()));
  return std::string();
}

bool SameFolder(const std::string& path, const std::string& root) {
  return !root.empty() && Path_Full(path) == Path_Full(root);
}

}  // namespace

std::string File_NamePath(const std::string& name) {
  std::string folder = FolderPart(name);
  if (!folder.empty()) folder += '\\';
  return folder;
}

std::string File_NameDir(const std::string& name) {
  std::string folder = FolderPart(name);
  if (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

std::string File_NameChangeExt(const std::string& name, const std::string& extension) {
  std::string ext = extension;
  if (!ext.empty() && ext[0] != '.') ext.insert(ext.begin(), '.');
  const size_t dot = name.rfind('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + ext;
}

bool File_MayRemoveFolder(const std::string& savePath) {
  if (savePath.empty()) return false;
  return !SameFolder(savePath, GetSavePrePend()) && !SameFolder(savePath, SaveArea_ParentSaveFolder());
}

}  // namespace kv
