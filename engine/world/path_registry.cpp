// The path registry.
#include "engine/world/path_registry.h"

#include "engine/core/console.h"
#include "engine/world/resource_table.h"

namespace kv {

namespace {
ResourceTable<CPath>& Table() {
  static ResourceTable<CPath> table;
  return table;
}
}  // namespace

int Path_Count() { return Table().Count(); }
CPath* Path_Get(int index) { return Table().Get(index); }
bool Path_Exists(int index) { return Table().Exists(index); }
const char* Path_GetName(int index) { return Table().GetName(index); }
int Path_Find(const char* name) { return Table().FindAscending(name); }

void Path_ResetSlots(int count) { Table().Reset(count); }
CPath* Path_SetSlot(int index, const char* name) { return Table().Set(index, std::make_unique<CPath>(), name); }

int Path_Add() { return Table().Append(std::make_unique<CPath>(), "__newpath%d"); }

int Path_Duplicate(int index) {
  CPath* source = Table().Get(index);
  if (source == nullptr) return -1;
  const int n = Path_Add();
  Table().Get(n)->CopyFrom(*source);
  return n;
}

bool Path_Assign(int destination, int source) {
  ResourceTable<CPath>& t = Table();
  if (!t.Exists(source) || destination < 0 || destination >= t.Count()) return false;
  if (destination == source) {
    DebugConsole().Output("ERROR: Can not assign a path to itself!\n");
    return false;
  }
  CPath* d = t.Get(destination);
  if (d == nullptr) d = t.Set(destination, std::make_unique<CPath>(), t.NamePointer(destination));
  d->CopyFrom(*t.Get(source));
  return true;
}

bool Path_Delete(int index) { return Table().Delete(index); }
void Path_FreeAll() { Table().Clear(); }
void Path_Clear() { Path_FreeAll(); }

}  // namespace kv
