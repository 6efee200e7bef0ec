// The object record: the type of an instance, with its defaults (sprite,
// mask, depth, flags), its parent and the two instance lists every object
// keeps, its event table (a code object per event, made from the archive)
// and its physics settings.
#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/world/event_record.h"

namespace kv {

class CInstance;

struct InstanceNodeList;

// A node of an object's instance list. The nodes of one instance (one per
// list it is on) are also chained from the instance (CInstance::
// object_nodes, newest first), so removal and the membership test look at
// the instance's few nodes instead of walking the list.
struct InstanceNode {
  InstanceNode* next;
  InstanceNode* prev;
  CInstance* instance;
  InstanceNodeList* list;       // the list holding the node
  InstanceNode* nextOfInstance;  // the instance's next (older) node
};

// An insertion-ordered list of instances {head, tail, count}. Nodes come
// from the memory manager. Walkers that may see the current instance
// removed read `next` before handling the node's instance.
struct InstanceNodeList {
  InstanceNode* head = nullptr;
  InstanceNode* tail = nullptr;
  int count = 0;

  InstanceNodeList() = default;
  InstanceNodeList(const InstanceNodeList&) = delete;
  InstanceNodeList& operator=(const InstanceNodeList&) = delete;
  ~InstanceNodeList() { Clear(); }

  void Append(CInstance* instance);
  // Removes the first node (in list order) holding the instance; false when
  // none does.
  bool Remove(CInstance* instance);
  bool Contains(const CInstance* instance) const;
  // Frees every node.
  void Clear();

  // A count of the changes made to the list (every append and removal).
  uint64_t Changes() const { return changes_; }
  // The nodes with their instances in list order, made again when the list
  // changed other than by appending (instance_walk.h walks it).
  struct OrderedNode {
    InstanceNode* node;
    CInstance* instance;
  };
  const std::vector<OrderedNode>& Order();

 private:
  uint64_t changes_ = 0;
  std::vector<OrderedNode> order_;
  uint64_t orderChanges_ = 0;  // changes_ when order_ matched the list
};

// Object flag bits.
enum ObjectFlags : uint8_t {
  OBJECT_SOLID = 0x01,
  OBJECT_VISIBLE = 0x02,
  OBJECT_PERSISTENT = 0x04,
  OBJECT_COLLISION_EVENTS = 0x08,  // takes part in collision events
  OBJECT_COLLISIONS_ENABLED = 0x10,
};

constexpr int kMaxObjectIndex = 99999;  // object indexes are 0..99999

// Event types 0..14 (create, destroy, alarm, step, collision, keyboard,
// mouse, other, draw, key press, key release, trigger, clean-up, gesture,
// pre-create).
constexpr int kObjectEventTypes = 15;

// The physics settings of an object (archive format 6 and later).
struct ObjectPhysics {
  bool sensor = false;
  uint32_t shape = 0;
  float density = 0.5f, restitution = 0.1f;
  int32_t group = 0;
  float linearDamping = 0.1f, angularDamping = 0.1f;
  float friction = 0.2f;
  bool awake = true, kinematic = false;
  std::vector<std::pair<float, float>> points;  // shape points
};

class CObject {
 public:
  explicit CObject(int index);
  ~CObject();
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;

  // Defaults of a fresh record: the name is freed, every event handler
  // deleted and the nodes of both instance lists freed.
  void Reset();
  // Keeps a copy of a non-empty text; empty or null leaves no name.
  void SetName(const char* text);
  const char* Name() const { return name; }

  bool Solid() const { return (flags & OBJECT_SOLID) != 0; }
  bool Visible() const { return (flags & OBJECT_VISIBLE) != 0; }
  bool Persistent() const { return (flags & OBJECT_PERSISTENT) != 0; }

  // The parent's record: the parent index when it lies in 0..99999 and
  // names an existing object, else null.
  CObject* Parent() const;
  // True when `ancestor` is found on the parent chain (the object itself
  // does not count).
  bool IsDescendantOf(int ancestor) const;
  // True when this object is `index` or descends from it.
  bool IsOrDescendsFrom(int index) const { return this->index == index || IsDescendantOf(index); }

  uint8_t flags = OBJECT_VISIBLE | OBJECT_COLLISIONS_ENABLED;
  int32_t sprite = -1;
  int32_t depth = 0;
  int32_t parent = -1;  // negative or a missing object: none
  int32_t mask = -1;
  char* name = nullptr;  // memory-manager copy
  int32_t index;
  bool uses_physics = false;
  CObject* parent_object = nullptr;  // set by Object_LinkParents

  // The event table: per type, events by sub-number (null: no event).
  std::vector<std::unique_ptr<CEvent>> events[kObjectEventTypes];
  ObjectPhysics physics;

  InstanceNodeList instances;         // instances whose object is exactly this one
  InstanceNodeList family_instances;  // instances of this object and its descendants
};

// Appends the instance to the object's `instances` list and to the
// `family_instances` list of the object and of every ancestor (following
// `parent_object`).
void AddInstanceToObjectLists(CObject* object, CInstance* instance);
// Removes the first node holding the instance from the same lists.
void RemoveInstanceFromObjectLists(CObject* object, CInstance* instance);

}  // namespace kv
