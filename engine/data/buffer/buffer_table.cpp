#include "engine/data/buffer/buffer_table.h"

#include <vector>

#include "engine/core/error.h"
#include "engine/core/threads.h"

namespace kv {

namespace {

constexpr int32_t kFirstCapacity = 32;

struct Table {
  Mutex alloc{"Buffer_Alloc"};
  std::vector<Buffer*> slots;
};

Table& T() {
  static Table* table = new Table();  // outlives every static destructor
  return *table;
}

// The placeholder of a reserved slot; never dereferenced.
Buffer* Reserved() {
  static char mark;
  return reinterpret_cast<Buffer*>(&mark);
}

bool InTable(int32_t index) { return index >= 0 && index < static_cast<int32_t>(T().slots.size()); }

}  // namespace

int32_t Buffer_AllocIndex() {
  Table& t = T();
  MutexLock lock(t.alloc);
  for (size_t i = 0; i < t.slots.size(); ++i) {
    if (t.slots[i] == nullptr) {
      t.slots[i] = Reserved();
      return static_cast<int32_t>(i);
    }
  }
  const size_t first = t.slots.size();
  t.slots.resize(first == 0 ? kFirstCapacity : first * 2, nullptr);
  t.slots[first] = Reserved();
  return static_cast<int32_t>(first);
}

void Buffer_Store(int32_t index, Buffer* buffer) {
  Table& t = T();
  MutexLock lock(t.alloc);
  if (!InTable(index) || t.slots[static_cast<size_t>(index)] != Reserved()) {
    delete buffer;  // not a reserved slot: never leak or overwrite
    return;
  }
  t.slots[static_cast<size_t>(index)] = buffer;
}

int32_t Buffer_Register(Buffer* buffer) {
  const int32_t index = Buffer_AllocIndex();
  Buffer_Store(index, buffer);
  return index;
}

Buffer* Buffer_Get(int32_t index) {
  // The lookup takes the lock too: another thread's allocation may move the
  // slot array.
  MutexLock lock(T().alloc);
  if (!InTable(index)) return nullptr;
  Buffer* b = T().slots[static_cast<size_t>(index)];
  return b == Reserved() ? nullptr : b;
}

int32_t Buffer_Create(int32_t size, uint32_t type, int32_t alignment) {
  if (type > BUFFER_VBUFFER) {
    RaiseRuntimeError(
        "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, buffer_vbuffer");
    return -1;
  }
  const int32_t index = Buffer_AllocIndex();
  Buffer* b;
  if (type == BUFFER_FAST) {
    b = new Buffer_Fast(size, type, alignment);
  } else {
    b = new Buffer_Standard(size, type, alignment);
  }
  Buffer_Store(index, b);
  return index;
}

int32_t Buffer_CreateFromData(uint8_t* data, int32_t size, bool owns) {
  return Buffer_Register(Buffer_Standard::IBuffer_Wrap(data, size, BUFFER_FIXED, 1, owns));
}

void Buffer_Delete(int32_t index) {
  Table& t = T();
  Buffer* b = nullptr;
  {
    MutexLock lock(t.alloc);
    if (!InTable(index)) return;
    b = t.slots[static_cast<size_t>(index)];
    if (b == Reserved()) return;
    t.slots[static_cast<size_t>(index)] = nullptr;
  }
  delete b;
}

void Buffer_DeleteAll() {
  Table& t = T();
  std::vector<Buffer*> old;
  {
    MutexLock lock(t.alloc);
    old.swap(t.slots);
  }
  for (Buffer* b : old) {
    if (b != Reserved()) delete b;
  }
}

int Buffer_WriteByIndex(int32_t index, int type, const RValue* value) {
  Buffer* b = Buffer_Get(index);
  if (b == nullptr) {
    RaiseRuntimeError("Illegal Buffer Index %d", index);
    return -1;
  }
  return b->Write(type, value);
}

int32_t Buffer_TableCapacity() {
  Table& t = T();
  MutexLock lock(t.alloc);
  return static_cast<int32_t>(t.slots.size());
}

}  // namespace kv
