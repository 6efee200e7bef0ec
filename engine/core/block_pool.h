// A pool of fixed-size records allocated a block at a time (the collision
// tree's node records, 152 bytes each). Blocks are zeroed, never move and
// are freed only with the pool. Main thread only.
#pragma once
#include <cstddef>

namespace kv {

class BlockPool {
 public:
  static constexpr size_t kDefaultRecordBytes = 152;

  // Allocates the first block of `recordsPerBlock` records (at least 1).
  explicit BlockPool(int recordsPerBlock, size_t recordBytes = kDefaultRecordBytes);
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  // Appends a new zeroed block and returns it.
  void* AddBlock();

  int RecordsPerBlock() const { return recordsPerBlock_; }
  size_t RecordBytes() const { return recordBytes_; }
  int BlockCount() const { return blockCount_; }
  void* Block(int i) const { return i >= 0 && i < blockCount_ ? blocks_[i] : nullptr; }
  // Record r of block b, or null outside the pool.
  void* Record(int block, int record) const;

 private:
  int recordsPerBlock_;
  size_t recordBytes_;
  void** blocks_ = nullptr;
  int blockCount_ = 0;
  int blockCapacity_ = 0;
};

}  // namespace kv
