// Intrusive doubly linked rings of instances. Each instance carries a few
// link records (collision-tree members, moved instances, the `with` set);
// a record points to itself while unlinked and names the ring it is on
// otherwise, so unlinking is O(1) and never needs the ring.
#pragma once

namespace kv {

class CInstance;
struct LinkRing;

struct InstanceLink {
  InstanceLink* next;
  InstanceLink* prev;
  LinkRing* owner;      // the ring this record is on; null when unlinked
  CInstance* instance;  // the instance that carries the record

  explicit InstanceLink(CInstance* carrier = nullptr)
      : next(this), prev(this), owner(nullptr), instance(carrier) {}
  InstanceLink(const InstanceLink&) = delete;
  InstanceLink& operator=(const InstanceLink&) = delete;

  bool Linked() const { return owner != nullptr; }
  inline void Unlink();
};

// A ring with a sentinel head; empty when the head points to itself.
struct LinkRing {
  InstanceLink head;
  int count = 0;

  LinkRing() = default;
  LinkRing(const LinkRing&) = delete;
  LinkRing& operator=(const LinkRing&) = delete;
  ~LinkRing() { Clear(); }

  bool Empty() const { return head.next == &head; }
  InstanceLink* First() { return head.next == &head ? nullptr : head.next; }
  // The record after `link`, or null at the end of the ring.
  InstanceLink* After(InstanceLink* link) { return link->next == &head ? nullptr : link->next; }

  // Links the record at the front (back); a record on another ring (or on
  // this one) is unlinked first.
  void PushFront(InstanceLink* link) {
    if (head.next == link) return;
    Detach(link);
    InsertAfter(&head, link);
  }
  void PushBack(InstanceLink* link) {
    if (head.prev == link) return;
    Detach(link);
    InsertAfter(head.prev, link);
  }

  // Unlinks every record.
  void Clear() {
    while (!Empty()) head.next->Unlink();
  }

 private:
  static void Detach(InstanceLink* link) {
    if (link->owner) link->Unlink();
  }
  void InsertAfter(InstanceLink* at, InstanceLink* link) {
    link->prev = at;
    link->next = at->next;
    at->next->prev = link;
    at->next = link;
    link->owner = this;
    ++count;
  }
};

inline void InstanceLink::Unlink() {
  if (!owner) return;
  prev->next = next;
  next->prev = prev;
  --owner->count;
  next = prev = this;
  owner = nullptr;
}

}  // namespace kv
