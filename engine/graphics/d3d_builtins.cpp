// The d3d_* built-ins and the registrar of the 3D, matrix and light
// families.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/graphics/d3d_state.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gpu_state_builtins.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_primitive_3d.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/light.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/matrix_array.h"
#include "engine/graphics/model.h"

namespace kv {
namespace {

Vec3 ArgVec3(RValue* a, int i) { return {ArgToFloat(a, i), ArgToFloat(a, i + 1), ArgToFloat(a, i + 2)}; }

KV_BUILTIN(F_start) { Result_Flag(result, GR_3D_SetMode(true)); }
KV_BUILTIN(F_end) { Result_Flag(result, GR_3D_SetMode(false)); }
KV_BUILTIN(F_set_perspective) { GR_3D_SetPerspective(ArgToBool(args, 0)); }
KV_BUILTIN(F_set_hidden) { GR_3D_SetHidden(ArgToBool(args, 0)); }
KV_BUILTIN(F_set_depth) { GR_3D_SetDepth(ArgToFloat(args, 0)); }
KV_BUILTIN(F_set_shading) { GR_3D_SetShading(ArgToBool(args, 0)); }
KV_BUILTIN(F_set_fog) {
  const double colour = ArgToReal(args, 1);
  GR_3D_SetFog(ArgToBool(args, 0), static_cast<uint32_t>(TruncateToInt64(colour < 0 ? colour - 0.5 : colour + 0.5)),
               ArgToInt32(args, 2), ArgToInt32(args, 3));
}
KV_BUILTIN(F_set_culling) { GR_3D_SetCulling(ArgToBool(args, 0)); }
KV_BUILTIN(F_set_zwriteenable) { GR_3D_SetZWriteEnable(ArgToBool(args, 0)); }

KV_BUILTIN(F_set_projection) { GR_3D_SetProjection(ArgVec3(args, 0), ArgVec3(args, 3), ArgVec3(args, 6)); }
KV_BUILTIN(F_set_projection_ext) {
  GR_3D_SetProjectionExt(ArgVec3(args, 0), ArgVec3(args, 3), ArgVec3(args, 6), ArgToFloat(args, 9), ArgToFloat(args, 10), ArgToFloat(args, 11), ArgToFloat(args, 12));
}
KV_BUILTIN(F_set_projection_ortho) { GR_3D_SetProjectionOrtho(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4)); }
KV_BUILTIN(F_set_projection_perspective) {
  GR_3D_SetProjectionPerspective(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4));
}

Matrix44 RotationAxis(RValue* a) {
  Vec3 axis = ArgVec3(a, 0);
  Matrix44 m;
  Matrix_BuildRotationAxis(&m, &axis, -ArgToFloat(a, 3));
  return m;
}
Matrix44 Translation(RValue* a) {
  Matrix44 m;
  return *Matrix_BuildTranslation(&m, ArgToFloat(a, 0), ArgToFloat(a, 1), ArgToFloat(a, 2));
}
Matrix44 Scaling(RValue* a) {
  Matrix44 m;
  return *Matrix_BuildScaling(&m, ArgToFloat(a, 0), ArgToFloat(a, 1), ArgToFloat(a, 2));
}
Matrix44 RotationX(RValue* a) {
  Matrix44 m;
  return *Matrix_BuildRotationX(&m, ArgToFloat(a, 0));
}
Matrix44 RotationY(RValue* a) {
  Matrix44 m;
  return *Matrix_BuildRotationY(&m, ArgToFloat(a, 0));
}
Matrix44 RotationZ(RValue* a) {
  Matrix44 m;
  return *Matrix_BuildRotationZ(&m, ArgToFloat(a, 0));
}

KV_BUILTIN(F_set_identity) { GR_3D_TransformSet(Matrix44{}); }
KV_BUILTIN(F_set_translation) { GR_3D_TransformSet(Translation(args)); }
KV_BUILTIN(F_set_scaling) { GR_3D_TransformSet(Scaling(args)); }
KV_BUILTIN(F_set_rotation_x) { GR_3D_TransformSet(RotationX(args)); }
KV_BUILTIN(F_set_rotation_y) { GR_3D_TransformSet(RotationY(args)); }
KV_BUILTIN(F_set_rotation_z) { GR_3D_TransformSet(RotationZ(args)); }
KV_BUILTIN(F_set_rotation_axis) { GR_3D_TransformSet(RotationAxis(args)); }
KV_BUILTIN(F_add_translation) { GR_3D_TransformAdd(Translation(args)); }
KV_BUILTIN(F_add_scaling) { GR_3D_TransformAdd(Scaling(args)); }
KV_BUILTIN(F_add_rotation_x) { GR_3D_TransformAdd(RotationX(args)); }
KV_BUILTIN(F_add_rotation_y) { GR_3D_TransformAdd(RotationY(args)); }
KV_BUILTIN(F_add_rotation_z) { GR_3D_TransformAdd(RotationZ(args)); }
KV_BUILTIN(F_add_rotation_axis) { GR_3D_TransformAdd(RotationAxis(args)); }
KV_BUILTIN(F_stack_clear) { GR_3D_TransformStackClear(); }
KV_BUILTIN(F_stack_empty) { Result_Flag(result, GR_3D_TransformStackEmpty()); }
KV_BUILTIN(F_stack_push) { Result_Flag(result, GR_3D_TransformStackPush()); }
KV_BUILTIN(F_stack_pop) { Result_Flag(result, GR_3D_TransformStackPop()); }
KV_BUILTIN(F_stack_top) { Result_Flag(result, GR_3D_TransformStackTop()); }
KV_BUILTIN(F_stack_discard) { Result_Flag(result, GR_3D_TransformStackDiscard()); }
KV_BUILTIN(F_transform_vertex) {
  const Vec3 p = GR_3D_TransformVertex(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2));
  const double v[3] = {p.x, p.y, p.z};
  Array_MakeFromReals(result, v, 3);
}

KV_BUILTIN(F_enable_alphablend) { RenderStates().SetRenderState(kRS_AlphaBlendEnable, ArgToBool(args, 0) ? 1 : 0); }

KV_BUILTIN(F_draw_flush) {
  Result_Real(result, 0);
  GraphicsFlush();
}
KV_BUILTIN(F_draw_texture_flush) {
  Result_Real(result, 0);
  GraphicsFlush();
  GR_Texture_FlushAll(false);
  Surface_DebuggerTag("Flushed all textures");
}

void RegisterGroup1() {
  static constexpr BuiltinRow kD3dStateBuiltins[] = {
      {"d3d_start", F_start, 0, 1},
      {"d3d_end", F_end, 0, 1},
      {"d3d_set_perspective", F_set_perspective, 1, 1},
      {"d3d_set_hidden", F_set_hidden, 1, 1},
      {"d3d_set_depth", F_set_depth, 1, 1},
      {"d3d_set_shading", F_set_shading, 1, 1},
      {"d3d_set_fog", F_set_fog, 4, 1},
      {"d3d_set_culling", F_set_culling, 1, 1},
      {"d3d_set_zwriteenable", F_set_zwriteenable, 1, 1},
  };
  RegisterBuiltinRows(kD3dStateBuiltins);
  RegisterD3DPrimitiveBuiltins();
  static constexpr BuiltinRow kD3dTransformBuiltins[] = {
      {"d3d_set_projection", F_set_projection, 9, 1},
      {"d3d_set_projection_ext", F_set_projection_ext, 13, 1},
      {"d3d_set_projection_ortho", F_set_projection_ortho, 5, 1},
      {"d3d_set_projection_perspective", F_set_projection_perspective, 5, 1},
      {"d3d_transform_set_identity", F_set_identity, 0, 1},
      {"d3d_transform_set_translation", F_set_translation, 3, 1},
      {"d3d_transform_set_scaling", F_set_scaling, 3, 1},
      {"d3d_transform_set_rotation_x", F_set_rotation_x, 1, 1},
      {"d3d_transform_set_rotation_y", F_set_rotation_y, 1, 1},
      {"d3d_transform_set_rotation_z", F_set_rotation_z, 1, 1},
      {"d3d_transform_set_rotation_axis", F_set_rotation_axis, 4, 1},
      {"d3d_transform_add_translation", F_add_translation, 3, 1},
      {"d3d_transform_add_scaling", F_add_scaling, 3, 1},
      {"d3d_transform_add_rotation_x", F_add_rotation_x, 1, 1},
      {"d3d_transform_add_rotation_y", F_add_rotation_y, 1, 1},
      {"d3d_transform_add_rotation_z", F_add_rotation_z, 1, 1},
      {"d3d_transform_add_rotation_axis", F_add_rotation_axis, 4, 1},
      {"d3d_transform_stack_clear", F_stack_clear, 0, 1},
      {"d3d_transform_stack_empty", F_stack_empty, 0, 1},
      {"d3d_transform_stack_push", F_stack_push, 0, 1},
      {"d3d_transform_stack_pop", F_stack_pop, 0, 1},
      {"d3d_transform_stack_top", F_stack_top, 0, 1},
      {"d3d_transform_stack_discard", F_stack_discard, 0, 1},
      {"d3d_transform_vertex", F_transform_vertex, 3, 1},
  };
  RegisterBuiltinRows(kD3dTransformBuiltins);
  RegisterD3DModelBuiltins();
  RegisterLightBuiltins(false);
  static constexpr BuiltinRow kAlphaBlendBuiltins[] = {
      {"Tarnwick_EnableAlphaBlend", F_enable_alphablend, 1, 0},
      {"draw_enable_alphablend", F_enable_alphablend, 1, 0},
  };
  RegisterBuiltinRows(kAlphaBlendBuiltins);
}

}  // namespace

void InitD3DFunctions(bool majorVersion2) {
  GR_3D().majorVersion2 = majorVersion2;
  if (!majorVersion2) RegisterGroup1();
  RegisterMatrixBuiltins();
  static constexpr BuiltinRow kFlushBuiltins[] = {
      {"draw_texture_flush", F_draw_texture_flush, 0, 0},
      {"draw_flush", F_draw_flush, 0, 0},
  };
  RegisterBuiltinRows(kFlushBuiltins);
  if (!majorVersion2) return;
  RegisterMatrixStackBuiltins();
  RegisterGpuStateBuiltins();
  RegisterLightBuiltins(true);
  Draw().colour = 0xFFFFFFFFu;
  Draw().alpha = 255;
}

}  // namespace kv
