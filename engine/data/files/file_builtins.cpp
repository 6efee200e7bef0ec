#include "engine/data/files/file_builtins.h"

#include "engine/data/files/file_slots.h"

namespace kv {

void InitFileFunctions() {
  File_InitTextSlots();
  File_InitBinarySlots();
  RegisterTextFileFunctions();
  RegisterBinaryFileFunctions();
  RegisterSingleFileFunctions();
  RegisterFileSystemFunctions();
  RegisterIniFunctions();
  RegisterJsonFunctions();
}

}  // namespace kv
