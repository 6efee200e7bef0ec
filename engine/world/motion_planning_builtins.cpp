// The mp_* built-ins: step and path planners on the calling instance and
// the grid planner. Planner positions and sizes are floats, grid arguments
// 32-bit integers, flags booleans.
#include <cstdint>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/core/error_report.h"
#include "engine/data/ds/ds_grid.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/world/instance.h"
#include "engine/world/motion_planning.h"
#include "engine/world/mp_grid.h"
#include "engine/world/path_registry.h"

namespace kv {
namespace {

constexpr int kAll = -3;



// The path named by the argument, or null after the error report.
CPath* PathArg(RValue* args, int index) {
  CPath* path = Path_Get(ArgToInt32(args, index));
  if (path == nullptr) ShowError("Trying to assign to a non-existing path.", false);
  return path;
}

KV_BUILTIN(F_mp_linear_step) {
  if (self) Result_Flag(result, MP_LinearStep(self, ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), kAll, ArgToBool(args, 3)));
}
KV_BUILTIN(F_mp_linear_step_object) {
  if (self) Result_Flag(result, MP_LinearStep(self, ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToInt32(args, 3), true));
}
KV_BUILTIN(F_mp_potential_step) {
  if (self) Result_Flag(result, MP_PotentialStep(self, ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), kAll, ArgToBool(args, 3)));
}
KV_BUILTIN(F_mp_potential_step_object) {
  if (self) Result_Flag(result, MP_PotentialStep(self, ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToInt32(args, 3), true));
}
KV_BUILTIN(F_mp_potential_settings) { MP_SetPotentialSettings(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToBool(args, 3)); }

KV_BUILTIN(F_mp_linear_path) {
  CPath* path = PathArg(args, 0);
  if (path && self) Result_Flag(result, MP_LinearPath(self, path, ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), kAll, ArgToBool(args, 4)));
}
KV_BUILTIN(F_mp_linear_path_object) {
  CPath* path = PathArg(args, 0);
  if (path && self) Result_Flag(result, MP_LinearPath(self, path, ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToInt32(args, 4), true));
}
KV_BUILTIN(F_mp_potential_path) {
  CPath* path = PathArg(args, 0);
  if (path && self) {
    Result_Flag(result, MP_PotentialPath(self, path, ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), kAll, ArgToBool(args, 5)));
  }
}
KV_BUILTIN(F_mp_potential_path_object) {
  CPath* path = PathArg(args, 0);
  if (path && self) {
    Result_Flag(result,
            MP_PotentialPath(self, path, ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToInt32(args, 5), true));
  }
}

KV_BUILTIN(F_mp_grid_create) {
  Result_Real(result, MpGrid_Create(ArgToInt32(args, 0), ArgToInt32(args, 1), ArgToInt32(args, 2), ArgToInt32(args, 3), ArgToInt32(args, 4), ArgToInt32(args, 5)));
}
KV_BUILTIN(F_mp_grid_destroy) { MpGrid_Destroy(ArgToInt32(args, 0)); }
KV_BUILTIN(F_mp_grid_clear_all) {
  if (CGrid* g = MpGrid_Get(ArgToInt32(args, 0))) g->ClearAll();
}
KV_BUILTIN(F_mp_grid_clear_cell) {
  if (CGrid* g = MpGrid_Get(ArgToInt32(args, 0))) g->SetCell(ArgToInt32(args, 1), ArgToInt32(args, 2), 0);
}
KV_BUILTIN(F_mp_grid_add_cell) {
  if (CGrid* g = MpGrid_Get(ArgToInt32(args, 0))) g->SetCell(ArgToInt32(args, 1), ArgToInt32(args, 2), -1);
}
KV_BUILTIN(F_mp_grid_get_cell) {
  const CGrid* g = MpGrid_Get(ArgToInt32(args, 0));
  Result_Real(result, g ? g->GetCell(ArgToInt32(args, 1), ArgToInt32(args, 2)) : -1);
}
KV_BUILTIN(F_mp_grid_clear_rectangle) {
  if (CGrid* g = MpGrid_Get(ArgToInt32(args, 0))) g->ClearRectangle(ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4));
}
KV_BUILTIN(F_mp_grid_add_rectangle) {
  if (CGrid* g = MpGrid_Get(ArgToInt32(args, 0))) g->AddRectangle(ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4));
}
KV_BUILTIN(F_mp_grid_add_instances) {
  if (CGrid* g = MpGrid_Get(ArgToInt32(args, 0))) g->AddInstances(self, ArgToInt32(args, 1), ArgToBool(args, 2));
}
KV_BUILTIN(F_mp_grid_path) {
  CPath* path = PathArg(args, 1);  // the path is checked first
  if (path == nullptr) return;
  CGrid* g = MpGrid_Get(ArgToInt32(args, 0));
  if (g == nullptr) {
    Result_Flag(result, false);
    return;
  }
  Result_Flag(result, g->FindPath(path, ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToFloat(args, 5), ArgToBool(args, 6)));
}
KV_BUILTIN(F_mp_grid_draw) { MpGrid_Draw(ArgToInt32(args, 0)); }
KV_BUILTIN(F_mp_grid_to_ds_grid) {
  const CGrid* g = MpGrid_Get(ArgToInt32(args, 0));
  CDS_Grid* d = DsGrid_Get(ArgToInt32(args, 1));
  if (g == nullptr || d == nullptr) {
    ShowError("Invalid source or destination grid", false);
    return;
  }
  if (d->Width() != g->hcells || d->Height() != g->vcells) {
    ShowError("Error, grid sizes do not match (mp_grid_to_ds_grid) ", false);
    return;
  }
  for (int32_t h = 0; h < g->hcells; ++h) {
    for (int32_t v = 0; v < g->vcells; ++v) {
      RValue* cell = d->Cell(h, v);
      ClearValue(cell);
      MakeReal(cell, g->GetCell(h, v));
    }
  }
}

}  // namespace

void RegisterMotionPlanningBuiltins() {
  static constexpr BuiltinRow kMotionPlanningBuiltins[] = {
      {"mp_linear_step", F_mp_linear_step, 4, 0},
      {"mp_linear_step_object", F_mp_linear_step_object, 4, 0},
      {"mp_potential_step", F_mp_potential_step, 4, 0},
      {"mp_potential_step_object", F_mp_potential_step_object, 4, 0},
      {"mp_potential_settings", F_mp_potential_settings, 4, 0},
      {"mp_linear_path", F_mp_linear_path, 5, 0},
      {"mp_linear_path_object", F_mp_linear_path_object, 5, 0},
      {"mp_potential_path", F_mp_potential_path, 6, 0},
      {"mp_potential_path_object", F_mp_potential_path_object, 6, 0},
      {"mp_grid_create", F_mp_grid_create, 6, 0},
      {"mp_grid_destroy", F_mp_grid_destroy, 1, 0},
      {"mp_grid_clear_all", F_mp_grid_clear_all, 1, 0},
      {"mp_grid_clear_cell", F_mp_grid_clear_cell, 3, 0},
      {"mp_grid_clear_rectangle", F_mp_grid_clear_rectangle, 5, 0},
      {"mp_grid_add_cell", F_mp_grid_add_cell, 3, 0},
      {"mp_grid_get_cell", F_mp_grid_get_cell, 3, 0},
      {"mp_grid_add_rectangle", F_mp_grid_add_rectangle, 5, 0},
      {"mp_grid_add_instances", F_mp_grid_add_instances, 3, 0},
      {"mp_grid_path", F_mp_grid_path, 7, 0},
      {"mp_grid_draw", F_mp_grid_draw, 1, 0},
      {"mp_grid_to_ds_grid", F_mp_grid_to_ds_grid, 2, 0},
  };
  RegisterBuiltinRows(kMotionPlanningBuiltins);
}

}  // namespace kv
