// The d3d_* built-ins and the registrar of the 3D, matrix and light
// families.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/graphics/d3d_state.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gpu_state_builtins.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_primitive_3d.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/light.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/matrix_array.h"
#include "engine/graphics/model.h"

namespace kv {
namespace {

#define KV_BUILTIN(name) \
  void name([[maybe_unused]] RValue& r, CInstance*, CInstance*, [[maybe_unused]] int argc, [[maybe_unused]] RValue* a)

float F(RValue* a, int i) { return ArgToFloat(a, i); }
Vec3 V(RValue* a, int i) { return {F(a, i), F(a, i + 1), F(a, i + 2)}; }
void Bool(RValue& r, bool b) { MakeReal(&r, b ? 1 : 0); }

KV_BUILTIN(F_start) { Bool(r, GR_3D_SetMode(true)); }
KV_BUILTIN(F_end) { Bool(r, GR_3D_SetMode(false)); }
KV_BUILTIN(F_set_perspective) { GR_3D_SetPerspective(ArgToBool(a, 0)); }
KV_BUILTIN(F_set_hidden) { GR_3D_SetHidden(ArgToBool(a, 0)); }
KV_BUILTIN(F_set_depth) { GR_3D_SetDepth(F(a, 0)); }
KV_BUILTIN(F_set_shading) { GR_3D_SetShading(ArgToBool(a, 0)); }
KV_BUILTIN(F_set_fog) {
  const double colour = ArgToReal(a, 1);
  GR_3D_SetFog(ArgToBool(a, 0), static_cast<uint32_t>(TruncateToInt64(colour < 0 ? colour - 0.5 : colour + 0.5)),
               ArgToInt32(a, 2), ArgToInt32(a, 3));
}
KV_BUILTIN(F_set_culling) { GR_3D_SetCulling(ArgToBool(a, 0)); }
KV_BUILTIN(F_set_zwriteenable) { GR_3D_SetZWriteEnable(ArgToBool(a, 0)); }

KV_BUILTIN(F_set_projection) { GR_3D_SetProjection(V(a, 0), V(a, 3), V(a, 6)); }
KV_BUILTIN(F_set_projection_ext) {
  GR_3D_SetProjectionExt(V(a, 0), V(a, 3), V(a, 6), F(a, 9), F(a, 10), F(a, 11), F(a, 12));
}
KV_BUILTIN(F_set_projection_ortho) { GR_3D_SetProjectionOrtho(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4)); }
KV_BUILTIN(F_set_projection_perspective) {
  GR_3D_SetProjectionPerspective(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4));
}

Matrix44 RotationAxis(RValue* a) {
  Vec3 axis = V(a, 0);
  Matrix44 m;
  Matrix_BuildRotationAxis(&m, &axis, -F(a, 3));
  return m;
}
Matrix44 Translation(RValue* a) {
  Matrix44 m;
  return *Matrix_BuildTranslation(&m, F(a, 0), F(a, 1), F(a, 2));
}
Matrix44 Scaling(RValue* a) {
  Matrix44 m;
  return *Matrix_BuildScaling(&m, F(a, 0), F(a, 1), F(a, 2));
}
Matrix44 RotationX(RValue* a) {
  Matrix44 m;
  return *Matrix_BuildRotationX(&m, F(a, 0));
}
Matrix44 RotationY(RValue* a) {
  Matrix44 m;
  return *Matrix_BuildRotationY(&m, F(a, 0));
}
Matrix44 RotationZ(RValue* a) {
  Matrix44 m;
  return *Matrix_BuildRotationZ(&m, F(a, 0));
}

KV_BUILTIN(F_set_identity) { GR_3D_TransformSet(Matrix44{}); }
KV_BUILTIN(F_set_translation) { GR_3D_TransformSet(Translation(a)); }
KV_BUILTIN(F_set_scaling) { GR_3D_TransformSet(Scaling(a)); }
KV_BUILTIN(F_set_rotation_x) { GR_3D_TransformSet(RotationX(a)); }
KV_BUILTIN(F_set_rotation_y) { GR_3D_TransformSet(RotationY(a)); }
KV_BUILTIN(F_set_rotation_z) { GR_3D_TransformSet(RotationZ(a)); }
KV_BUILTIN(F_set_rotation_axis) { GR_3D_TransformSet(RotationAxis(a)); }
KV_BUILTIN(F_add_translation) { GR_3D_TransformAdd(Translation(a)); }
KV_BUILTIN(F_add_scaling) { GR_3D_TransformAdd(Scaling(a)); }
KV_BUILTIN(F_add_rotation_x) { GR_3D_TransformAdd(RotationX(a)); }
KV_BUILTIN(F_add_rotation_y) { GR_3D_TransformAdd(RotationY(a)); }
KV_BUILTIN(F_add_rotation_z) { GR_3D_TransformAdd(RotationZ(a)); }
KV_BUILTIN(F_add_rotation_axis) { GR_3D_TransformAdd(RotationAxis(a)); }
KV_BUILTIN(F_stack_clear) { GR_3D_TransformStackClear(); }
KV_BUILTIN(F_stack_empty) { Bool(r, GR_3D_TransformStackEmpty()); }
KV_BUILTIN(F_stack_push) { Bool(r, GR_3D_TransformStackPush()); }
KV_BUILTIN(F_stack_pop) { Bool(r, GR_3D_TransformStackPop()); }
KV_BUILTIN(F_stack_top) { Bool(r, GR_3D_TransformStackTop()); }
KV_BUILTIN(F_stack_discard) { Bool(r, GR_3D_TransformStackDiscard()); }
KV_BUILTIN(F_transform_vertex) {
  const Vec3 p = GR_3D_TransformVertex(F(a, 0), F(a, 1), F(a, 2));
  const double v[3] = {p.x, p.y, p.z};
  Array_MakeFromReals(r, v, 3);
}

KV_BUILTIN(F_enable_alphablend) { RenderStates().SetRenderState(kRS_AlphaBlendEnable, ArgToBool(a, 0) ? 1 : 0); }

KV_BUILTIN(F_draw_flush) {
  MakeReal(&r, 0);
  GraphicsFlush();
}
KV_BUILTIN(F_draw_texture_flush) {
  MakeReal(&r, 0);
  GraphicsFlush();
  GR_Texture_FlushAll(false);
}

#undef KV_BUILTIN

struct Entry {
  const char* name;
  BuiltinRoutine routine;
  int argc;
  uint8_t flag;
};

void RegisterAll(const Entry* entries, size_t count) {
  for (size_t i = 0; i < count; ++i)
    RegisterBuiltin(entries[i].name, entries[i].routine, entries[i].argc, entries[i].flag);
}

void RegisterGroup1() {
  static const Entry kState[] = {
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
  RegisterAll(kState, sizeof kState / sizeof kState[0]);
  RegisterD3DPrimitiveBuiltins();
  static const Entry kTransform[] = {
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
  RegisterAll(kTransform, sizeof kTransform / sizeof kTransform[0]);
  RegisterD3DModelBuiltins();
  RegisterLightBuiltins(false);
  static const Entry kBlend[] = {
      {"Tarnwick_EnableAlphaBlend", F_enable_alphablend, 1, 0},
      {"draw_enable_alphablend", F_enable_alphablend, 1, 0},
  };
  RegisterAll(kBlend, sizeof kBlend / sizeof kBlend[0]);
}

}  // namespace

void InitD3DFunctions(bool majorVersion2) {
  GR_3D().majorVersion2 = majorVersion2;
  if (!majorVersion2) RegisterGroup1();
  RegisterMatrixBuiltins();
  static const Entry kFlush[] = {
      {"draw_texture_flush", F_draw_texture_flush, 0, 0},
      {"draw_flush", F_draw_flush, 0, 0},
  };
  RegisterAll(kFlush, sizeof kFlush / sizeof kFlush[0]);
  if (!majorVersion2) return;
  RegisterMatrixStackBuiltins();
  RegisterGpuStateBuiltins();
  RegisterLightBuiltins(true);
  Draw().colour = 0xFFFFFFFFu;
  Draw().alpha = 255;
}

}  // namespace kv
