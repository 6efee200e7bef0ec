// A two-dimensional array of script values. Cell (x, y) is element
// x + y * width. Rectangles are clamped to the grid; disks cover the cells
// whose centre offsets (x - xm, y - ym) lie within the radius. Scans run x
// ascending in the outer loop and y ascending in the inner loop.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/value.h"
#include "engine/data/ds/ds_compare.h"

namespace kv {

enum GridOp : int32_t { kGridOpSet = 1, kGridOpAdd = 2, kGridOpMultiply = 3 };

class CDS_Grid {
 public:
  CDS_Grid() = default;
  CDS_Grid(int32_t w, int32_t h) { SetSize(w, h); }
  ~CDS_Grid() { Free(); }
  CDS_Grid(const CDS_Grid&) = delete;
  CDS_Grid& operator=(const CDS_Grid&) = delete;

  // Releases every cell; w x h cells of real 0 (none when either is 0).
  // Negative sizes count as 0; a size above the slot limit gives 0 x 0 and
  // returns false.
  bool SetSize(int32_t w, int32_t h);
  void Free() { SetSize(0, 0); }
  // Keeps the cells that lie inside both sizes; new cells are real 0.
  bool Resize(int32_t w, int32_t h);
  void Copy(const CDS_Grid* src);
  void Clear(const RValue* value);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
  RValue* Cell(int32_t x, int32_t y) { return &cells_[x + y * width_]; }
  const RValue* Cell(int32_t x, int32_t y) const { return &cells_[x + y * width_]; }
  RValue* Cells() { return cells_; }

  // op 1 set, 2 add, 3 multiply.
  static void CellOp(int32_t op, RValue* cell, const RValue* value);
  // CellOp on (x, y) when inside; otherwise the out-of-bounds writing line
  // (naming `handle`) on the output console.
  void CellOpAt(int32_t op, int32_t handle, int32_t x, int32_t y, const RValue* value);
  void RegionOp(int32_t op, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue* value);
  void DiskOp(int32_t op, double xm, double ym, double r, const RValue* value);
  // Applies src's rectangle to this grid with its top-left at (xpos, ypos).
  // src may be this grid: overlapping copies read each cell before writing it.
  void GridRegionOp(int32_t op, const CDS_Grid* src, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    int32_t xpos, int32_t ypos);

  void GetSum(RValue* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  void GetMean(RValue* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  void GetMax(RValue* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  void GetMin(RValue* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  void GetDiskSum(RValue* out, double xm, double ym, double r) const;
  void GetDiskMean(RValue* out, double xm, double ym, double r) const;
  void GetDiskMax(RValue* out, double xm, double ym, double r) const;
  void GetDiskMin(RValue* out, double xm, double ym, double r) const;

  void ValueExists(RValue* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue* value) const;
  void ValueX(RValue* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue* value) const;
  void ValueY(RValue* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue* value) const;
  void ValueDiskExists(RValue* out, double xm, double ym, double r, const RValue* value) const;
  void ValueDiskX(RValue* out, double xm, double ym, double r, const RValue* value) const;
  void ValueDiskY(RValue* out, double xm, double ym, double r, const RValue* value) const;

  // Orders whole rows by column `column`; direction +1 ascending, -1
  // descending. Stable: rows whose cells compare equal keep their order.
  void Sort(int32_t column, int32_t direction);
  void Shuffle();
  void MarkObjects(DsValueVisitor visit, void* context);

  std::string Write() const;
  bool Read(const char* text, bool legacy);

  // Enables the mixed strings-and-numbers warnings of the min and max scans.
  static void SetRuntimeChecks(bool on);
  static bool RuntimeChecks();

 private:
  struct Rect {
    int32_t x0, y0, x1, y1;  // inclusive; empty when x0 > x1 or y0 > y1
  };
  struct Disk {
    int32_t x0, y0, x1, y1;
    double xm, ym, r2;
    bool Covers(int32_t x, int32_t y) const {
      const double dx = x - xm;
      const double dy = y - ym;
      return dy * dy + dx * dx <= r2;
    }
  };
  Rect ClampRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  Disk ClampDisk(double xm, double ym, double r) const;
  // Scans for the first cell equal to value; false when none.
  bool FindInRect(const Rect& r, const RValue* value, int32_t* fx, int32_t* fy) const;
  bool FindInDisk(const Disk& d, const RValue* value, int32_t* fx, int32_t* fy) const;
  void SelectInRect(RValue* out, const Rect& r, bool max, const char* warning) const;
  void SelectInDisk(RValue* out, const Disk& d, bool max, const char* warning) const;

  RValue* cells_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace kv
