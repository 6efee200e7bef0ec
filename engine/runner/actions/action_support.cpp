#include "engine/runner/actions/action_support.h"


#include "engine/core/memory.h"
#include "engine/world/game_builtins.h"
#include "engine/world/instance.h"

namespace kv {

void RelativePosition(CInstance* self, float* x, float* y) {
  if (!Relative() || !self) return;
  *x += self->x;
  *y += self->y;
}

std::string ActionText(RValue* args, int index) {
  char* buffer = nullptr;
  char* cursor = nullptr;
  int capacity = 0;
  AppendValueText(&cursor, &buffer, &capacity, &args[index]);
  std::string text = buffer ? std::string(buffer, static_cast<size_t>(cursor - buffer)) : std::string();
  if (buffer) Code_MemFree(buffer);
  Dialog_ConvertHashNewlines(&text);
  return text;
}

bool CallBuiltinNamed(const char* name, CInstance* self, CInstance* other, RValue& result, int argc,
                      RValue* args) {
  BuiltinFunction* entry = nullptr;
  BuiltinRoutine routine = nullptr;
  if (!Builtin_GetInfo(Builtin_FindIndex(name), &entry, &routine, nullptr, nullptr) || !routine) return false;
  // The called routine may read past argc (its spare arguments read as
  // undefined), so the arguments go through a padded copy.
  RValue padded[16 + kBuiltinSpareArgs];
  for (RValue& v : padded) MakeUndefined(&v);
  for (int i = 0; i < argc && i < 16; ++i) padded[i] = args[i];
  BuiltinCallScope scope(entry);
  routine(result, self, other, argc, padded);
  return true;
}

bool CompareByOperation(double value, double number, int operation) {
  if (operation == 1) return value < number;
  if (operation == 2) return value > number;
  return value == number;
}

}  // namespace kv
