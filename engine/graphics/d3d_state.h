// The simple 3D mode: switching between 2D and 3D (depth test,
// perspective), the vertex depth of 2D drawing, shading, fog, culling,
// projections from eye, target and up vectors, the world transform built
// step by step and its 51-entry stack. The registrar InitD3DFunctions
// registers the d3d_*, matrix_*, frustum_* and light built-ins.
#pragma once
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_transform.h"

namespace kv {

constexpr int kTransformStackTop = 50;

struct GR_3DState {
  bool majorVersion2 = false;  // the archive's runtime generation (set by InitD3DFunctions)
  Matrix44 transformStack[kTransformStackTop + 1];
  int transformTop = -1;  // -1: empty
  bool orthographicProjection = false;
};
GR_3DState& GR_3D();

// True. When the mode changes: flushes, stores it and sets the perspective
// and hidden-surface flags to it.
bool GR_3D_SetMode(bool on);
bool GR_3D_GetMode();
void GR_3D_SetPerspective(bool on);
// The hidden-surface flag; the z test is on while it and the 3D mode are.
void GR_3D_SetHidden(bool on);
// The z of 2D vertices: clamped to -16000..16000 in 3D mode or in archives
// of the layer-era runtime, else 0.
void GR_3D_SetDepth(float depth);
void GR_3D_SetShading(bool smooth);
void GR_3D_SetFog(bool enable, uint32_t colour, int start, int end);
void GR_3D_SetCulling(bool on);
void GR_3D_SetZWriteEnable(bool on);

void GR_3D_SetProjection(Vec3 from, Vec3 to, Vec3 up);
void GR_3D_SetProjectionExt(Vec3 from, Vec3 to, Vec3 up, float angle, float aspect, float zNear, float zFar);
void GR_3D_SetProjectionOrtho(float x, float y, float w, float h, float angle);
void GR_3D_SetProjectionPerspective(float x, float y, float w, float h, float angle);

// World transforms (angles in degrees). The set forms replace the world
// matrix, the add forms multiply the new transform after it.
void GR_3D_TransformSet(const Matrix44& m);
void GR_3D_TransformAdd(const Matrix44& m);
// The stack: false when full (push) or empty (the others).
void GR_3D_TransformStackClear();
bool GR_3D_TransformStackEmpty();
bool GR_3D_TransformStackPush();
bool GR_3D_TransformStackPop();
bool GR_3D_TransformStackTop();
bool GR_3D_TransformStackDiscard();
Vec3 GR_3D_TransformVertex(float x, float y, float z);

// Forgets the mode, the stack and the flags (start-up and tests).
void GR_3D_Reset();

// Registers the built-ins of the 3D state, matrices and lights in the three
// groups that depend on the archive's runtime generation.
void InitD3DFunctions(bool majorVersion2);

}  // namespace kv
