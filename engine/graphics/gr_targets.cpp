#include "engine/graphics/gr_targets.h"

#include <algorithm>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_texture.h"

namespace kv {
namespace {

constexpr int kStackDepth = 8;

struct TargetSet {
  gfx::Texture* surfaces[4] = {};
  gfx::Texture* depth = nullptr;
  DeviceTexture* records[4] = {};
};

struct Targets {
  DeviceTexture* bound[4] = {};
  TargetSet stack[kStackDepth];
  int depth = 0;
};

Targets& S() {
  static Targets targets;
  return targets;
}

int TargetCount() { return std::clamp(GR_State().renderTargetCount, 1, 4); }

void Ensure(DeviceTexture* t) {
  if (t && GR_State().createTexturesOnDemand && !t->texture) SetupD3DTexture(t);
}

}  // namespace

DeviceTexture* GR_BoundTarget(int index) { return index >= 0 && index < 4 ? S().bound[index] : nullptr; }
int GR_D3D_TargetDepth() { return S().depth; }
void GR_D3D_SetTargetDepth(int depth) { S().depth = std::clamp(depth, 0, kStackDepth); }

bool GR_D3D_SetRenderTarget(int index, DeviceTexture* record) {
  gfx::Device* d = GR_Device();
  if (!d) return false;
  GraphicsFlush();
  Ensure(record);
  if (index < 0 || index >= TargetCount()) return false;
  gfx::Texture* surface = record ? record->texture : nullptr;
  bool ok = d->SetRenderTarget(index, surface);
  // The first target brings its own depth buffer, or none when it was made
  // without one (the surface depth switch off).
  if (index == 0) {
    gfx::Texture* depth = surface ? surface : d->BackBuffer();
    if (surface && !d->GetTextureDesc(surface).depthStencil) depth = nullptr;
    ok = d->SetDepthStencil(depth) && ok;
  }
  S().bound[index] = record;
  if (record) record->flags |= DeviceTexture::kPendingResolve;
  return ok;
}

bool GR_D3D_PushTargets() {
  Targets& s = S();
  gfx::Device* d = GR_Device();
  if (s.depth >= kStackDepth || !d) return false;
  TargetSet& e = s.stack[s.depth];
  for (int i = 0; i < TargetCount(); ++i) {
    e.surfaces[i] = d->GetRenderTarget(i);
    e.records[i] = s.bound[i];
  }
  e.depth = d->GetDepthStencil();
  s.depth++;
  return true;
}

bool GR_D3D_PopTargets() {
  Targets& s = S();
  gfx::Device* d = GR_Device();
  if (!d || s.depth == 0) return false;
  GraphicsFlush();
  TargetSet& e = s.stack[--s.depth];
  for (int i = 0; i < TargetCount(); ++i) {
    if (!d->SetRenderTarget(i, e.surfaces[i])) return false;
    e.surfaces[i] = nullptr;
    s.bound[i] = e.records[i];
    if (DeviceTexture* r = e.records[i]) {
      Ensure(r);
      r->flags |= DeviceTexture::kPendingResolve;
    }
    e.records[i] = nullptr;
  }
  bool ok = d->SetDepthStencil(e.depth);
  e.depth = nullptr;
  return ok;
}

void GR_D3D_PopAllTargets() {
  while (S().depth > 0)
    if (!GR_D3D_PopTargets()) {
      // A failed restore still drops the entry so the loop ends.
      if (S().depth > 0) S().depth--;
    }
}

void GR_D3D_ResolveTarget(DeviceTexture* t) {
  if (!t || !t->texture) return;
  t->flags &= ~DeviceTexture::kPendingResolve;
  if (gfx::Device* d = GR_Device()) d->Resolve(t->texture);
}

std::vector<uint32_t> GR_D3D_GrabScreenRect(int lw, int lh, int x, int y, int* w, int* h) {
  gfx::Device* d = GR_Device();
  if (!d || !w || !h) return {};
  GraphicsFlush();
  x = std::max(x, 0);
  y = std::max(y, 0);
  *w = std::min(*w, lw - x);
  *h = std::min(*h, lh - y);
  if (*w <= 0 || *h <= 0) return {};
  gfx::Texture* source = d->BackBuffer();
  if (DeviceTexture* bound = S().bound[0]) {
    Ensure(bound);
    source = bound->texture;
    if (!source) return {};
  }
  gfx::TextureDesc desc = d->GetTextureDesc(source);
  *w = std::min(*w, desc.width - x);
  *h = std::min(*h, desc.height - y);
  if (*w <= 0 || *h <= 0) return {};
  std::vector<uint32_t> out(static_cast<size_t>(*w) * *h);
  if (!d->ReadPixels(source, x, y, *w, *h, out.data(), *w * 4)) return {};
  return out;
}

std::vector<uint32_t> GR_GetTexturePixels(DeviceTexture* t, int x, int y, int w, int h) {
  gfx::Device* d = GR_Device();
  if (!d || !t) return {};
  GraphicsFlush();
  y = std::max(y, 0);
  if (w < 1 || h < 1) return {};
  Ensure(t);
  if (!t->texture) return {};
  x = std::max(x, 0);
  int n = std::min(w, t->width - x), m = std::min(h, t->height - y);
  if (n <= 0 || m <= 0) return {};
  std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0);
  if (!d->ReadPixels(t->texture, x, y, n, m, out.data(), w * 4)) return {};
  return out;
}

void GR_SetTexturePixels(const uint32_t* pixels, DeviceTexture* t, int x, int y, int w, int h) {
  gfx::Device* d = GR_Device();
  if (!d || !t || !pixels) return;
  GraphicsFlush();
  x = std::max(x, 0);
  y = std::max(y, 0);
  if (w < 1 || h < 1) return;
  Ensure(t);
  if (!t->texture) return;
  int n = std::min(w, t->width - x), m = std::min(h, t->height - y);
  if (n <= 0 || m <= 0) return;
  if (d->UpdateTexture(t->texture, 0, x, y, n, m, pixels, w * 4) && t->renderTarget)
    t->flags |= DeviceTexture::kPendingResolve;
}

int GR_CopyTextureRect(DeviceTexture* dst, int dx, int dy, DeviceTexture* src, int sx, int sy, int w, int h) {
  gfx::Device* d = GR_Device();
  if (!d || !dst || !src) return 1;
  Ensure(dst);
  Ensure(src);
  GraphicsFlush();
  if (sx < 0) w += sx, dx -= sx, sx = 0;
  if (sy < 0) h += sy, dy -= sy, sy = 0;
  if (dx < 0) w += dx, sx -= dx, dx = 0;
  if (dy < 0) h += dy, sy -= dy, dy = 0;
  w = std::min(w, dst->width - dx);
  h = std::min(h, dst->height - dy);
  w = std::min(w, src->width - sx);
  h = std::min(h, src->height - sy);
  if (w <= 0 || h <= 0) return 0;
  if (!dst->texture || !src->texture) return 1;
  bool ok = d->StretchRect(src->texture, {sx, sy, sx + w, sy + h}, dst->texture, {dx, dy, dx + w, dy + h}, true);
  dst->flags |= DeviceTexture::kPendingResolve;
  return ok ? 0 : 1;
}

bool GR_TargetStackHolds(const DeviceTexture* t) {
  const Targets& s = S();
  for (int e = 0; e < s.depth; ++e)
    for (DeviceTexture* r : s.stack[e].records)
      if (r == t) return true;
  return false;
}

void GR_Targets_Reset() { S() = Targets{}; }

void GR_TargetsForget(const DeviceTexture* t) {
  Targets& s = S();
  for (auto& b : s.bound)
    if (b == t) b = nullptr;
  for (TargetSet& e : s.stack) {
    for (int i = 0; i < 4; ++i) {
      if (e.records[i] == t) e.records[i] = nullptr;
      if (t->texture && e.surfaces[i] == t->texture) e.surfaces[i] = nullptr;
    }
    if (t->texture && e.depth == t->texture) e.depth = nullptr;
  }
}

}  // namespace kv
