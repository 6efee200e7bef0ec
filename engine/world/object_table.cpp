#include "engine/world/object_table.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/world/instance.h"
#include "engine/world/instance_registry.h"
#include "engine/world/room_live.h"

namespace kv {
namespace {

struct ObjectTable {
  std::vector<std::unique_ptr<CObject>> records;  // by index
  int count = 0;                                  // next free number
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

// Instances of a deleted object leave its lists (and its ancestors') and
// are left with no object record; instances of its descendants leave the
// family lists of its ancestors, which they can no longer reach.
void DetachInstances(CObject* doomed) {
  for (CObject* a = doomed->parent_object; a; a = a->parent_object)
    for (InstanceNode* n = doomed->family_instances.head; n; n = n->next) a->family_instances.Remove(n->instance);
  while (doomed->instances.head) {
    CInstance* i = doomed->instances.head->instance;
    doomed->instances.Remove(i);
    if (i->object == doomed) i->object = nullptr;
    if (i->previous_object == doomed) i->previous_object = nullptr;
  }
  for (CInstance* i : Pending_ChangedObjects().Items()) {
    if (i->object == doomed) i->object = nullptr;
    if (i->previous_object == doomed) i->previous_object = nullptr;
  }
}

// Everything that may point at a record about to be freed lets go of it:
// its instances, and every record that names it as its parent.
void ForgetRecord(ObjectTable& t, CObject* doomed) {
  if (doomed == nullptr) return;
  DetachInstances(doomed);
  for (auto& r : t.records)
    if (r && r->parent_object == doomed) r->parent_object = nullptr;
}

}  // namespace

CObject* Object_Get(int index) {
  const ObjectTable& t = Table();
  if (index < 0 || static_cast<size_t>(index) >= t.records.size()) return nullptr;
  return t.records[static_cast<size_t>(index)].get();
}

bool Object_Exists(int index) { return Object_Get(index) != nullptr; }

const char* Object_GetName(int index) {
  const CObject* o = Object_Get(index);
  return o ? o->Name() : "<undefined>";
}

int Object_Count() { return Table().count; }

CObject* Object_Insert(int index) {
  if (index < 0 || index > kMaxObjectIndex) return nullptr;
  ObjectTable& t = Table();
  if (static_cast<size_t>(index) >= t.records.size()) t.records.resize(static_cast<size_t>(index) + 1);
  // A record replaced here (a second object chunk) may be another record's
  // parent: the pointers to it go before it is freed, whether or not the
  // parents are linked again afterwards.
  ForgetRecord(t, t.records[static_cast<size_t>(index)].get());
  t.records[static_cast<size_t>(index)] = std::make_unique<CObject>(index);
  if (t.count <= index) t.count = index + 1;
  return t.records[static_cast<size_t>(index)].get();
}

int Object_Add() {
  const int index = Table().count;
  CObject* o = Object_Insert(index);
  if (!o) return -1;
  char name[32];
  std::snprintf(name, sizeof name, "__newobject%d", index);
  o->SetName(name);
  return index;
}

bool Object_Delete(int index) {
  ObjectTable& t = Table();
  if (index >= 0 && static_cast<size_t>(index) < t.records.size()) {
    ForgetRecord(t, t.records[static_cast<size_t>(index)].get());
    t.records[static_cast<size_t>(index)].reset();
  }
  return true;
}

void Object_LinkParents() {
  ObjectTable& t = Table();
  for (auto& r : t.records)
    if (r) r->parent_object = r->Parent();
  // Cut loops: a record that reaches itself through parent pointers loses
  // its own parent pointer.
  const size_t limit = t.records.size();
  for (auto& r : t.records) {
    if (!r) continue;
    const CObject* o = r->parent_object;
    for (size_t steps = 0; o && steps <= limit; ++steps) {
      if (o == r.get()) {
        r->parent_object = nullptr;
        break;
      }
      o = o->parent_object;
    }
  }
}

void Object_ClearAll() {
  // Live rooms and carried copies go first (their instances point at
  // records, also while off the object lists); any other instance keeps no
  // pointer to a deleted record.
  Room_ResetLiveRooms();
  ObjectTable& t = Table();
  for (auto& r : t.records)
    if (r) DetachInstances(r.get());
  t.records.clear();
  t.count = 0;
}

}  // namespace kv
