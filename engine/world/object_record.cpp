#include "engine/world/object_record.h"

#include <cstring>

#include "engine/core/memory.h"
#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "engine/world/object_table.h"

namespace kv {
namespace {

// Parent indexes are set by the game and may loop (parent pointers never do,
// see Object_LinkParents); no walk takes more steps than there can be objects.
constexpr int kMaxChainLength = kMaxObjectIndex + 1;

}  // namespace

namespace {

// Takes the node out of its instance's chain.
void UnchainNode(InstanceNode* node) {
  for (InstanceNode** link = &node->instance->object_nodes; *link; link = &(*link)->nextOfInstance) {
    if (*link != node) continue;
    *link = node->nextOfInstance;
    return;
  }
}

}  // namespace

void InstanceNodeList::Append(CInstance* instance) {
  auto* node = static_cast<InstanceNode*>(KV_ALLOC(sizeof(InstanceNode)));
  node->next = nullptr;
  node->prev = tail;
  node->instance = instance;
  node->list = this;
  node->nextOfInstance = instance->object_nodes;
  instance->object_nodes = node;
  if (orderChanges_ == changes_) {
    order_.push_back({node, instance});
    ++orderChanges_;
  }
  ++changes_;
  if (tail)
    tail->next = node;
  else
    head = node;
  tail = node;
  ++count;
}

bool InstanceNodeList::Remove(CInstance* instance) {
  // Nodes are appended at the tail and chained newest first, so the last
  // node of the chain on this list is the first one in list order.
  InstanceNode* n = nullptr;
  for (InstanceNode* c = instance->object_nodes; c; c = c->nextOfInstance)
    if (c->list == this) n = c;
  if (!n) return false;
  ++changes_;
  (n->prev ? n->prev->next : head) = n->next;
  (n->next ? n->next->prev : tail) = n->prev;
  UnchainNode(n);
  KV_FREE(n);
  --count;
  return true;
}

bool InstanceNodeList::Contains(const CInstance* instance) const {
  for (const InstanceNode* c = instance->object_nodes; c; c = c->nextOfInstance)
    if (c->list == this) return true;
  return false;
}

void InstanceNodeList::Clear() {
  ++changes_;
  for (InstanceNode* n = head; n;) {
    InstanceNode* next = n->next;
    UnchainNode(n);
    KV_FREE(n);
    n = next;
  }
  head = tail = nullptr;
  count = 0;
}

const std::vector<InstanceNodeList::OrderedNode>& InstanceNodeList::Order() {
  if (orderChanges_ != changes_) {
    order_.clear();
    for (InstanceNode* n = head; n; n = n->next) order_.push_back({n, n->instance});
    orderChanges_ = changes_;
  }
  return order_;
}

CObject::CObject(int index) : index(index) {}

CObject::~CObject() { Reset(); }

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
  instances.Clear();
  family_instances.Clear();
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
