// Grid built-ins and the direct grid entries of compiled game code.
#include "engine/core/builtin_result.h"
#include "engine/core/console.h"
#include "engine/data/ds/ds_builtins.h"
#include "engine/data/ds/ds_grid.h"
#include "engine/data/ds/ds_entries.h"

namespace kv {

namespace {

using ds::ArgHandle;
using ds::SetCopy;

constexpr const char* kWritingLine = "Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n";
constexpr const char* kReadingLine = "Grid %d, index out of bounds reading [%d,%d] - size is [%d,%d]\n";

CDS_Grid* GridArg(RValue* args) { return ArgHandle(DsGridTable(), args, 0); }

// A cell addressed by args[0..2] (handle, x, y), or null after the handle
// report or the out-of-bounds line (`line`).
RValue* CellArg(RValue* args, const char* line) {
  const int32_t h = ArgToInt32(args, 0);
  const int32_t x = ArgToInt32(args, 1);
  const int32_t y = ArgToInt32(args, 2);
  CDS_Grid* g = DsGridTable().Get(h);
  if (g == nullptr) {
    Ds_ReportBadHandle();
    return nullptr;
  }
  if (!g->Inside(x, y)) {
    RuntimeConsole().Output(line, h, x, y, g->Width(), g->Height());
    return nullptr;
  }
  return g->Cell(x, y);
}

KV_BUILTIN(F_ds_grid_create) {
  const int32_t w = ArgToInt32(args, 0);
  const int32_t h = ArgToInt32(args, 1);
  const int32_t handle = DsGrid_Create(w, h);
  CDS_Grid* g = DsGridTable().Get(handle);
  if (g != nullptr && (g->Width() != (w < 0 ? 0 : w) || g->Height() != (h < 0 ? 0 : h))) {
    RuntimeConsole().Output("ds_grid_create: a grid of %d x %d cells is too large; made an empty grid\n", w, h);
  }
  Result_Real(result, handle);
}

KV_BUILTIN(F_ds_grid_destroy) {
  CDS_Grid* g = DsGridTable().Detach(ArgToInt32(args, 0));
  if (g == nullptr) {
    Ds_ReportBadHandle();
    return;
  }
  g->Free();
  delete g;
}

KV_BUILTIN(F_ds_grid_copy) {
  CDS_Grid *dst, *src;
  if (ds::ArgHandles(DsGridTable(), args, &dst, &src)) dst->Copy(src);
}

KV_BUILTIN(F_ds_grid_resize) {
  CDS_Grid* g = GridArg(args);
  if (g == nullptr) return;
  const int32_t w = ArgToInt32(args, 1);
  const int32_t h = ArgToInt32(args, 2);
  if (!g->Resize(w, h)) {
    RuntimeConsole().Output("ds_grid_resize: a grid of %d x %d cells is too large; size kept\n", w, h);
  }
}

KV_BUILTIN(F_ds_grid_width) {
  Result_Real(result, 0);
  if (CDS_Grid* g = GridArg(args)) Result_Real(result, g->Width());
}

KV_BUILTIN(F_ds_grid_height) {
  Result_Real(result, 0);
  if (CDS_Grid* g = GridArg(args)) Result_Real(result, g->Height());
}

KV_BUILTIN(F_ds_grid_clear) {
  if (CDS_Grid* g = GridArg(args)) g->Clear(&args[1]);
}

KV_BUILTIN(F_ds_grid_set) {
  if (RValue* cell = CellArg(args, kWritingLine)) AssignValue(cell, &args[3]);
}

KV_BUILTIN(F_ds_grid_set_pre) {
  if (RValue* cell = CellArg(args, kWritingLine)) {
    AssignValue(cell, &args[3]);
    SetCopy(result, &args[3]);
  }
}

KV_BUILTIN(F_ds_grid_set_post) {
  if (RValue* cell = CellArg(args, kWritingLine)) {
    SetCopy(result, cell);
    AssignValue(cell, &args[3]);
  }
}

KV_BUILTIN(F_ds_grid_get) {
  if (RValue* cell = CellArg(args, kReadingLine)) SetCopy(result, cell);
}

void CellOpBuiltin(RValue* args, int32_t op) {
  const int32_t h = ArgToInt32(args, 0);
  CDS_Grid* g = DsGridTable().Get(h);
  if (g == nullptr) {
    Ds_ReportBadHandle();
    return;
  }
  g->CellOpAt(op, h, ArgToInt32(args, 1), ArgToInt32(args, 2), &args[3]);
}

KV_BUILTIN(F_ds_grid_add) { CellOpBuiltin(args, kGridOpAdd); }
KV_BUILTIN(F_ds_grid_multiply) { CellOpBuiltin(args, kGridOpMultiply); }

void RegionBuiltin(RValue* args, int32_t op) {
  if (CDS_Grid* g = GridArg(args)) {
    g->RegionOp(op, ArgToInt32(args, 1), ArgToInt32(args, 2), ArgToInt32(args, 3), ArgToInt32(args, 4), &args[5]);
  }
}

KV_BUILTIN(F_ds_grid_set_region) { RegionBuiltin(args, kGridOpSet); }
KV_BUILTIN(F_ds_grid_add_region) { RegionBuiltin(args, kGridOpAdd); }
KV_BUILTIN(F_ds_grid_multiply_region) { RegionBuiltin(args, kGridOpMultiply); }

void DiskBuiltin(RValue* args, int32_t op) {
  if (CDS_Grid* g = GridArg(args)) {
    g->DiskOp(op, ArgToReal(args, 1), ArgToReal(args, 2), ArgToReal(args, 3), &args[4]);
  }
}

KV_BUILTIN(F_ds_grid_set_disk) { DiskBuiltin(args, kGridOpSet); }
KV_BUILTIN(F_ds_grid_add_disk) { DiskBuiltin(args, kGridOpAdd); }
KV_BUILTIN(F_ds_grid_multiply_disk) { DiskBuiltin(args, kGridOpMultiply); }

void GridRegionBuiltin(RValue* args, int32_t op) {
  CDS_Grid *dst, *src;
  if (!ds::ArgHandles(DsGridTable(), args, &dst, &src)) return;
  dst->GridRegionOp(op, src, ArgToInt32(args, 2), ArgToInt32(args, 3), ArgToInt32(args, 4), ArgToInt32(args, 5),
                    ArgToInt32(args, 6), ArgToInt32(args, 7));
}

KV_BUILTIN(F_ds_grid_set_grid_region) { GridRegionBuiltin(args, kGridOpSet); }
KV_BUILTIN(F_ds_grid_add_grid_region) { GridRegionBuiltin(args, kGridOpAdd); }
KV_BUILTIN(F_ds_grid_multiply_grid_region) { GridRegionBuiltin(args, kGridOpMultiply); }

using RectQuery = void (CDS_Grid::*)(RValue*, int32_t, int32_t, int32_t, int32_t) const;
using DiskQuery = void (CDS_Grid::*)(RValue*, double, double, double) const;
using RectSearch = void (CDS_Grid::*)(RValue*, int32_t, int32_t, int32_t, int32_t, const RValue*) const;
using DiskSearch = void (CDS_Grid::*)(RValue*, double, double, double, const RValue*) const;

void RectQueryBuiltin(RValue& result, RValue* args, RectQuery q) {
  if (CDS_Grid* g = GridArg(args)) {
    (g->*q)(&result, ArgToInt32(args, 1), ArgToInt32(args, 2), ArgToInt32(args, 3), ArgToInt32(args, 4));
  }
}
void DiskQueryBuiltin(RValue& result, RValue* args, DiskQuery q) {
  if (CDS_Grid* g = GridArg(args)) (g->*q)(&result, ArgToReal(args, 1), ArgToReal(args, 2), ArgToReal(args, 3));
}
void RectSearchBuiltin(RValue& result, RValue* args, RectSearch q) {
  if (CDS_Grid* g = GridArg(args)) {
    (g->*q)(&result, ArgToInt32(args, 1), ArgToInt32(args, 2), ArgToInt32(args, 3), ArgToInt32(args, 4), &args[5]);
  }
}
void DiskSearchBuiltin(RValue& result, RValue* args, DiskSearch q) {
  if (CDS_Grid* g = GridArg(args)) {
    (g->*q)(&result, ArgToReal(args, 1), ArgToReal(args, 2), ArgToReal(args, 3), &args[4]);
  }
}

KV_BUILTIN(F_ds_grid_get_sum) { RectQueryBuiltin(result, args, &CDS_Grid::GetSum); }
KV_BUILTIN(F_ds_grid_get_max) { RectQueryBuiltin(result, args, &CDS_Grid::GetMax); }
KV_BUILTIN(F_ds_grid_get_min) { RectQueryBuiltin(result, args, &CDS_Grid::GetMin); }
KV_BUILTIN(F_ds_grid_get_mean) { RectQueryBuiltin(result, args, &CDS_Grid::GetMean); }
KV_BUILTIN(F_ds_grid_get_disk_sum) { DiskQueryBuiltin(result, args, &CDS_Grid::GetDiskSum); }
KV_BUILTIN(F_ds_grid_get_disk_max) { DiskQueryBuiltin(result, args, &CDS_Grid::GetDiskMax); }
KV_BUILTIN(F_ds_grid_get_disk_min) { DiskQueryBuiltin(result, args, &CDS_Grid::GetDiskMin); }
KV_BUILTIN(F_ds_grid_get_disk_mean) { DiskQueryBuiltin(result, args, &CDS_Grid::GetDiskMean); }
KV_BUILTIN(F_ds_grid_value_exists) { RectSearchBuiltin(result, args, &CDS_Grid::ValueExists); }
KV_BUILTIN(F_ds_grid_value_x) { RectSearchBuiltin(result, args, &CDS_Grid::ValueX); }
KV_BUILTIN(F_ds_grid_value_y) { RectSearchBuiltin(result, args, &CDS_Grid::ValueY); }
KV_BUILTIN(F_ds_grid_value_disk_exists) { DiskSearchBuiltin(result, args, &CDS_Grid::ValueDiskExists); }
KV_BUILTIN(F_ds_grid_value_disk_x) { DiskSearchBuiltin(result, args, &CDS_Grid::ValueDiskX); }
KV_BUILTIN(F_ds_grid_value_disk_y) { DiskSearchBuiltin(result, args, &CDS_Grid::ValueDiskY); }

KV_BUILTIN(F_ds_grid_shuffle) {
  if (CDS_Grid* g = GridArg(args)) g->Shuffle();
}

KV_BUILTIN(F_ds_grid_write) {
  if (CDS_Grid* g = GridArg(args)) Result_String(result, g->Write());
}

KV_BUILTIN(F_ds_grid_read) {
  CDS_Grid* g = GridArg(args);
  if (g == nullptr) return;
  const char* text = ArgToString(args, 1);
  g->Read(text, ds::LegacyFlag(argc, args));
}

KV_BUILTIN(F_ds_grid_sort) {
  if (CDS_Grid* g = GridArg(args)) g->Sort(ArgToInt32(args, 1), ArgToBool(args, 2) ? 1 : -1);
}

}  // namespace

RValue* DsGrid_GetCell(int32_t handle, int32_t x, int32_t y) {
  CDS_Grid* g = DsGridTable().Get(handle);
  if (g == nullptr) {
    Ds_ReportBadHandle();
    return nullptr;
  }
  if (g->Inside(x, y)) return g->Cell(x, y);
  RuntimeConsole().Output(kReadingLine, handle, x, y, g->Width(), g->Height());
  if (g->Width() > 0 && g->Height() > 0) return g->Cell(0, 0);
  // An empty grid has no first cell: hand out a scratch value instead.
  static thread_local RValue scratch{};
  ClearValue(&scratch);
  return &scratch;
}

void DsGrid_RegisterAccessors(bool guarded) {
  // Both forms keep the bounds checks; only the mixed-kinds warnings follow
  // the flag.
  CDS_Grid::SetRuntimeChecks(guarded);
  Builtin_ReplaceRoutine("ds_grid_set", F_ds_grid_set);
  Builtin_ReplaceRoutine("ds_grid_get", F_ds_grid_get);
}

namespace ds {

void RegisterGridBuiltins() {
  static constexpr BuiltinRow kDsGridBuiltins[] = {
      {"ds_grid_create", F_ds_grid_create, 2, 1},
      {"ds_grid_destroy", F_ds_grid_destroy, 1, 1},
      {"ds_grid_copy", F_ds_grid_copy, 2, 1},
      {"ds_grid_resize", F_ds_grid_resize, 3, 1},
      {"ds_grid_width", F_ds_grid_width, 1, 1},
      {"ds_grid_height", F_ds_grid_height, 1, 1},
      {"ds_grid_clear", F_ds_grid_clear, 2, 1},
      {"ds_grid_set", F_ds_grid_set, 4, 1},
      {"ds_grid_set_pre", F_ds_grid_set_pre, 4, 1},
      {"ds_grid_set_post", F_ds_grid_set_post, 4, 1},
      {"ds_grid_add", F_ds_grid_add, 4, 1},
      {"ds_grid_multiply", F_ds_grid_multiply, 4, 1},
      {"ds_grid_set_region", F_ds_grid_set_region, 6, 1},
      {"ds_grid_add_region", F_ds_grid_add_region, 6, 1},
      {"ds_grid_multiply_region", F_ds_grid_multiply_region, 6, 1},
      {"ds_grid_set_disk", F_ds_grid_set_disk, 5, 1},
      {"ds_grid_add_disk", F_ds_grid_add_disk, 5, 1},
      {"ds_grid_multiply_disk", F_ds_grid_multiply_disk, 5, 1},
      {"ds_grid_set_grid_region", F_ds_grid_set_grid_region, 8, 1},
      {"ds_grid_add_grid_region", F_ds_grid_add_grid_region, 8, 1},
      {"ds_grid_multiply_grid_region", F_ds_grid_multiply_grid_region, 8, 1},
      {"ds_grid_get", F_ds_grid_get, 3, 1},
      {"ds_grid_get_sum", F_ds_grid_get_sum, 5, 1},
      {"ds_grid_get_max", F_ds_grid_get_max, 5, 1},
      {"ds_grid_get_min", F_ds_grid_get_min, 5, 1},
      {"ds_grid_get_mean", F_ds_grid_get_mean, 5, 1},
      {"ds_grid_get_disk_sum", F_ds_grid_get_disk_sum, 4, 1},
      {"ds_grid_get_disk_max", F_ds_grid_get_disk_max, 4, 1},
      {"ds_grid_get_disk_min", F_ds_grid_get_disk_min, 4, 1},
      {"ds_grid_get_disk_mean", F_ds_grid_get_disk_mean, 4, 1},
      {"ds_grid_value_exists", F_ds_grid_value_exists, 6, 1},
      {"ds_grid_value_x", F_ds_grid_value_x, 6, 1},
      {"ds_grid_value_y", F_ds_grid_value_y, 6, 1},
      {"ds_grid_value_disk_exists", F_ds_grid_value_disk_exists, 5, 1},
      {"ds_grid_value_disk_x", F_ds_grid_value_disk_x, 5, 1},
      {"ds_grid_value_disk_y", F_ds_grid_value_disk_y, 5, 1},
      {"ds_grid_shuffle", F_ds_grid_shuffle, 1, 1},
      {"ds_grid_write", F_ds_grid_write, 1, 1},
      {"ds_grid_read", F_ds_grid_read, 2, 1},
      {"ds_grid_sort", F_ds_grid_sort, 3, 1},
  };
  RegisterBuiltinRows(kDsGridBuiltins);
}

}  // namespace ds
}  // namespace kv
