#include "engine/world/object_record.h"

#include <cstring>

#include "engine/core/memory.h"
#include "engine/core/value.h"
#include "engine/world/object_table.h"

namespace kv {
namespace {

// Parent indexes are set by the game and may loop (parent pointers never do,
// see Object_LinkParents); no walk takes more steps than there can be objects.
constexpr int kMaxChainLength = kMaxObjectIndex + 1;

}  // namespace

void InstanceNodeList::Append(CInstance* instance) {
  auto* node = static_cast<InstanceNode*>(KV_ALLOC(sizeof(InstanceNode)));
  node->next = nullptr;
  node->prev = tail;
  node->instance = instance;
  if (tail)
    tail->next = node;
  else
    head = node;
  tail = node;
  ++count;
}

bool InstanceNodeList::Remove(CInstance* instance) {
  for (InstanceNode* n = head; n; n = n->next) {
    if (n->instance != instance) continue;
    (n->prev ? n->prev->next : head) = n->next;
    (n->next ? n->next->prev : tail) = n->prev;
    KV_FREE(n);
    --count;
    return true;
  }
  return false;
}

bool InstanceNodeList::Contains(const CInstance* instance) const {
  for (InstanceNode* n = head; n; n = n->next)
    if (n->instance == instance) return true;
  return false;
}

void InstanceNodeList::Clear() {
  for (InstanceNode* n = head; n;) {
    InstanceNode* next = n->next;
    KV_FREE(n);
    n = next;
  }
  head = tail = nullptr;
  count = 0;
}

CObject::CObject(int index) : index(index) {}

CObject::~CObject() {
  Reset();
  instances.Clear();
  family_instances.Clear();
}

void CObject::Reset() {
  sprite = -1;
  parent = -1;
  mask = -1;
  flags = OBJECT_VISIBLE | OBJECT_COLLISIONS_ENABLED;
  depth = 0;
  parent_object = nullptr;
  uses_physics = false;
  Code_MemFree(name);
  name = nullptr;
  for (auto& kind : events) kind.clear();
}

void CObject::SetName(const char* text) {
  Code_MemFree(name);
  name = (text && *text) ? StringDuplicate(text) : nullptr;
}

CObject* CObject::Parent() const {
  if (parent < 0 || parent > kMaxObjectIndex) return nullptr;
  return Object_Get(parent);
}

bool CObject::IsDescendantOf(int ancestor) const {
  const CObject* o = Parent();
  for (int steps = 0; o && steps < kMaxChainLength; ++steps) {
    if (o->index == ancestor) return true;
    o = o->Parent();
  }
  return false;
}

void AddInstanceToObjectLists(CObject* object, CInstance* instance) {
  if (!object) return;
  object->instances.Append(instance);
  CObject* o = object;
  for (int steps = 0; o && steps < kMaxChainLength; ++steps) {
    o->family_instances.Append(instance);
    o = o->parent_object;
  }
}

void RemoveInstanceFromObjectLists(CObject* object, CInstance* instance) {
  if (!object) return;
  object->instances.Remove(instance);
  CObject* o = object;
  for (int steps = 0; o && steps < kMaxChainLength; ++steps) {
    o->family_instances.Remove(instance);
    o = o->parent_object;
  }
}

}  // namespace kv
