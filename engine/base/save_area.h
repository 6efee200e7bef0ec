// The save area: the folders a script file name may be read from and written
// to, the allow-lists of files the user picked in file dialogs, and the two
// mappings from a script's file name to a full path.
//
// Roots (set by the runner at start-up; all kept with a trailing '/'):
//   program folder     folder of the game file; reads are confined to it
//   working directory  folder of the game file as `working_directory` shows it
//   save folder        $XDG_DATA_HOME/<game name>/ (default ~/.local/share/...)
//   parent save folder the save folder of the game that started this one
//
// Every name is made absolute against the current directory, '\' and '/' both
// separate, "." and ".." are folded and symbolic links resolved before any
// root is compared, and missing components fall back to a case-insensitive
// match. A save path is always checked once more after redirection, so no
// link or ".." carries a write outside the save folder (or a picked file).
//
// All of this runs on the main thread; nothing here is locked.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// One allow-list: full paths the user picked in a dialog (files) or folders
// the store layer added (folders). Entries are never removed while running.
class FilePathList {
 public:
  // Adds an entry with the path made full (absolute, folded, links resolved).
  void Add(std::string_view path, bool folder);
  // True when a file entry equals the path ignoring case, or a folder entry
  // contains it (compared with case, on whole components).
  bool Matches(std::string_view fullPath) const;
  bool MatchesFolder(std::string_view fullPath) const;
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  struct AllowedPath {
    std::string text;
    bool folder;
  };
  std::vector<AllowedPath> entries_;  // oldest first; searched from the newest
};

// The two allow-lists: files picked in open dialogs, and files picked in save
// dialogs plus allowed folders.
FilePathList& SaveArea_ReadList();
FilePathList& SaveArea_SaveList();

// --- roots -----------------------------------------------------------------

// The save folder for a game name: $XDG_DATA_HOME (when set and absolute),
// else $HOME/.local/share, then the name and '/'. The name is made safe for a
// single folder name ('/', '\' and NUL become '_'; "." and ".." become "_").
// Empty when the name is empty or no home folder is known.
std::string SaveArea_FolderForGame(std::string_view gameName);

// Sets the save folder from the game name of the archive header.
void SaveArea_SetGameName(std::string_view gameName);
// Sets the save folder directly (a game change names the next game's folder;
// tests). A trailing '/' is added when missing; empty clears it.
void SaveArea_SetSaveFolder(std::string_view folder);
// The save folder with its trailing '/', or the empty text when no game name
// was given (then every save path is refused unless allow-listed).
const std::string& GetSavePrePend();

void SaveArea_SetProgramFolder(std::string_view folder);
const std::string& SaveArea_ProgramFolder();
void SaveArea_SetWorkingDirectory(std::string_view folder);
const std::string& SaveArea_WorkingDirectory();
void SaveArea_SetParentSaveFolder(std::string_view folder);  // empty: none
const std::string& SaveArea_ParentSaveFolder();

// Clears every root and both lists (runner restart, tests).
void SaveArea_Reset();

// --- mappings ----------------------------------------------------------------

// The path to read a script's name from, or the empty text when reading there
// is not allowed. A null name gives the empty text. Rules, first that applies:
//   inside the current directory: itself when also inside the program folder,
//     else the program folder followed by the part below the current directory;
//   inside the working directory: the program folder followed by the part
//     below it;
//   a file picked in an open dialog: itself.
// A re-rooted path is resolved again and refused when it leaves the program
// folder (a link inside it pointing out), whatever the current directory.
// With no program folder set, the first two rules keep the full path.
std::string LoadSave_MapReadPath(const char* name);

// The path to write a script's name to, or the empty text when writing there
// is refused ("Error! not allowing save with filename '%s'." goes to the
// runtime console). Rules, first that applies:
//   inside the save folder or the parent save folder: itself;
//   inside the current directory or the working directory: the save folder
//     followed by the part below that directory;
//   a file picked in a save dialog or inside an allowed folder: itself.
// The result must still lie in the save folder, the parent save folder or an
// allowed entry after links are resolved, or it is refused too.
std::string LoadSave_MapSavePath(const char* name);

// Buffer forms: the path with its terminator in `out`; a path that does not
// fit gives the empty text (refused). Return false when the result is empty.
bool LoadSave_MapReadPath(char* out, size_t size, const char* name);
bool LoadSave_MapSavePath(char* out, size_t size, const char* name);

// Global built-in variables of this module (game_save_id, working_directory,
// temp_directory and program_directory): installs their accessors where the
// variable is registered and still a placeholder; returns the number
// installed (one family of GlobalVariables_Install).
int FolderVariables_Install();

}  // namespace kv
