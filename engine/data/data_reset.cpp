#include "engine/data/data_reset.h"

#include "engine/base/base_reset.h"
#include "engine/data/buffer/buffer_async.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/data/ds/ds_grid.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/data/files/file_builtins.h"
#include "engine/data/files/file_slots.h"
#include "engine/data/files/ini_current.h"
#include "engine/data/files/json.h"
#include "engine/data/files/machine_id.h"

namespace kv {

void Data_ResetState() {
  File_CloseAll();
  Ini_Close();
  FileFind_Reset();
  BufferAsync_ResetState();
  Buffer_DeleteAll();
  Ds_FreeAll();
  CDS_Grid::SetRuntimeChecks(true);
  Json_SetObjectMembersHook(nullptr);
  MachineId_SetOverride(nullptr);
}

void Data_Reset() {
  Data_ResetState();
  Base_Reset();
}

}  // namespace kv
