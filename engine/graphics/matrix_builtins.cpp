// The matrix_*, matrix_stack_* and frustum_* built-ins.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/core/builtin_result.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/matrix_array.h"

namespace kv {
namespace {

Vec3 ArgVec3(RValue* a, int i) { return {ArgToFloat(a, i), ArgToFloat(a, i + 1), ArgToFloat(a, i + 2)}; }

KV_BUILTIN(F_matrix_get) {
  const int type = ArgToInt32(args, 0);
  if (type < kMatrixView || type > kMatrixWorld) {
    GR_RuntimeError("Illegal matrix type");
    return;
  }
  Array_MakeFromMatrix(result, GR_MatrixSlot(type));
}

KV_BUILTIN(F_matrix_set) {
  const int type = ArgToInt32(args, 0);
  if (type < kMatrixView || type > kMatrixWorld) {
    GR_RuntimeError("Illegal matrix type");
    return;
  }
  if (Array_Length(&args[1]) != 16) {
    GR_RuntimeError("Illegal matrix");
    return;
  }
  GR_SetMatrix(type, Array_ToMatrix(&args[1]));
  if (type == kMatrixWorld) GR_InvalidateCullRect();
}

KV_BUILTIN(F_matrix_build_identity) { Array_MakeFromMatrix(result, Matrix44{}); }

KV_BUILTIN(F_matrix_build) {
  if (argc != 9) {
    GR_RuntimeError("Illegal argument count or type");
    return;
  }
  Matrix44 m;
  Matrix_Build(&m, ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), -(ArgToFloat(args, 3) * kDegreesToRadians), -(ArgToFloat(args, 4) * kDegreesToRadians),
               -(ArgToFloat(args, 5) * kDegreesToRadians), ArgToFloat(args, 6), ArgToFloat(args, 7), ArgToFloat(args, 8));
  Array_MakeFromMatrix(result, m);
}

KV_BUILTIN(F_matrix_build_lookat) {
  Matrix44 m;
  Matrix_BuildLookAt(&m, ArgVec3(args, 0), ArgVec3(args, 3), ArgVec3(args, 6));
  Array_MakeFromMatrix(result, m);
}

KV_BUILTIN(F_matrix_build_projection_ortho) {
  Matrix44 m;
  Matrix_BuildOrtho(&m, ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3));
  Array_MakeFromMatrix(result, m);
}

KV_BUILTIN(F_matrix_build_projection_perspective) {
  const float w = ArgToFloat(args, 0), h = ArgToFloat(args, 1);
  if (w == 0 || h == 0) {
    GR_RuntimeError("matrix_build_projection_perspective() - can't have width or height of zero");
    return;
  }
  Matrix44 m;
  Matrix_BuildPerspective(&m, w, h, ArgToFloat(args, 2), ArgToFloat(args, 3));
  Array_MakeFromMatrix(result, m);
}

KV_BUILTIN(F_matrix_build_projection_perspective_fov) {
  const float fov = ArgToFloat(args, 0), aspect = ArgToFloat(args, 1);
  if (fov == 0 || aspect == 0) {
    GR_RuntimeError("matrix_build_projection_perspective_fov() - can't have fov or aspect of zero");
    return;
  }
  Matrix44 m;
  Matrix_BuildPerspectiveFov(&m, fov * kDegreesToRadians, aspect, ArgToFloat(args, 2), ArgToFloat(args, 3));
  Array_MakeFromMatrix(result, m);
}

KV_BUILTIN(F_matrix_multiply) {
  if (argc != 2) {
    GR_RuntimeError("Illegal argument count expected 2 got %d", argc);
    return;
  }
  if (!Array_IsArray(&args[0]) || !Array_IsArray(&args[1])) {
    GR_RuntimeError("Illegal argument type expected array");
    return;
  }
  if (Array_Length(&args[0]) != 16 || Array_Length(&args[1]) != 16) {
    GR_RuntimeError("Illegal matrix expected array with 16 elements");
    return;
  }
  Matrix44 m;
  Matrix_Multiply(&m, Array_ToMatrix(&args[0]), Array_ToMatrix(&args[1]));
  Array_MakeFromMatrix(result, m);
}

KV_BUILTIN(F_matrix_transform_vertex) {
  if (!Array_IsArray(&args[0])) {
    GR_RuntimeError("Illegal argument type");
    return;
  }
  // A shorter array reads its missing elements as the identity's.
  const int n = Array_Length(&args[0]);
  const Vec3 p = Matrix_TransformVertex(Array_ToMatrix(&args[0], n < 0 ? 0 : n), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3));
  const double v[3] = {p.x, p.y, p.z};
  Array_MakeFromReals(result, v, 3);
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
  } else if (!Array_IsArray(&args[0])) {
    GR_ShowError("matrix_stack_push() - argument must be matrix");
  } else if (Array_Length(&args[0]) != 16) {
    GR_RuntimeError("matrix_stack_multiply() - matrix not valid");
  } else {
    Matrix_Multiply(&s.entries[s.depth], Array_ToMatrix(&args[0]), s.entries[s.depth - 1]);
  }
}

KV_BUILTIN(F_matrix_stack_pop) {
  MatrixStackState& s = GR_MatrixStack();
  if (--s.depth < 0) GR_MatrixStack_Clear();
}

KV_BUILTIN(F_matrix_stack_set) {
  if (argc != 1 || !Array_IsArray(&args[0])) {
    GR_ShowError("matrix_stack_set() - expects matrix");
    return;
  }
  if (Array_Length(&args[0]) != 16) {
    GR_RuntimeError("matrix_stack_set() - Illegal matrix");
    return;
  }
  MatrixStackState& s = GR_MatrixStack();
  s.entries[s.depth] = Array_ToMatrix(&args[0]);
}

KV_BUILTIN(F_matrix_stack_clear) { GR_MatrixStack_Clear(); }
KV_BUILTIN(F_matrix_stack_top) { Array_MakeFromMatrix(result, GR_MatrixStack().entries[GR_MatrixStack().depth]); }
KV_BUILTIN(F_matrix_stack_is_empty) { Result_Flag(result, GR_MatrixStack().depth == 0); }

KV_BUILTIN(F_frustum_build) {
  GR_Frustum_Build();
  Result_Real(result, 0);
}

KV_BUILTIN(F_frustum_test_sphere) { Result_Flag(result, GR_Frustum_TestSphere(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3))); }

}  // namespace

void RegisterMatrixBuiltins() {
  static const BuiltinRow kMatrixBuiltins[] = {
      {"matrix_get", F_matrix_get, 1, 1},
      {"matrix_set", F_matrix_set, 2, 1},
      {"matrix_build_identity", F_matrix_build_identity, 0, 1},
      {"matrix_build", F_matrix_build, 9, 1},
      {"matrix_build_lookat", F_matrix_build_lookat, 9, 1},
      {"matrix_build_projection_ortho", F_matrix_build_projection_ortho, 4, 1},
      {"matrix_build_projection_perspective", F_matrix_build_projection_perspective, 4, 1},
      {"matrix_build_projection_perspective_fov", F_matrix_build_projection_perspective_fov, 4, 1},
      {"matrix_multiply", F_matrix_multiply, 2, 1},
      {"matrix_transform_vertex", F_matrix_transform_vertex, 4, 1},
      {"frustum_build", F_frustum_build, 0, 1},
      {"frustum_test_sphere", F_frustum_test_sphere, 4, 1},
  };
  RegisterBuiltinRows(kMatrixBuiltins);
}

void RegisterMatrixStackBuiltins() {
  static const BuiltinRow kMatrixStackBuiltins[] = {
      {"matrix_stack_push", F_matrix_stack_push, 0, 1},   {"matrix_stack_pop", F_matrix_stack_pop, 0, 1},
      {"matrix_stack_set", F_matrix_stack_set, 1, 1},     {"matrix_stack_clear", F_matrix_stack_clear, 0, 1},
      {"matrix_stack_top", F_matrix_stack_top, 0, 1},     {"matrix_stack_is_empty", F_matrix_stack_is_empty, 0, 1},
  };
  RegisterBuiltinRows(kMatrixStackBuiltins);
  GR_MatrixStack_Clear();
}

}  // namespace kv
