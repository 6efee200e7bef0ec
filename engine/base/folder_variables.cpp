// The folder variables: the save folder (game_save_id), the working,
// temporary and program directories.
#include "engine/base/file_system.h"
#include "engine/base/os/system_info.h"
#include "engine/base/os/temp_directory.h"
#include "engine/base/save_area.h"
#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"

namespace kv {
namespace {

// Folder texts end in a separator: a backslash is added unless the text
// already ends in a slash or a backslash. An empty text stays empty (no
// folder is known, so none is invented).
bool PutFolder(RValue* out, std::string text) {
  if (!text.empty() && text.back() != '/' && text.back() != '\\') text += '\\';
  return Var_PutText(out, text);
}
bool Get_game_save_id(CInstance*, int, RValue* out) { return PutFolder(out, GetSavePrePend()); }
bool Get_working_directory(CInstance*, int, RValue* out) { return PutFolder(out, SaveArea_WorkingDirectory()); }
bool Get_temp_directory(CInstance*, int, RValue* out) { return PutFolder(out, TempDirectory_Get()); }
bool Get_program_directory(CInstance*, int, RValue* out) { return PutFolder(out, FileName_Path(GetProgramPath())); }

const BuiltinVariableRow kRows[] = {
    {"game_save_id", Get_game_save_id, nullptr},
    {"working_directory", Get_working_directory, nullptr},
    {"temp_directory", Get_temp_directory, nullptr},
    {"program_directory", Get_program_directory, nullptr},
};

}  // namespace

int FolderVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv
