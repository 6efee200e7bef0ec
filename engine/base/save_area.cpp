#include "engine/base/save_area.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/utf8.h"
#include "engine/base/path_resolve.h"
#include "engine/base/save_messages.h"

namespace kv {

namespace {

struct SaveAreaState {
  std::string saveFolder;
  std::string programFolder;
  std::string workingDirectory;
  std::string parentSaveFolder;
  FilePathList readList;
  FilePathList saveList;
};

SaveAreaState& State() {
  static SaveAreaState state;
  return state;
}

// A folder text as the roots keep it: '/' separators and one trailing '/'.
std::string AsFolder(std::string_view folder) {
  if (folder.empty()) return std::string();
  std::string text(folder);
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  if (text.back() != '/') text += '/';
  return text;
}

bool FitInto(char* out, size_t size, const std::string& path) {
  if (out == nullptr || size == 0) return false;
  if (path.empty() || path.size() + 1 > size) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(out, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

// --- allow-lists ---------------------------------------------------------------

void FilePathList::Add(std::string_view path, bool folder) {
  entries_.push_back(AllowedPath{Path_Full(path), folder});
}

bool FilePathList::Matches(std::string_view fullPath) const {
  std::string path(fullPath);
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->folder) {
      if (Path_IsWithin(path, it->text)) return true;
    } else if (Utf8_CompareNoCase(it->text.c_str(), path.c_str()) == 0) {
      return true;
    }
  }
  return false;
}

bool FilePathList::MatchesFolder(std::string_view fullPath) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->folder && Path_IsWithin(fullPath, it->text)) return true;
  }
  return false;
}

FilePathList& SaveArea_ReadList() { return State().readList; }
FilePathList& SaveArea_SaveList() { return State().saveList; }

// --- roots -----------------------------------------------------------------------

std::string SaveArea_FolderForGame(std::string_view gameName) {
  if (gameName.empty()) return std::string();
  std::string name(gameName);
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  }
  if (name == "." || name == "..") name = "_";

  std::string base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    std::string homeText = (home != nullptr && home[0] == '/') ? home : "";
    if (homeText.empty()) {
      if (passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') {
        homeText = pw->pw_dir;
      }
    }
    if (homeText.empty()) return std::string();
    base = Path_Join(homeText, ".local/share");
  }
  return AsFolder(Path_Join(base, name));
}

void SaveArea_SetGameName(std::string_view gameName) { State().saveFolder = SaveArea_FolderForGame(gameName); }
void SaveArea_SetSaveFolder(std::string_view folder) { State().saveFolder = AsFolder(folder); }
const std::string& GetSavePrePend() { return State().saveFolder; }

void SaveArea_SetProgramFolder(std::string_view folder) { State().programFolder = AsFolder(folder); }
const std::string& SaveArea_ProgramFolder() { return State().programFolder; }
void SaveArea_SetWorkingDirectory(std::string_view folder) { State().workingDirectory = AsFolder(folder); }
const std::string& SaveArea_WorkingDirectory() { return State().workingDirectory; }
void SaveArea_SetParentSaveFolder(std::string_view folder) { State().parentSaveFolder = AsFolder(folder); }
const std::string& SaveArea_ParentSaveFolder() { return State().parentSaveFolder; }

void SaveArea_Reset() {
  SaveAreaState& s = State();
  s.saveFolder.clear();
  s.programFolder.clear();
  s.workingDirectory.clear();
  s.parentSaveFolder.clear();
  s.readList.Clear();
  s.saveList.Clear();
}

// --- mappings --------------------------------------------------------------------

std::string LoadSave_MapReadPath(const char* name) {
  if (name == nullptr) return std::string();
  const SaveAreaState& s = State();
  const std::string full = Path_Full(name);
  const std::string current = Path_CurrentDirectory();
  const std::string program = Path_CanonicalRoot(s.programFolder);
  const std::string working = Path_CanonicalRoot(s.workingDirectory);

  // A name re-rooted under the program folder is resolved again there: a
  // link inside the program folder may lead out of it, and then the read is
  // refused.
  auto reroot = [&](const std::string& below) -> std::string {
    std::string result = Path_Resolve(Path_Join(program, below));
    return Path_IsWithin(result, program) ? result : std::string();
  };
  std::string rest;
  if (Path_IsWithin(full, current, &rest)) {
    if (program.empty() || Path_IsWithin(full, program)) return full;
    return reroot(rest);
  }
  if (!working.empty() && Path_IsWithin(full, working, &rest)) {
    if (program.empty()) return full;
    return reroot(rest);
  }
  if (s.readList.Matches(full)) return full;
  return std::string();
}

std::string LoadSave_MapSavePath(const char* name) {
  if (name == nullptr) return std::string();
  const SaveAreaState& s = State();
  const std::string full = Path_Full(name);
  const bool allowed = s.saveList.Matches(full);
  const std::string save = Path_CanonicalRoot(s.saveFolder);
  const std::string parent = Path_CanonicalRoot(s.parentSaveFolder);

  std::string result;
  std::string rest;
  if (!save.empty() && Path_IsWithin(full, save)) {
    result = full;
    if (allowed) SaveArea_Message("Warning! Save location - redirected to: '%s'\n", result.c_str());
  } else if (!parent.empty() && Path_IsWithin(full, parent)) {
    result = full;
    if (allowed) SaveArea_Message("Warning! Save location - redirected to  parent app working dir: '%s'\n", result.c_str());
  } else if (!save.empty() && (Path_IsWithin(full, Path_CurrentDirectory(), &rest) ||
                               Path_IsWithin(full, Path_CanonicalRoot(s.workingDirectory), &rest))) {
    result = Path_Resolve(Path_Join(save, rest));
    if (allowed) SaveArea_Message("Warning! Save location - redirected to: '%s'\n", result.c_str());
  } else if (allowed) {
    result = full;
  } else {
    SaveArea_Message("Error! not allowing save with filename '%s'.\n", full.c_str());
    return std::string();
  }

  // A redirected name may meet a link inside the save folder: the resolved
  // result must still be somewhere a write is allowed.
  const bool inside = (!save.empty() && Path_IsWithin(result, save)) ||
                      (!parent.empty() && Path_IsWithin(result, parent)) || s.saveList.Matches(result);
  if (!inside) {
    SaveArea_Message("Error! not allowing save with filename '%s'.\n", result.c_str());
    return std::string();
  }
  return result;
}

bool LoadSave_MapReadPath(char* out, size_t size, const char* name) {
  return FitInto(out, size, LoadSave_MapReadPath(name));
}

bool LoadSave_MapSavePath(char* out, size_t size, const char* name) {
  return FitInto(out, size, LoadSave_MapSavePath(name));
}

}  // namespace kv
