// The world, view and projection transforms as the device last received
// them, and the half-pixel shift folded into the projection. The matrix
// slots of the drawing code build on these.
#pragma once

namespace kv {

struct Matrix44 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// kind: 0 view, 1 projection, 2 world.
void GR_D3D_SetTransform(int kind, const Matrix44& matrix);
const Matrix44& GR_D3D_GetTransform(int kind);
// The clip-space shift (times w) in the current projection, removed again
// by the device; GR_D3D_SetProjectionShift(0, 0) suspends it.
void GR_D3D_SetProjectionShift(float dx, float dy);
void GR_D3D_GetProjectionShift(float* dx, float* dy);
// Sends the kept transforms to a new device.
void GR_D3D_ReapplyTransforms();
// Identity transforms and no projection shift (engine reset).
void GR_D3D_ResetTransforms();

}  // namespace kv
