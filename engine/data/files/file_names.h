// The file-name built-ins' text rules (the parts of a name come from
// file_system.h; these add the save-area look-ups and the extension rules).
#pragma once
#include <string>

namespace kv {

// The folder part of a name with a closing backslash. A name without a
// folder part is looked up as a file (save area, then read area) and the
// folder of that full path is used; "" when the file is in neither.
std::string File_NamePath(const std::string& name);
// The same folder part without a closing separator.
std::string File_NameDir(const std::string& name);
// The name with its extension (from its last '.') replaced; an extension
// without a leading dot gets one; an empty one removes the old.
std::string File_NameChangeExt(const std::string& name, const std::string& extension);

// True when a mapped save path may be removed by directory_destroy: not
// empty and not the save folder (or parent save folder) itself.
bool File_MayRemoveFolder(const std::string& savePath);

}  // namespace kv
