// Motion-planning grids: a block of cells over the room, each free (0) or
// blocked (-1), searched breadth-first for a route between two points. The
// grid table reuses the lowest empty slot. The search queue is shared by
// all grids and kept between searches. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

class CInstance;
class CPath;

class CGrid {
 public:
  // Cells smaller than 1 become 1 so no position divides by zero; a
  // negative cell count becomes 0.
  CGrid(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth, int32_t cellHeight);
  virtual ~CGrid() = default;

  bool Inside(int32_t h, int32_t v) const { return h >= 0 && h < hcells && v >= 0 && v < vcells; }
  int32_t& Cell(int32_t h, int32_t v) { return cells[static_cast<size_t>(h) * vcells + v]; }
  int32_t GetCell(int32_t h, int32_t v) const;  // -1 outside
  void SetCell(int32_t h, int32_t v, int32_t value);  // nothing outside
  void ClearAll();
  void ClearRectangle(float x1, float y1, float x2, float y2);
  void AddRectangle(float x1, float y1, float x2, float y2);
  // Blocks the cells under every live instance of the target (object,
  // instance id or all); with `precise` only cells the instance's mask
  // meets.
  void AddInstances(CInstance* self, int target, bool precise);
  // Fills the path with a route start -> cell centres -> goal; false (the
  // path untouched) when either end is outside or blocked or no route
  // exists.
  bool FindPath(CPath* path, float xstart, float ystart, float xgoal, float ygoal, bool allowdiag);

  int32_t left, top, cellWidth, cellHeight, hcells, vcells;
  std::vector<int32_t> cells;  // column by column: (h, v) at h * vcells + v

 private:
  void FillRectangle(float x1, float y1, float x2, float y2, int32_t value);
  bool CellOf(float x, float y, int32_t* h, int32_t* v) const;
};

int MpGrid_Create(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth, int32_t cellHeight);
CGrid* MpGrid_Get(int id);  // null for a bad id or an empty slot
void MpGrid_Destroy(int id);
void MpGrid_DestroyAll();   // shutdown: every grid and the table
size_t MpGrid_QueueCapacity();

// Drawing goes through a hook (filled rectangle, one colour for all
// corners) so the world does not depend on the graphics module.
using MpGridRectHook = void (*)(float x1, float y1, float x2, float y2, uint32_t colour);
void MpGrid_SetDrawHook(MpGridRectHook hook);
void MpGrid_Draw(int id);

}  // namespace kv
