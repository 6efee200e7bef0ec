// An intrusive doubly linked list. A LinkNode lives inside the item it
// links (an instance keeps one per list it can be on); the list is a
// sentinel node. An unlinked node points to itself and has no owner.
// Main thread only.
#pragma once

namespace kv {

template <typename T>
class LinkList;

template <typename T>
struct LinkNode {
  LinkNode* next;
  LinkNode* prev;
  LinkList<T>* owner;
  T* item;  // the item that holds this node

  explicit LinkNode(T* holder = nullptr) : next(this), prev(this), owner(nullptr), item(holder) {}
  ~LinkNode() { Unlink(); }
  LinkNode(const LinkNode&) = delete;
  LinkNode& operator=(const LinkNode&) = delete;

  bool IsLinked() const { return owner != nullptr; }
  void Unlink() {
    next->prev = prev;
    prev->next = next;
    next = prev = this;
    owner = nullptr;
  }
};

template <typename T>
class LinkList {
 public:
  LinkList() : head_(nullptr) {}
  ~LinkList() { Clear(); }
  LinkList(const LinkList&) = delete;
  LinkList& operator=(const LinkList&) = delete;

  bool Empty() const { return head_.next == &head_; }
  LinkNode<T>* First() const { return head_.next == &head_ ? nullptr : head_.next; }
  LinkNode<T>* Last() const { return head_.prev == &head_ ? nullptr : head_.prev; }
  // The node after `node` in this list, or null at the end.
  LinkNode<T>* Next(const LinkNode<T>* node) const { return node->next == &head_ ? nullptr : node->next; }

  // Links the node right after the head; a node that is already the first
  // node is left alone. A node on another list (or elsewhere on this one)
  // leaves it first.
  void PushFront(LinkNode<T>* node) {
    if (head_.next == node) return;
    if (node->IsLinked()) node->Unlink();
    node->prev = &head_;
    node->next = head_.next;
    head_.next->prev = node;
    head_.next = node;
    node->owner = this;
  }

  // Links the node before the head (at the end).
  void PushBack(LinkNode<T>* node) {
    if (node->IsLinked()) node->Unlink();
    node->next = &head_;
    node->prev = head_.prev;
    head_.prev->next = node;
    head_.prev = node;
    node->owner = this;
  }

  // Unlinks every node.
  void Clear() {
    while (LinkNode<T>* n = First()) n->Unlink();
  }

  int Count() const {
    int n = 0;
    for (const LinkNode<T>* p = head_.next; p != &head_; p = p->next) ++n;
    return n;
  }

 private:
  LinkNode<T> head_;
};

}  // namespace kv
