#include "engine/services/async/async_builtins.h"

#include "engine/services/async/dialog_builtins.h"
#include "engine/services/async/highscore_builtins.h"
#include "engine/services/async/http_builtins.h"
#include "engine/services/async/program_builtins.h"

namespace kv {

void InitAsyncServiceFunctions() {
  RegisterDialogBuiltins();
  RegisterHighScoreBuiltins();
  RegisterHttpBuiltins();
  RegisterProgramBuiltins();
}

}  // namespace kv
