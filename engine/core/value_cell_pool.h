// The pool of 16-byte value cells that hold the variables of objects kept in
// a property map. Cells are carved from blocks of 65,535 cells (about 1 MB)
// and never move, so a cell pointer stays valid until the cell is given back.
// Blocks are kept until FreeAll (shutdown). Main thread only.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/value.h"

namespace kv {

class ValueCellPool {
 public:
  static constexpr int kCellsPerBlock = 65535;
  static constexpr uint8_t kFillByte = 0x78;  // bytes of a fresh block

  ValueCellPool() = default;
  ~ValueCellPool() { FreeAll(); }
  ValueCellPool(const ValueCellPool&) = delete;
  ValueCellPool& operator=(const ValueCellPool&) = delete;

  // Pops a cell (adding a block first when none is free). The cell's bytes
  // are not initialised. Never null: running out of memory ends the process.
  RValue* Take();
  // Pushes the cell back on the free list when it lies inside one of the
  // pool's blocks (true); any other address is refused (false).
  bool Give(RValue* cell);
  // Adds one block of cells to the free list.
  void Grow();
  // Walks the free list; a cell outside every block is memory corruption:
  // it is reported on stderr, the heap-corruption flag is set and the
  // program stops. Returns the number of free cells checked.
  int64_t Verify() const;
  // True when the address is a cell of one of the blocks.
  bool Contains(const void* cell) const;

  int64_t InUse() const { return inUse_; }
  int64_t FreeCount() const { return freeCount_; }
  int BlockCount() const { return static_cast<int>(blocks_.size()); }

  // Releases every block; every cell handed out becomes invalid.
  void FreeAll();

 private:
  struct Block {
    uintptr_t first;  // address of the first cell
    uintptr_t end;    // one past the last cell
    void* memory;
  };
  int FindBlock(uintptr_t address) const;  // index into blocks_, or -1

  std::vector<Block> blocks_;  // sorted by address
  void* free_ = nullptr;       // free list through each cell's first word
  int64_t inUse_ = 0;
  int64_t freeCount_ = 0;
};

// The process-wide pool, made empty on first use.
ValueCellPool& ValueCells();

}  // namespace kv
