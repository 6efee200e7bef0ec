// Size classes of the memory manager: fixed-size items carved out of large
// blocks taken from the system allocator, with a free list per class.
// Every block starts with {next block of the class; owning class}; the
// block table maps an address back to its block and so to its class.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kv {

class CBucketBase {
 public:
  virtual ~CBucketBase() = default;
  // Forgets every block, the free list and the in-use count.
  virtual void Reset() = 0;
  // Checks that every free item lies inside one of the class's blocks.
  // Returns the number of items checked; on a stray item sets the
  // corruption flag and stops the program.
  virtual int Check() = 0;
  virtual size_t ItemSize() const = 0;
  // Pushes the item back onto the free list. Returns true.
  virtual bool GiveBack(void* item) = 0;
};

// Block header at the start of every class block.
struct BucketBlockHeader {
  BucketBlockHeader* next;
  CBucketBase* owner;
};

// The block table: sorted {start, end} pairs of every class block.
void BlockTable_Add(void* start, size_t bytes);
// The owning class of the block that contains p, or nullptr.
CBucketBase* BlockTable_Find(const void* p);
void BlockTable_Reset();
size_t BlockTable_Count();

// True once a stray free-list item was found.
bool& HeapCorruptionFlag();

// The fill byte of a new class block.
constexpr uint8_t kBucketFillByte = 0x78;

template <size_t kItemSize, size_t kBlockBytes, int kManaged>
class CBucket final : public CBucketBase {
  static_assert(kItemSize >= 8 && (kItemSize & (kItemSize - 1)) == 0, "item size: power of two >= 8");

 public:
  static constexpr size_t kAllocationBytes = kBlockBytes + kItemSize + 8;
  static constexpr size_t kItemsPerBlock = kBlockBytes / kItemSize - 1;

  void Reset() override {
    blocks_ = nullptr;
    free_ = nullptr;
    inUse_ = 0;
    freeCount_ = 0;
  }

  int Check() override;
  size_t ItemSize() const override { return kItemSize; }

  bool GiveBack(void* item) override {
    *static_cast<void**>(item) = free_;
    free_ = item;
    --inUse_;
    ++freeCount_;
    return true;
  }

  // Takes one item, getting a new block first when the free list is
  // empty. Returns nullptr only when the system allocator failed.
  void* Take(bool clear);

  int64_t InUse() const { return inUse_; }
  int64_t FreeCount() const { return freeCount_; }

 private:
  bool AddBlock();

  BucketBlockHeader* blocks_ = nullptr;
  void* free_ = nullptr;
  int64_t inUse_ = 0;
  int64_t freeCount_ = 0;
};

}  // namespace kv
