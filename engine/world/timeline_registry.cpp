// The time-line registry.
#include "engine/world/timeline_registry.h"

#include "engine/world/resource_table.h"

namespace kv {

namespace {
ResourceTable<CTimeLine>& Table() {
  static ResourceTable<CTimeLine> table;
  return table;
}
int g_preparing = -1;
}  // namespace

int TimeLine_Count() { return Table().Count(); }
CTimeLine* TimeLine_Get(int index) { return Table().Get(index); }
bool TimeLine_Exists(int index) { return Table().Exists(index); }
const char* TimeLine_GetName(int index) { return Table().GetName(index); }
int TimeLine_Find(const char* name) { return Table().FindAscending(name); }

void TimeLine_ResetSlots(int count) { Table().Reset(count); }
CTimeLine* TimeLine_SetSlot(int index, const char* name) {
  return Table().Set(index, std::make_unique<CTimeLine>(), name);
}

int TimeLine_Add() { return Table().Append(std::make_unique<CTimeLine>(), "__newtimeline%d"); }
bool TimeLine_Delete(int index) { return Table().Delete(index); }

bool TimeLine_Prepare(bool codeAvailable) {
  for (int i = 0; i < Table().Count(); ++i) {
    CTimeLine* t = Table().Get(i);
    if (t == nullptr) continue;
    g_preparing = i;
    if (!t->Prepare(codeAvailable)) return false;
  }
  return true;
}

int TimeLine_Preparing() { return g_preparing; }
void TimeLine_FreeAll() {
  Table().Clear();
  g_preparing = -1;
}

}  // namespace kv
