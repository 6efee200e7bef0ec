#include "engine/graphics/gr_transform.h"

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"

namespace kv {
namespace {

struct Transforms {
  Matrix44 slots[3];
  float shiftX = 0, shiftY = 0;
};

Transforms& X() {
  static Transforms transforms;
  return transforms;
}

gfx::TransformType TypeOf(int kind) {
  return kind == 0 ? gfx::TransformType::View : kind == 1 ? gfx::TransformType::Projection : gfx::TransformType::World;
}

}  // namespace

void GR_D3D_ResetTransforms() { X() = Transforms{}; }

void GR_D3D_SetTransform(int kind, const Matrix44& matrix) {
  if (kind < 0 || kind > 2) return;
  GraphicsFlush();
  X().slots[kind] = matrix;
  if (gfx::Device* d = GR_Device()) d->SetTransform(TypeOf(kind), matrix.m);
}

const Matrix44& GR_D3D_GetTransform(int kind) { return X().slots[kind < 0 || kind > 2 ? 2 : kind]; }

void GR_D3D_SetProjectionShift(float dx, float dy) {
  GraphicsFlush();
  X().shiftX = dx;
  X().shiftY = dy;
  if (gfx::Device* d = GR_Device()) d->SetProjectionShift(dx, dy);
}

void GR_D3D_GetProjectionShift(float* dx, float* dy) {
  *dx = X().shiftX;
  *dy = X().shiftY;
}

void GR_D3D_ReapplyTransforms() {
  gfx::Device* d = GR_Device();
  if (!d) return;
  for (int k = 0; k < 3; ++k) d->SetTransform(TypeOf(k), X().slots[k].m);
  d->SetProjectionShift(X().shiftX, X().shiftY);
}

}  // namespace kv
