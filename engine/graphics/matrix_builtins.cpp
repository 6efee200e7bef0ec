// The matrix_*, matrix_stack_* and frustum_* built-ins.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/matrix_array.h"

namespace kv {
namespace {

#define KV_BUILTIN(name) \
  void name([[maybe_unused]] RValue& r, CInstance*, CInstance*, [[maybe_unused]] int argc, [[maybe_unused]] RValue* a)

float F(RValue* a, int i) { return ArgToFloat(a, i); }
Vec3 V(RValue* a, int i) { return {F(a, i), F(a, i + 1), F(a, i + 2)}; }

KV_BUILTIN(F_matrix_get) {
  const int type = ArgToInt32(a, 0);
  if (type < kMatrixView || type > kMatrixWorld) {
    GR_RuntimeError("Illegal matrix type");
    return;
  }
  Array_MakeFromMatrix(r, GR_MatrixSlot(type));
}

KV_BUILTIN(F_matrix_set) {
  const int type = ArgToInt32(a, 0);
  if (type < kMatrixView || type > kMatrixWorld) {
    GR_RuntimeError("Illegal matrix type");
    return;
  }
  if (Array_Length(&a[1]) != 16) {
    GR_RuntimeError("Illegal matrix");
    return;
  }
  GR_SetMatrix(type, Array_ToMatrix(&a[1]));
  if (type == kMatrixWorld) GR_InvalidateCullRect();
}

KV_BUILTIN(F_matrix_build_identity) { Array_MakeFromMatrix(r, Matrix44{}); }

KV_BUILTIN(F_matrix_build) {
  if (argc != 9) {
    GR_RuntimeError("Illegal argument count or type");
    return;
  }
  Matrix44 m;
  Matrix_Build(&m, F(a, 0), F(a, 1), F(a, 2), -(F(a, 3) * kDegreesToRadians), -(F(a, 4) * kDegreesToRadians),
               -(F(a, 5) * kDegreesToRadians), F(a, 6), F(a, 7), F(a, 8));
  Array_MakeFromMatrix(r, m);
}

KV_BUILTIN(F_matrix_build_lookat) {
  Matrix44 m;
  Matrix_BuildLookAt(&m, V(a, 0), V(a, 3), V(a, 6));
  Array_MakeFromMatrix(r, m);
}

KV_BUILTIN(F_matrix_build_projection_ortho) {
  Matrix44 m;
  Matrix_BuildOrtho(&m, F(a, 0), F(a, 1), F(a, 2), F(a, 3));
  Array_MakeFromMatrix(r, m);
}

KV_BUILTIN(F_matrix_build_projection_perspective) {
  const float w = F(a, 0), h = F(a, 1);
  if (w == 0 || h == 0) {
    GR_RuntimeError("matrix_build_projection_perspective() - can't have width or height of zero");
    return;
  }
  Matrix44 m;
  Matrix_BuildPerspective(&m, w, h, F(a, 2), F(a, 3));
  Array_MakeFromMatrix(r, m);
}

KV_BUILTIN(F_matrix_build_projection_perspective_fov) {
  const float fov = F(a, 0), aspect = F(a, 1);
  if (fov == 0 || aspect == 0) {
    GR_RuntimeError("matrix_build_projection_perspective_fov() - can't have fov or aspect of zero");
    return;
  }
  Matrix44 m;
  Matrix_BuildPerspectiveFov(&m, fov * kDegreesToRadians, aspect, F(a, 2), F(a, 3));
  Array_MakeFromMatrix(r, m);
}

KV_BUILTIN(F_matrix_multiply) {
  if (argc != 2) {
    GR_RuntimeError("Illegal argument count expected 2 got %d", argc);
    return;
  }
  if (!Array_IsArray(&a[0]) || !Array_IsArray(&a[1])) {
    GR_RuntimeError("Illegal argument type expected array");
    return;
  }
  if (Array_Length(&a[0]) != 16 || Array_Length(&a[1]) != 16) {
    GR_RuntimeError("Illegal matrix expected array with 16 elements");
    return;
  }
  Matrix44 m;
  Matrix_Multiply(&m, Array_ToMatrix(&a[0]), Array_ToMatrix(&a[1]));
  Array_MakeFromMatrix(r, m);
}

KV_BUILTIN(F_matrix_transform_vertex) {
  if (!Array_IsArray(&a[0])) {
    GR_RuntimeError("Illegal argument type");
    return;
  }
  // A shorter array reads its missing elements as the identity's.
  const int n = Array_Length(&a[0]);
  const Vec3 p = Matrix_TransformVertex(Array_ToMatrix(&a[0], n < 0 ? 0 : n), F(a, 1), F(a, 2), F(a, 3));
  const double v[3] = {p.x, p.y, p.z};
  Array_MakeFromReals(r, v, 3);
}

KV_BUILTIN(F_matrix_stack_push) {
  MatrixStackState& s = GR_MatrixStack();
  if (s.depth >= kMatrixStackTop) {
    GR_RuntimeError("matrix_stack_push() - stack is full");
    return;
  }
  ++s.depth;
  if (argc < 1) {
    s.entries[s.depth] = s.entries[s.depth - 1];
  } else if (!Array_IsArray(&a[0])) {
    GR_ShowError("matrix_stack_push() - argument must be matrix");
  } else if (Array_Length(&a[0]) != 16) {
    GR_RuntimeError("matrix_stack_multiply() - matrix not valid");
  } else {
    Matrix_Multiply(&s.entries[s.depth], Array_ToMatrix(&a[0]), s.entries[s.depth - 1]);
  }
}

KV_BUILTIN(F_matrix_stack_pop) {
  MatrixStackState& s = GR_MatrixStack();
  if (--s.depth < 0) GR_MatrixStack_Clear();
}

KV_BUILTIN(F_matrix_stack_set) {
  if (argc != 1 || !Array_IsArray(&a[0])) {
    GR_ShowError("matrix_stack_set() - expects matrix");
    return;
  }
  if (Array_Length(&a[0]) != 16) {
    GR_RuntimeError("matrix_stack_set() - Illegal matrix");
    return;
  }
  MatrixStackState& s = GR_MatrixStack();
  s.entries[s.depth] = Array_ToMatrix(&a[0]);
}

KV_BUILTIN(F_matrix_stack_clear) { GR_MatrixStack_Clear(); }
KV_BUILTIN(F_matrix_stack_top) { Array_MakeFromMatrix(r, GR_MatrixStack().entries[GR_MatrixStack().depth]); }
KV_BUILTIN(F_matrix_stack_is_empty) { MakeReal(&r, GR_MatrixStack().depth == 0 ? 1.0 : 0.0); }

KV_BUILTIN(F_frustum_build) {
  GR_Frustum_Build();
  MakeReal(&r, 0);
}

KV_BUILTIN(F_frustum_test_sphere) { MakeReal(&r, GR_Frustum_TestSphere(F(a, 0), F(a, 1), F(a, 2), F(a, 3)) ? 1 : 0); }

#undef KV_BUILTIN

}  // namespace

void RegisterMatrixBuiltins() {
  static const BuiltinRow kEntries[] = {
      {"matrix_get", F_matrix_get, 1},
      {"matrix_set", F_matrix_set, 2},
      {"matrix_build_identity", F_matrix_build_identity, 0},
      {"matrix_build", F_matrix_build, 9},
      {"matrix_build_lookat", F_matrix_build_lookat, 9},
      {"matrix_build_projection_ortho", F_matrix_build_projection_ortho, 4},
      {"matrix_build_projection_perspective", F_matrix_build_projection_perspective, 4},
      {"matrix_build_projection_perspective_fov", F_matrix_build_projection_perspective_fov, 4},
      {"matrix_multiply", F_matrix_multiply, 2},
      {"matrix_transform_vertex", F_matrix_transform_vertex, 4},
      {"frustum_build", F_frustum_build, 0},
      {"frustum_test_sphere", F_frustum_test_sphere, 4},
  };
  RegisterBuiltinRows(kEntries, 1);
}

void RegisterMatrixStackBuiltins() {
  static const BuiltinRow kEntries[] = {
      {"matrix_stack_push", F_matrix_stack_push, 0},   {"matrix_stack_pop", F_matrix_stack_pop, 0},
      {"matrix_stack_set", F_matrix_stack_set, 1},     {"matrix_stack_clear", F_matrix_stack_clear, 0},
      {"matrix_stack_top", F_matrix_stack_top, 0},     {"matrix_stack_is_empty", F_matrix_stack_is_empty, 0},
  };
  RegisterBuiltinRows(kEntries, 1);
  GR_MatrixStack_Clear();
}

}  // namespace kv
