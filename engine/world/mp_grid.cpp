// Grid planner: the cell array is also the visited set and the distance
// store of the breadth-first search (reached cells hold distance + 1 and
// are reset afterwards).
#include "engine/world/mp_grid.h"

#include <algorithm>
#include <memory>

#include "engine/world/bbox.h"
#include "engine/world/collision_tests.h"
#include "engine/world/instance.h"
#include "engine/world/instance_iterator.h"
#include "engine/world/path_record.h"

namespace kv {
namespace {

std::vector<std::unique_ptr<CGrid>>& Grids() {
  static std::vector<std::unique_ptr<CGrid>> grids;
  return grids;
}

// Ring buffer of cell indices; doubled (order kept) before it would fill.
struct SearchQueue {
  std::vector<int32_t> items;
  size_t head = 0, count = 0;
  void Clear() {
    head = 0;
    count = 0;
  }
  void Push(int32_t value) {
    if (items.empty()) items.resize(4096);
    if (count + 1 >= items.size()) {
      std::vector<int32_t> bigger(items.size() * 2);
      for (size_t i = 0; i < count; ++i) bigger[i] = items[(head + i) % items.size()];
      items.swap(bigger);
      head = 0;
    }
    items[(head + count) % items.size()] = value;
    ++count;
  }
  int32_t Pop() {
    const int32_t value = items[head];
    head = (head + 1) % items.size();
    --count;
    return value;
  }
};

SearchQueue& Queue() {
  static SearchQueue queue;
  return queue;
}

MpGridRectHook& DrawHook() {
  static MpGridRectHook hook = nullptr;
  return hook;
}

int32_t ClampCell(int64_t value, int32_t limit) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, static_cast<int64_t>(limit) - 1));
}

}  // namespace

CGrid::CGrid(int32_t l, int32_t t, int32_t h, int32_t v, int32_t cw, int32_t ch)
    : left(l), top(t), cellWidth(std::max(cw, 1)), cellHeight(std::max(ch, 1)), hcells(std::max(h, 0)),
      vcells(std::max(v, 0)) {
  cells.assign(static_cast<size_t>(hcells) * static_cast<size_t>(vcells), 0);
}

int32_t CGrid::GetCell(int32_t h, int32_t v) const {
  return Inside(h, v) ? cells[static_cast<size_t>(h) * vcells + v] : -1;
}

void CGrid::SetCell(int32_t h, int32_t v, int32_t value) {
  if (Inside(h, v)) Cell(h, v) = value;
}

void CGrid::ClearAll() { std::fill(cells.begin(), cells.end(), 0); }

void CGrid::FillRectangle(float x1, float y1, float x2, float y2, int32_t value) {
  if (hcells == 0 || vcells == 0) return;
  // Truncation towards zero, as the cell of a position is computed.
  const int64_t h0 = static_cast<int64_t>((std::min(x1, x2) - left) / cellWidth);
  const int64_t h1 = static_cast<int64_t>((std::max(x1, x2) - left) / cellWidth);
  const int64_t v0 = static_cast<int64_t>((std::min(y1, y2) - top) / cellHeight);
  const int64_t v1 = static_cast<int64_t>((std::max(y1, y2) - top) / cellHeight);
  if (h1 < 0 || v1 < 0 || h0 >= hcells || v0 >= vcells) return;
  for (int32_t h = ClampCell(h0, hcells); h <= ClampCell(h1, hcells); ++h)
    for (int32_t v = ClampCell(v0, vcells); v <= ClampCell(v1, vcells); ++v) Cell(h, v) = value;
}

void CGrid::ClearRectangle(float x1, float y1, float x2, float y2) { FillRectangle(x1, y1, x2, y2, 0); }
void CGrid::AddRectangle(float x1, float y1, float x2, float y2) { FillRectangle(x1, y1, x2, y2, -1); }

void CGrid::AddInstances(CInstance* self, int target, bool precise) {
  CInstanceIterator it;
  it.Init(target, self, nullptr, false);
  for (CInstance* inst = it.Current(); inst != nullptr; it.Advance(), inst = it.Current()) {
    if (inst->marked) continue;
    if (inst->bbox_dirty) Compute_BoundingBox(inst, true);
    if (hcells == 0 || vcells == 0) continue;
    const int64_t h0 = (static_cast<int64_t>(inst->bbox_left) - left) / cellWidth;
    const int64_t h1 = (static_cast<int64_t>(inst->bbox_right) - left) / cellWidth;
    const int64_t v0 = (static_cast<int64_t>(inst->bbox_top) - top) / cellHeight;
    const int64_t v1 = (static_cast<int64_t>(inst->bbox_bottom) - top) / cellHeight;
    if (h1 < 0 || v1 < 0 || h0 >= hcells || v0 >= vcells) continue;
    for (int32_t h = ClampCell(h0, hcells); h <= ClampCell(h1, hcells); ++h) {
      for (int32_t v = ClampCell(v0, vcells); v <= ClampCell(v1, vcells); ++v) {
        if (!precise) {
          Cell(h, v) = -1;
          continue;
        }
        if (Cell(h, v) != 0) continue;
        const float cx = static_cast<float>(left + h * cellWidth), cy = static_cast<float>(top + v * cellHeight);
        if (Instance_CollisionRectangle(inst, cx, cy, cx + cellWidth - 1, cy + cellHeight - 1, true)) {
          Cell(h, v) = -1;
        }
      }
    }
  }
}

bool CGrid::CellOf(float x, float y, int32_t* h, int32_t* v) const {
  if (!(x >= left && x < left + static_cast<double>(cellWidth) * hcells)) return false;
  if (!(y >= top && y < top + static_cast<double>(cellHeight) * vcells)) return false;
  *h = static_cast<int32_t>((x - left) / cellWidth);
  *v = static_cast<int32_t>((y - top) / cellHeight);
  return Inside(*h, *v);
}

bool CGrid::FindPath(CPath* path, float xstart, float ystart, float xgoal, float ygoal, bool allowdiag) {
  int32_t sh, sv, gh, gv;
  if (!CellOf(xstart, ystart, &sh, &sv) || !CellOf(xgoal, ygoal, &gh, &gv)) return false;
  if (Cell(sh, sv) < 0 || Cell(gh, gv) < 0) return false;
  SearchQueue& queue = Queue();
  queue.Clear();
  Cell(sh, sv) = 1;
  queue.Push(sh * vcells + sv);
  bool found = false;
  auto freeCell = [&](int32_t h, int32_t v) { return Inside(h, v) && Cell(h, v) == 0; };
  while (queue.count > 0) {
    const int32_t c = queue.Pop();
    const int32_t h = c / vcells, v = c % vcells;
    if (h == gh && v == gv) {
      found = true;
      break;
    }
    const int32_t w = Cell(h, v) + 1;
    const bool l = freeCell(h - 1, v), r = freeCell(h + 1, v), u = freeCell(h, v - 1), d = freeCell(h, v + 1);
    auto visit = [&](int32_t nh, int32_t nv) {
      Cell(nh, nv) = w;
      queue.Push(nh * vcells + nv);
    };
    if (l) visit(h - 1, v);
    if (r) visit(h + 1, v);
    if (u) visit(h, v - 1);
    if (d) visit(h, v + 1);
    if (allowdiag) {
      if (l && d && freeCell(h - 1, v + 1)) visit(h - 1, v + 1);
      if (l && u && freeCell(h - 1, v - 1)) visit(h - 1, v - 1);
      if (r && d && freeCell(h + 1, v + 1)) visit(h + 1, v + 1);
      if (r && u && freeCell(h + 1, v - 1)) visit(h + 1, v - 1);
    }
  }
  if (found) {
    path->Clear();
    path->SetKind(0);
    path->SetClosed(false);
    path->AddPoint(xgoal, ygoal, 100);
    int32_t h = gh, v = gv;
    static const int kSteps[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    const int tries = allowdiag ? 8 : 4;
    while (!(h == sh && v == sv)) {
      const int32_t want = Cell(h, v) - 1;
      bool stepped = false;
      for (int k = 0; k < tries && !stepped; ++k) {
        const int32_t nh = h + kSteps[k][0], nv = v + kSteps[k][1];
        if (Inside(nh, nv) && Cell(nh, nv) == want) {
          h = nh;
          v = nv;
          stepped = true;
        }
      }
      if (!stepped) break;  // cannot happen with a consistent search; never loop
      if (h == sh && v == sv) break;
      path->AddPoint(static_cast<float>(left + h * cellWidth + cellWidth / 2),
                     static_cast<float>(top + v * cellHeight + cellHeight / 2), 100);
    }
    path->AddPoint(xstart, ystart, 100);
    path->Reverse();
  }
  for (int32_t& cell : cells) {
    if (cell > 0) cell = 0;
  }
  return found;
}

int MpGrid_Create(int32_t l, int32_t t, int32_t h, int32_t v, int32_t cw, int32_t ch) {
  auto grid = std::make_unique<CGrid>(l, t, h, v, cw, ch);
  auto& grids = Grids();
  for (size_t i = 0; i < grids.size(); ++i) {
    if (!grids[i]) {
      grids[i] = std::move(grid);
      return static_cast<int>(i);
    }
  }
  grids.push_back(std::move(grid));
  return static_cast<int>(grids.size() - 1);
}

CGrid* MpGrid_Get(int id) {
  auto& grids = Grids();
  if (id < 0 || static_cast<size_t>(id) >= grids.size()) return nullptr;
  return grids[static_cast<size_t>(id)].get();
}

void MpGrid_Destroy(int id) {
  if (MpGrid_Get(id)) Grids()[static_cast<size_t>(id)].reset();
}

void MpGrid_DestroyAll() {
  Grids().clear();
  Grids().shrink_to_fit();
}

size_t MpGrid_QueueCapacity() { return Queue().items.size(); }

void MpGrid_SetDrawHook(MpGridRectHook hook) { DrawHook() = hook; }

void MpGrid_Draw(int id) {
  CGrid* grid = MpGrid_Get(id);
  if (grid == nullptr || DrawHook() == nullptr) return;
  for (int32_t h = 0; h < grid->hcells; ++h) {
    for (int32_t v = 0; v < grid->vcells; ++v) {
      const float x1 = static_cast<float>(grid->left + h * grid->cellWidth);
      const float y1 = static_cast<float>(grid->top + v * grid->cellHeight);
      DrawHook()(x1, y1, x1 + grid->cellWidth, y1 + grid->cellHeight, grid->Cell(h, v) < 0 ? 255u : 32768u);
    }
  }
}

}  // namespace kv
