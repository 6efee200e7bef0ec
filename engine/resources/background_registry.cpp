// The background registry.
#include "engine/resources/background_registry.h"

#include "engine/world/resource_table.h"

namespace kv {

namespace {
ResourceTable<CBackground>& Table() {
  // Never destroyed (backgrounds may hold textures; see the sprite registry).
  static ResourceTable<CBackground>& table = *new ResourceTable<CBackground>;
  return table;
}
}  // namespace

int Background_Count() { return Table().Count(); }
CBackground* Background_Get(int index) { return Table().Get(index); }
bool Background_Exists(int index) { return Table().Exists(index); }
const char* Background_GetName(int index) { return Table().GetName(index); }
int Background_Find(const char* name) { return Table().FindAscending(name); }

void Background_ResetSlots(int count) { Table().Reset(count); }
CBackground* Background_SetSlot(int index, const char* name) {
  return Table().Set(index, std::make_unique<CBackground>(), name);
}

int Background_AddNew() { return Table().Append(std::make_unique<CBackground>(), "__newbackground%d"); }

int Background_Duplicate(int index) {
  CBackground* source = Table().Get(index);
  if (source == nullptr) return -1;
  const int n = Background_AddNew();
  Table().Get(n)->CopyFrom(*source);
  return n;
}

bool Background_Assign(int destination, int source) {
  ResourceTable<CBackground>& t = Table();
  if (!t.Exists(source) || destination < 0 || destination >= t.Count()) return false;
  if (destination == source) return true;
  CBackground* d = t.Get(destination);
  if (d == nullptr) d = t.Set(destination, std::make_unique<CBackground>(), t.NamePointer(destination));
  d->CopyFrom(*t.Get(source));
  return true;
}

bool Background_Delete(int index) { return Table().Delete(index); }
void Background_FreeAll() { Table().Clear(); }

}  // namespace kv
