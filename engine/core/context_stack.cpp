#include "engine/core/context_stack.h"

#include "engine/core/collector.h"
#include "engine/core/memory.h"

namespace kv {

namespace {

struct ContextStack {
  TWObjectBase** items = nullptr;
  int count = 0;
  int capacity = 0;
};

ContextStack& Stack() {
  static ContextStack stack;
  return stack;
}

}  // namespace

void ContextStackPush(TWObjectBase* object) {
  if (!Collector_Mode()) return;
  ContextStack& s = Stack();
  if (s.count == s.capacity) {
    const int grown = s.capacity == 0 ? 1 : s.capacity * 2;
    auto* items = static_cast<TWObjectBase**>(KV_REALLOC(s.items, sizeof(TWObjectBase*) * static_cast<size_t>(grown)));
    if (items == nullptr) OutOfMemoryHandler(sizeof(TWObjectBase*) * static_cast<size_t>(grown));
    s.items = items;
    s.capacity = grown;
  }
  s.items[s.count++] = object;
}

void ContextStackPop() {
  ContextStack& s = Stack();
  if (s.count > 0) --s.count;
}

TWObjectBase* ContextStackTop() {
  const ContextStack& s = Stack();
  return s.count > 0 ? s.items[s.count - 1] : nullptr;
}

int ContextStackDepth() { return Stack().count; }

bool ContextScope::Push(TWObjectBase* object) {
  const int before = ContextStackDepth();
  ContextStackPush(object);
  return ContextStackDepth() > before;
}

void ObjectRefCopyHook(TWObjectBase* receiving, TWObjectBase* copied) {}

void ContextStack_Reset() {
  ContextStack& s = Stack();
  MemFree(s.items);
  s = ContextStack{};
}

}  // namespace kv
