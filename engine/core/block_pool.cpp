#include "engine/core/block_pool.h"

#include "engine/core/memory.h"

namespace kv {

BlockPool::BlockPool(int recordsPerBlock, size_t recordBytes)
    : recordsPerBlock_(recordsPerBlock > 0 ? recordsPerBlock : 1), recordBytes_(recordBytes > 0 ? recordBytes : 1) {
  AddBlock();
}

BlockPool::~BlockPool() {
  for (int i = 0; i < blockCount_; ++i) MemFree(blocks_[i]);
  MemFree(blocks_);
}

void* BlockPool::AddBlock() {
  if (blockCount_ == blockCapacity_) {
    const int grown = blockCapacity_ > 0 ? blockCapacity_ * 2 : 4;
    auto** blocks = static_cast<void**>(KV_REALLOC(blocks_, sizeof(void*) * static_cast<size_t>(grown)));
    if (blocks == nullptr) OutOfMemoryHandler(sizeof(void*) * static_cast<size_t>(grown));
    blocks_ = blocks;
    blockCapacity_ = grown;
  }
  const size_t bytes = recordBytes_ * static_cast<size_t>(recordsPerBlock_);
  void* block = KV_ALLOC_CLEAR(bytes);
  if (block == nullptr) OutOfMemoryHandler(bytes);
  blocks_[blockCount_++] = block;
  return block;
}

void* BlockPool::Record(int block, int record) const {
  if (block < 0 || block >= blockCount_ || record < 0 || record >= recordsPerBlock_) return nullptr;
  return static_cast<char*>(blocks_[block]) + recordBytes_ * static_cast<size_t>(record);
}

}  // namespace kv
