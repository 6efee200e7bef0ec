#include "engine/data/ds/ds_grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/console.h"
#include "engine/core/memory.h"
#include "engine/core/random.h"
#include "engine/data/ds/ds_slots.h"

namespace kv {

namespace {

bool g_runtimeChecks = true;

bool IsString(const RValue* v) { return v->kind == KIND_STRING; }

double CellNumber(const RValue* v) { return v->kind == KIND_NUMBER ? v->real : ValueToReal(v); }

void SetReal(RValue* out, double d) {
  ClearValue(out);
  MakeReal(out, d);
}

// Allocates n cells of real 0 (null for 0).
RValue* NewCells(int64_t n) {
  if (n <= 0) return nullptr;
  return static_cast<RValue*>(KV_ALLOC_CLEAR(static_cast<size_t>(n) * sizeof(RValue)));
}

void FreeCells(RValue* cells, int64_t n) {
  for (int64_t i = 0; i < n; ++i) ds::ReleaseSlot(&cells[i]);
  if (cells != nullptr) MemFree(cells);
}

bool SizeAllowed(int32_t w, int32_t h) {
  return static_cast<int64_t>(w) * static_cast<int64_t>(h) <= kDsMaxSlots;
}

// Clamps a double bound into [lo, hi]; NaN gives the bound named by nanGivesLo.
int32_t ClampBound(double d, int32_t lo, int32_t hi, bool nanGivesLo) {
  if (std::isnan(d)) return nanGivesLo ? lo : hi;
  if (d < lo) return lo;
  if (d > hi) return hi;
  return static_cast<int32_t>(d);
}

}  // namespace

void CDS_Grid::SetRuntimeChecks(bool on) { g_runtimeChecks = on; }
bool CDS_Grid::RuntimeChecks() { return g_runtimeChecks; }

bool CDS_Grid::SetSize(int32_t w, int32_t h) {
  if (w < 0) w = 0;
  if (h < 0) h = 0;
  const bool allowed = SizeAllowed(w, h);
  if (!allowed) w = h = 0;
  FreeCells(cells_, static_cast<int64_t>(width_) * height_);
  cells_ = (w != 0 && h != 0) ? NewCells(static_cast<int64_t>(w) * h) : nullptr;
  width_ = w;
  height_ = h;
  return allowed;
}

bool CDS_Grid::Resize(int32_t w, int32_t h) {
  if (w < 0) w = 0;
  if (h < 0) h = 0;
  if (!SizeAllowed(w, h)) return false;
  RValue* cells = NewCells(static_cast<int64_t>(w) * h);
  const int32_t cw = std::min(w, width_);
  const int32_t ch = std::min(h, height_);
  for (int32_t y = 0; y < ch; ++y) {
    for (int32_t x = 0; x < cw; ++x) ds::StoreCopy(&cells[x + y * w], Cell(x, y));
  }
  FreeCells(cells_, static_cast<int64_t>(width_) * height_);
  cells_ = cells;
  width_ = w;
  height_ = h;
  return true;
}

void CDS_Grid::Copy(const CDS_Grid* src) {
  if (src == this || src == nullptr) return;
  SetSize(src->width_, src->height_);
  const int64_t n = static_cast<int64_t>(width_) * height_;
  for (int64_t i = 0; i < n; ++i) ds::StoreCopy(&cells_[i], &src->cells_[i]);
}

void CDS_Grid::Clear(const RValue* value) {
  const int64_t n = static_cast<int64_t>(width_) * height_;
  for (int64_t i = 0; i < n; ++i) ds::StoreCopy(&cells_[i], value);
}

void CDS_Grid::CellOp(int32_t op, RValue* cell, const RValue* value) {
  switch (op) {
    case kGridOpSet:
      ds::StoreCopy(cell, value);
      break;
    case kGridOpAdd: {
      const bool cs = IsString(cell);
      const bool vs = IsString(value);
      if (cs && vs) {
        // The joined text is kept whole (no 1,023-byte cut).
        char* joined = ConcatStrings(StringValueText(cell), StringValueText(value));
        AssignString(cell, joined != nullptr ? joined : "");
        if (joined != nullptr) Code_MemFree(joined);
      } else if (cs || vs) {
        ds::StoreCopy(cell, value);
      } else {
        SetReal(cell, CellNumber(cell) + CellNumber(value));
      }
      break;
    }
    case kGridOpMultiply:
      if (!IsString(cell) && !IsString(value)) SetReal(cell, CellNumber(cell) * CellNumber(value));
      break;
    default:
      break;
  }
}

void CDS_Grid::CellOpAt(int32_t op, int32_t handle, int32_t x, int32_t y, const RValue* value) {
  if (Inside(x, y)) {
    CellOp(op, Cell(x, y), value);
    return;
  }
  DebugConsole().Output("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", handle, x, y,
                        width_, height_);
}

CDS_Grid::Rect CDS_Grid::ClampRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  Rect r;
  r.x0 = std::max(0, std::min(x1, x2));
  r.x1 = std::min(width_ - 1, std::max(x1, x2));
  r.y0 = std::max(0, std::min(y1, y2));
  r.y1 = std::min(height_ - 1, std::max(y1, y2));
  // Empty in one direction: empty in both, so no loop runs over the other.
  if (r.x0 > r.x1 || r.y0 > r.y1) r.x1 = r.x0 - 1;
  return r;
}

CDS_Grid::Disk CDS_Grid::ClampDisk(double xm, double ym, double r) const {
  Disk d;
  d.xm = xm;
  d.ym = ym;
  d.r2 = r * r;
  // Bounds beyond the grid are cut in doubles before any integer conversion.
  d.x0 = ClampBound(std::floor(xm - r), 0, width_, false);
  d.x1 = ClampBound(std::ceil(xm + r), -1, width_ - 1, true);
  d.y0 = ClampBound(std::floor(ym - r), 0, height_, false);
  d.y1 = ClampBound(std::ceil(ym + r), -1, height_ - 1, true);
  if (d.x0 > d.x1 || d.y0 > d.y1) d.x1 = d.x0 - 1;
  return d;
}

void CDS_Grid::RegionOp(int32_t op, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue* value) {
  const Rect r = ClampRect(x1, y1, x2, y2);
  for (int32_t x = r.x0; x <= r.x1; ++x) {
    for (int32_t y = r.y0; y <= r.y1; ++y) CellOp(op, Cell(x, y), value);
  }
}

void CDS_Grid::DiskOp(int32_t op, double xm, double ym, double r, const RValue* value) {
  const Disk d = ClampDisk(xm, ym, r);
  for (int32_t x = d.x0; x <= d.x1; ++x) {
    for (int32_t y = d.y0; y <= d.y1; ++y) {
      if (d.Covers(x, y)) CellOp(op, Cell(x, y), value);
    }
  }
}

void CDS_Grid::GridRegionOp(int32_t op, const CDS_Grid* src, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            int32_t xpos, int32_t ypos) {
  if (src == nullptr) return;
  // 64-bit arithmetic: positions far outside the grids must not wrap.
  int64_t sx0 = std::max<int64_t>(0, std::min(x1, x2));
  int64_t sx1 = std::min<int64_t>(src->width_ - 1, std::max(x1, x2));
  int64_t sy0 = std::max<int64_t>(0, std::min(y1, y2));
  int64_t sy1 = std::min<int64_t>(src->height_ - 1, std::max(y1, y2));
  int64_t px = xpos;
  int64_t py = ypos;
  if (px < 0) {
    sx0 -= px;
    px = 0;
  }
  if (py < 0) {
    sy0 -= py;
    py = 0;
  }
  if (sx1 + px - sx0 > width_ - 1) sx1 = width_ + sx0 - px - 1;
  if (sy1 + py - sy0 > height_ - 1) sy1 = height_ + sy0 - py - 1;
  if (sx0 > sx1 || sy0 > sy1) return;

  const bool xDown = sx0 < px;
  const bool yDown = sy0 < py;
  for (int64_t ci = 0; ci <= sx1 - sx0; ++ci) {
    const int64_t i = xDown ? sx1 - ci : sx0 + ci;
    for (int64_t cj = 0; cj <= sy1 - sy0; ++cj) {
      const int64_t j = yDown ? sy1 - cj : sy0 + cj;
      const int64_t dx = px + i - sx0;
      const int64_t dy = py + j - sy0;
      if (i < 0 || i >= src->width_ || j < 0 || j >= src->height_) continue;
      if (dx < 0 || dx >= width_ || dy < 0 || dy >= height_) continue;
      const RValue* s = src->Cell(static_cast<int32_t>(i), static_cast<int32_t>(j));
      RValue* d = Cell(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
      if (s != d) CellOp(op, d, s);
      else if (op != kGridOpSet) {
        // Combining a cell with itself: work from a copy.
        RValue t;
        CopyValue(&t, s);
        CellOp(op, d, &t);
        ClearValue(&t);
      }
    }
  }
}

void CDS_Grid::GetSum(RValue* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  const Rect r = ClampRect(x1, y1, x2, y2);
  double sum = 0;
  for (int32_t x = r.x0; x <= r.x1; ++x) {
    for (int32_t y = r.y0; y <= r.y1; ++y) sum += ArgToReal(const_cast<RValue*>(Cell(x, y)), 0);
  }
  SetReal(out, sum);
}

void CDS_Grid::GetMean(RValue* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  const Rect r = ClampRect(x1, y1, x2, y2);
  double sum = 0;
  int64_t n = 0;
  for (int32_t x = r.x0; x <= r.x1; ++x) {
    for (int32_t y = r.y0; y <= r.y1; ++y) {
      const RValue* c = Cell(x, y);
      if (c->kind == KIND_NUMBER) {
        sum += c->real;
        ++n;
      }
    }
  }
  SetReal(out, n > 0 ? sum / static_cast<double>(n) : 0.0);
}

void CDS_Grid::GetDiskSum(RValue* out, double xm, double ym, double r) const {
  const Disk d = ClampDisk(xm, ym, r);
  double sum = 0;
  for (int32_t x = d.x0; x <= d.x1; ++x) {
    for (int32_t y = d.y0; y <= d.y1; ++y) {
      const RValue* c = Cell(x, y);
      if (d.Covers(x, y) && c->kind == KIND_NUMBER) sum += c->real;
    }
  }
  SetReal(out, sum);
}

void CDS_Grid::GetDiskMean(RValue* out, double xm, double ym, double r) const {
  const Disk d = ClampDisk(xm, ym, r);
  double sum = 0;
  int64_t n = 0;
  for (int32_t x = d.x0; x <= d.x1; ++x) {
    for (int32_t y = d.y0; y <= d.y1; ++y) {
      const RValue* c = Cell(x, y);
      if (d.Covers(x, y) && c->kind == KIND_NUMBER) {
        sum += c->real;
        ++n;
      }
    }
  }
  SetReal(out, n > 0 ? sum / static_cast<double>(n) : 0.0);
}

namespace {

// Keeps the running candidate of a min or max scan.
struct Selector {
  bool max;
  const RValue* best = nullptr;
  bool mixed = false;
  void Visit(const RValue* c) {
    if (best == nullptr) {
      best = c;
      return;
    }
    if (g_runtimeChecks && IsString(best) != IsString(c)) mixed = true;
    const int32_t cmp = DsCompare(best, c);
    if (max ? cmp < 0 : cmp > 0) best = c;
  }
  void Finish(RValue* out, const char* warning) const {
    if (best == nullptr) return;
    if (mixed) DebugConsole().Output("%s", warning);
    ds::StoreCopy(out, best);
  }
};

constexpr const char* kMaxWarning =
    "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n";
constexpr const char* kMinWarning =
    "Warning:: ds_grid_get_min called on grid with mix of strings and numerical values\n";
constexpr const char* kDiskMaxWarning =
    "Warning:: ds_grid_get_disk_max called on grid with mix of strings and numerical values\n";
constexpr const char* kDiskMinWarning =
    "Warning:: ds_grid_get_disk_min called on grid with mix of strings and numerical values\n";

}  // namespace

void CDS_Grid::SelectInRect(RValue* out, const Rect& r, bool max, const char* warning) const {
  Selector s{max};
  for (int32_t x = r.x0; x <= r.x1; ++x) {
    for (int32_t y = r.y0; y <= r.y1; ++y) s.Visit(Cell(x, y));
  }
  s.Finish(out, warning);
}

void CDS_Grid::SelectInDisk(RValue* out, const Disk& d, bool max, const char* warning) const {
  Selector s{max};
  for (int32_t x = d.x0; x <= d.x1; ++x) {
    for (int32_t y = d.y0; y <= d.y1; ++y) {
      if (d.Covers(x, y)) s.Visit(Cell(x, y));
    }
  }
  s.Finish(out, warning);
}

void CDS_Grid::GetMax(RValue* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  SelectInRect(out, ClampRect(x1, y1, x2, y2), true, kMaxWarning);
}
void CDS_Grid::GetMin(RValue* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  SelectInRect(out, ClampRect(x1, y1, x2, y2), false, kMinWarning);
}
void CDS_Grid::GetDiskMax(RValue* out, double xm, double ym, double r) const {
  SelectInDisk(out, ClampDisk(xm, ym, r), true, kDiskMaxWarning);
}
void CDS_Grid::GetDiskMin(RValue* out, double xm, double ym, double r) const {
  SelectInDisk(out, ClampDisk(xm, ym, r), false, kDiskMinWarning);
}

bool CDS_Grid::FindInRect(const Rect& r, const RValue* value, int32_t* fx, int32_t* fy) const {
  for (int32_t x = r.x0; x <= r.x1; ++x) {
    for (int32_t y = r.y0; y <= r.y1; ++y) {
      if (DsCompare(Cell(x, y), value) == 0) {
        *fx = x;
        *fy = y;
        return true;
      }
    }
  }
  return false;
}

bool CDS_Grid::FindInDisk(const Disk& d, const RValue* value, int32_t* fx, int32_t* fy) const {
  for (int32_t x = d.x0; x <= d.x1; ++x) {
    for (int32_t y = d.y0; y <= d.y1; ++y) {
      if (d.Covers(x, y) && DsCompare(Cell(x, y), value) == 0) {
        *fx = x;
        *fy = y;
        return true;
      }
    }
  }
  return false;
}

void CDS_Grid::ValueExists(RValue* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           const RValue* value) const {
  int32_t x, y;
  SetReal(out, FindInRect(ClampRect(x1, y1, x2, y2), value, &x, &y) ? 1.0 : 0.0);
}
void CDS_Grid::ValueX(RValue* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue* value) const {
  int32_t x, y;
  SetReal(out, FindInRect(ClampRect(x1, y1, x2, y2), value, &x, &y) ? x : -1.0);
}
void CDS_Grid::ValueY(RValue* out, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const RValue* value) const {
  int32_t x, y;
  SetReal(out, FindInRect(ClampRect(x1, y1, x2, y2), value, &x, &y) ? y : -1.0);
}
void CDS_Grid::ValueDiskExists(RValue* out, double xm, double ym, double r, const RValue* value) const {
  int32_t x, y;
  SetReal(out, FindInDisk(ClampDisk(xm, ym, r), value, &x, &y) ? 1.0 : 0.0);
}
void CDS_Grid::ValueDiskX(RValue* out, double xm, double ym, double r, const RValue* value) const {
  int32_t x, y;
  SetReal(out, FindInDisk(ClampDisk(xm, ym, r), value, &x, &y) ? x : -1.0);
}
void CDS_Grid::ValueDiskY(RValue* out, double xm, double ym, double r, const RValue* value) const {
  int32_t x, y;
  SetReal(out, FindInDisk(ClampDisk(xm, ym, r), value, &x, &y) ? y : -1.0);
}

void CDS_Grid::Sort(int32_t column, int32_t direction) {
  if (column < 0 || column >= width_ || height_ <= 1) return;
  std::vector<int32_t> order(static_cast<size_t>(height_));
  for (int32_t i = 0; i < height_; ++i) order[static_cast<size_t>(i)] = i;
  // A stable sort, so equal rows keep their order on every machine.
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return DsCompare(Cell(column, a), Cell(column, b)) * direction < 0;
  });
  // Rows move as raw bytes: a permutation, no reference counting.
  const size_t rowBytes = static_cast<size_t>(width_) * sizeof(RValue);
  std::vector<RValue> copy(static_cast<size_t>(width_) * height_);
  std::memcpy(static_cast<void*>(copy.data()), cells_, rowBytes * static_cast<size_t>(height_));
  for (int32_t i = 0; i < height_; ++i) {
    const int32_t s = order[static_cast<size_t>(i)];
    if (s != i) {
      std::memcpy(static_cast<void*>(&cells_[static_cast<size_t>(i) * width_]),
                  &copy[static_cast<size_t>(s) * width_], rowBytes);
    }
  }
}

void CDS_Grid::Shuffle() {
  const int64_t rounds = 8 * static_cast<int64_t>(width_) * height_;
  for (int64_t k = 0; k < rounds; ++k) {
    const int32_t xa = RandomInt(width_);
    const int32_t xb = RandomInt(width_);
    const int32_t ya = RandomInt(height_);
    const int32_t yb = RandomInt(height_);
    if (xa == xb && ya == yb) continue;
    const RValue t = *Cell(xa, ya);
    *Cell(xa, ya) = *Cell(xb, yb);
    *Cell(xb, yb) = t;
  }
}

void CDS_Grid::MarkObjects(DsValueVisitor visit, void* context) {
  const int64_t n = static_cast<int64_t>(width_) * height_;
  for (int64_t i = 0; i < n; ++i) visit(&cells_[i], context);
}

}  // namespace kv
