// The view area: which rectangle of the room (with a rotation) the current
// viewport shows, as view and projection matrices, and the rectangles
// derived from it that drawing uses to skip work: the view rectangle (the
// area's axis-aligned bounds) and the cull rectangle (the view rectangle in
// the coordinates of the current world matrix, computed on demand).
#pragma once
#include <cstdint>

#include "engine/graphics/gr_transform.h"

namespace kv {

struct GR_Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct GR_ViewAreaState {
  float x = 0, y = 0, width = 0, height = 0, angle = 0;
  GR_Rect viewRect;
  GR_Rect cullRect;  // min x, min y, max x, max y
  bool cullStale = true;
  int verticalDirection = 1;  // 1 or -1, set by the camera and view code
};
GR_ViewAreaState& GR_ViewArea();

// The axis-aligned bounds of an area rotated by `angle` degrees about its
// centre (integers, truncated toward zero).
GR_Rect GR_ComputeViewRect(float x, float y, float width, float height, float angle);
// Stores the area, its view rectangle, and sets the view and projection:
// orthographic looking down the z axis (y down in 2D), or perspective in 3D
// mode when perspective is requested.
void GR_SetViewArea(float x, float y, float width, float height, float angle);
// Stores the view area (and its covering rectangle) without touching the
// matrices, and marks the cull rectangle stale. Cameras set their own
// matrices and record their area through this.
void GR_RecordViewArea(float x, float y, float width, float height, float angle);
void GR_SetPerspective(bool on);

void GR_InvalidateCullRect();
// Recomputes the cull rectangle when stale.
void GR_UpdateCullRect();

// 0xAABBGGRR of one pixel of render target 0 (0 when it cannot be read).
uint32_t Screen_GetPixel(int x, int y);

// Where the view area's matrices go: slot 0 view, 1 projection. The default
// sends them to the device transforms; the matrix-slot code installs its own
// setter (which also keeps the derived slots). Null restores the default.
using GR_MatrixSetter = void (*)(int slot, const Matrix44& matrix);
void GR_SetViewMatrixSetter(GR_MatrixSetter setter);

// Whether a camera of the layer-era runtime is active and not 2D (tiled
// entries then draw once). Installed by the camera code; false without it.
using GR_CameraQuery = bool (*)();
void GR_SetActiveCameraIsNot2DQuery(GR_CameraQuery query);
// The view area, the matrix setter and the camera query as at process start
// (engine reset).
void GR_ViewArea_Reset();
bool GR_ActiveCameraIsNot2D();

// Matrix builders (row vectors, left-handed, depth 0..1).
Matrix44 GR_BuildLookAt(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX, float upY,
                        float upZ);
Matrix44 GR_BuildOrtho(float width, float height, float zNear, float zFar);
Matrix44 GR_BuildPerspective(float width, float height, float zNear, float zFar);

}  // namespace kv
