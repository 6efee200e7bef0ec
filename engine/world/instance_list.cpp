#include "engine/world/instance_list.h"

#include <algorithm>

#include "engine/world/instance.h"

namespace kv {

void InstanceList::InsertByDepth(CInstance* i) {
  if (i->room_list) i->room_list->Remove(i);
  CInstance* p = tail;
  while (p && !(i->depth >= p->list_depth)) p = p->prev_in_room;
  if (p) {
    i->prev_in_room = p;
    i->next_in_room = p->next_in_room;
    (p->next_in_room ? p->next_in_room->prev_in_room : tail) = i;
    p->next_in_room = i;
  } else {
    i->prev_in_room = nullptr;
    i->next_in_room = head;
    (head ? head->prev_in_room : tail) = i;
    head = i;
  }
  i->list_depth = i->depth;
  i->room_list = this;
  ++count;
}

void InstanceList::Append(CInstance* i) {
  if (i->room_list) i->room_list->Remove(i);
  i->prev_in_room = tail;
  i->next_in_room = nullptr;
  (tail ? tail->next_in_room : head) = i;
  tail = i;
  i->room_list = this;
  ++count;
}

bool InstanceList::Remove(CInstance* i) {
  if (i->room_list != this) return false;
  (i->prev_in_room ? i->prev_in_room->next_in_room : head) = i->next_in_room;
  (i->next_in_room ? i->next_in_room->prev_in_room : tail) = i->prev_in_room;
  i->next_in_room = i->prev_in_room = nullptr;
  i->room_list = nullptr;
  --count;
  return true;
}

void InstanceList::UnlinkAll() {
  while (head) Remove(head);
}

bool InstanceArray::Contains(const CInstance* i) const {
  return std::find(items_.begin(), items_.end(), i) != items_.end();
}

int InstanceArray::AddUnique(CInstance* i) {
  const auto it = std::find(items_.begin(), items_.end(), i);
  if (it != items_.end()) return static_cast<int>(it - items_.begin());
  items_.push_back(i);
  return Count() - 1;
}

bool InstanceArray::Remove(CInstance* i) {
  const auto it = std::remove(items_.begin(), items_.end(), i);
  if (it == items_.end()) return false;
  items_.erase(it, items_.end());
  return true;
}

}  // namespace kv
