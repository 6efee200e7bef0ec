// Small stateless file-system services shared by the file built-ins, the
// game loader and the built-in variables: the current directory, existence
// tests, the parts of a file name, and folder creation and removal.
//
// Names are UTF-8. Both '\' and '/' separate folders in file names.
#pragma once
#include <string>

namespace kv {

// The process's current directory.
std::string GetCurrentDirectoryText();

// True for an existing entry that is neither a folder nor a device (links
// are followed).
bool FileExistsOnDisk(const std::string& path);
// True for an existing folder (links are followed).
bool DirectoryExists(const std::string& path);

// The part before the last separator, without it; empty when there is no
// separator or the only one is the first character.
std::string FileName_Path(const std::string& name);
// "X:" when the name begins with a drive letter and a colon; else empty.
std::string FileName_Drive(const std::string& name);
// The part after the last separator; the whole name when there is none.
std::string FileName_Name(const std::string& name);
// The part from the last '.' to the end, dot included; empty without a dot.
std::string FileName_Ext(const std::string& name);

// Removes one trailing '\' from a text of at least two characters.
std::string& Path_StripTrailingBackslash(std::string& text);

// Creates one folder (mode 0777 less the umask); true when it was made.
bool Directory_Create(const std::string& path);
// Creates a folder with every missing parent; true when it exists at the
// end. The root "/" counts as existing; a trailing separator is ignored. A
// name without any separator has no parent to be made in: false unless it
// exists already (so "a/b" works relative to the current folder only when
// "a" exists).
bool Directory_CreateWithParents(const std::string& path);
// Creates every missing folder of the folder that holds `filePath` (the text
// up to its last separator); a name without a separator does nothing.
bool File_CreatePathDirectories(const std::string& filePath);

// Removes a folder with everything in it. Links inside it are removed as
// links, never followed; a path that is itself a link is not removed. Stops
// at the first entry it cannot remove (what was removed stays removed).
// False for a missing path or any failure.
bool Directory_RemoveRecursive(const std::string& path);

}  // namespace kv
