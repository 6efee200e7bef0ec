// The loaded game's variables: debug_mode, game_id, game_display_name and
// game_project_name, from the archive's header.
#include "engine/core/builtin_variable_values.h"
#include "engine/core/builtin_variables.h"
#include "engine/runner/archive/loader_state.h"

namespace kv {
namespace {

bool Get_debug_mode(CInstance*, int, RValue* out) { return Var_PutNumber(out, (Loader_Header().noDebug & 1) ? 0 : 1); }
bool Get_game_id(CInstance*, int, RValue* out) { return Var_PutNumber(out, Loader_Header().gameId); }
bool Get_game_display_name(CInstance*, int, RValue* out) { return Var_PutText(out, Loader_Header().displayName); }
bool Get_game_project_name(CInstance*, int, RValue* out) { return Var_PutText(out, Loader_Header().gameName); }

const BuiltinVariableRow kRows[] = {
    {"debug_mode", Get_debug_mode, nullptr},
    {"game_id", Get_game_id, nullptr},
    {"game_display_name", Get_game_display_name, nullptr},
    {"game_project_name", Get_game_project_name, nullptr},
};

}  // namespace

int GameInfoVariables_Install() { return BuiltinVariable_InstallRows(kRows); }

}  // namespace kv
