#include "engine/graphics/gr_texture.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_targets.h"

namespace kv {
namespace {

DeviceTexture* g_head = nullptr;
int g_swapCount = 0;
gfx::Texture* g_lastBound = nullptr;

bool OnDemand() { return GR_State().createTexturesOnDemand; }

// The result code logged for a device refusal (the device gives no code).
constexpr uint32_t kCreateFailed = 0x80004005u;

gfx::TextureFormat FormatOfKind(int kind) {
  switch (kind) {
    case 9: return gfx::TextureFormat::R16F;
    case 10: return gfx::TextureFormat::R32F;
    case 11: return gfx::TextureFormat::A4R4G4B4;
    default: return gfx::TextureFormat::A8R8G8B8;
  }
}

int BytesPerPixel(int kind) { return kind == 11 ? 2 : 4; }

void Link(DeviceTexture* t) {
  t->next = g_head;
  g_head = t;
}

void Unlink(DeviceTexture* t) {
  for (DeviceTexture** p = &g_head; *p; p = &(*p)->next)
    if (*p == t) {
      *p = t->next;
      return;
    }
}

void AllocPixelCopy(DeviceTexture* t) {
  size_t bytes = static_cast<size_t>(t->width) * t->height * 4 + 16;
  t->pixelStorage.reset(new uint8_t[bytes + 16]());
  uintptr_t p = reinterpret_cast<uintptr_t>(t->pixelStorage.get());
  t->pixels = reinterpret_cast<uint8_t*>((p + 15) & ~uintptr_t{15});
}

uint32_t PoolFlag() { return GR_State().resourcePool == 1 ? DeviceTexture::kManagedPool : DeviceTexture::kDefaultPool; }

bool MakeDeviceObjects(DeviceTexture* t) {
  gfx::Device* d = GR_Device();
  if (!d) return false;
  gfx::TextureDesc desc;
  desc.width = t->width;
  desc.height = t->height;
  desc.levels = std::max(1, t->mipLevels);
  desc.format = FormatOfKind(t->kind);
  desc.renderTarget = t->renderTarget;
  desc.depthStencil = t->renderTarget && (t->usage & 4) != 0;
  t->texture = d->CreateTexture(desc);
  return t->texture != nullptr;
}

void ReleaseDeviceObjects(DeviceTexture* t) {
  if (!t->texture) return;
  if (g_lastBound == t->texture) g_lastBound = nullptr;
  if (gfx::Device* d = GR_Device()) d->ReleaseTexture(t->texture);
  t->texture = nullptr;
}

// Uploads `rows` x `rowBytes` of the pixel copy into a level.
bool UploadFromCopy(DeviceTexture* t, int level) {
  gfx::Device* d = GR_Device();
  if (!d || !t->texture || !t->pixels) return false;
  int w = std::max(1, t->width >> level), h = std::max(1, t->height >> level);
  return d->UpdateTexture(t->texture, level, 0, 0, w, h, t->pixels, t->width * BytesPerPixel(t->kind));
}

// Decodes image data, stretching to the (rounded) size when asked.
bool DecodeFor(const uint8_t* data, size_t size, DecodedImage* image) {
  if (!GR_DecodeImage(data, size, image)) return false;
  return true;
}

void FillFromImage(DeviceTexture* t, const DecodedImage& image, int targetW, int targetH) {
  std::vector<uint32_t> px = image.pixels;
  if (targetW != image.width || targetH != image.height)
    px = GR_ResampleImage(image.pixels, image.width, image.height, targetW, targetH);
  AllocPixelCopy(t);
  std::memcpy(t->pixels, px.data(), px.size() * 4);
}

}  // namespace

int GR_D3D_MaxTextureSize() {
  const gfx::DeviceCaps& c = GR_Device() ? GR_Device()->Caps() : GR_State().caps;
  if (c.maxTextureWidth == 0 || c.maxTextureHeight == 0) return 8192;
  return std::min(c.maxTextureWidth, c.maxTextureHeight);
}

int GR_RoundTextureSize(int size) {
  if (OnDemand()) return size;
  int limit = GR_D3D_MaxTextureSize();
  int p = 1;
  while (p < size) {
    p *= 2;
    if (p > limit) return limit;
  }
  return p;
}

DeviceTexture* GR_TextureListHead() { return g_head; }
int GR_TextureSwapCount() { return g_swapCount; }
void GR_ResetTextureSwapCount() { g_swapCount = 0; }

DeviceTexture* GR_D3D_CreateTextureEmpty(int w, int h, int, int usage, int kind) {
  if (w <= 0 || h <= 0) return nullptr;
  bool target = (usage & 2) != 0;
  auto* t = new DeviceTexture;
  t->renderTarget = target;
  t->usage = usage;
  t->width = target ? w : GR_RoundTextureSize(w);
  t->height = target ? h : GR_RoundTextureSize(h);
  t->mipLevels = 1;
  t->kind = kind;
  Link(t);
  if (!(target && OnDemand())) AllocPixelCopy(t);
  if (!OnDemand() && !MakeDeviceObjects(t)) {
    GR_Log("CreateTexture failed - %08x\n", kCreateFailed);
    Unlink(t);
    delete t;
    return nullptr;
  }
  t->flags |= target ? DeviceTexture::kDefaultPool : PoolFlag();
  return t;
}

DeviceTexture* GR_D3D_CreateTextureFromPixels(const void* pixels, int w, int h, TextureInfo* out) {
  int rw = GR_RoundTextureSize(w), rh = GR_RoundTextureSize(h);
  if (out) *out = {rw, rh, 32, 0, 6, -1, 6};
  DeviceTexture* t = GR_D3D_CreateTextureEmpty(rw, rh, 0, 0, 6);
  if (t) GR_D3D_UploadPixels(t, 0, w, h, pixels);
  return t;
}

DeviceTexture* GR_D3D_CreateTexture(const void* data, size_t size, TextureInfo* out, int kind) {
  const auto* p = static_cast<const uint8_t*>(data);
  if (!p || size < 4) return nullptr;
  if (std::memcmp(p, "RAW ", 4) == 0) {
    if (size < 16) return nullptr;
    uint32_t w = p[4] | (p[5] << 8) | (p[6] << 16) | (static_cast<uint32_t>(p[7]) << 24);
    uint32_t h = p[8] | (p[9] << 8) | (p[10] << 16) | (static_cast<uint32_t>(p[11]) << 24);
    uint32_t format = p[12] | (p[13] << 8) | (p[14] << 16) | (static_cast<uint32_t>(p[15]) << 24);
    if (format > 1 || w == 0 || h == 0 || w > 16384 || h > 16384) return nullptr;
    size_t bpp = format == 0 ? 4 : 2;
    if (size - 16 < static_cast<size_t>(w) * h * bpp) return nullptr;
    // Converted into a copy: the caller's block is left as it is.
    size_t n = static_cast<size_t>(w) * h;
    std::unique_ptr<uint8_t[]> block(new uint8_t[16 + n * bpp]);
    std::memcpy(block.get(), p, 16 + n * bpp);
    uint8_t* px = block.get() + 16;
    if (format == 0) {
      for (size_t i = 0; i < n; ++i) std::swap(px[i * 4], px[i * 4 + 2]);
      kind = 6;
    } else {
      for (size_t i = 0; i < n; ++i) {
        uint16_t v = static_cast<uint16_t>(px[i * 2] | (px[i * 2 + 1] << 8));
        v = static_cast<uint16_t>(((v & 0xF) << 12) | ((v & 0xF0) << 4) | ((v & 0xF00) >> 4) | (v >> 12));
        px[i * 2] = static_cast<uint8_t>(v);
        px[i * 2 + 1] = static_cast<uint8_t>(v >> 8);
      }
      kind = 11;
    }
    if (out) *out = {static_cast<int>(w), static_cast<int>(h), format == 0 ? 32 : 16, 0, kind, -1, kind};
    if (!OnDemand()) {
      DeviceTexture* t = GR_D3D_CreateTextureEmpty(static_cast<int>(w), static_cast<int>(h), 0, 0, kind);
      if (t) GR_D3D_UploadPixels(t, 0, static_cast<int>(w), static_cast<int>(h), px);
      return t;
    }
    auto* t = new DeviceTexture;
    t->width = static_cast<int>(w);
    t->height = static_cast<int>(h);
    t->kind = kind;
    t->ownedImage = std::move(block);
    t->imageData = t->ownedImage.get();
    t->imageSize = 16 + n * bpp;
    t->flags |= PoolFlag();
    Link(t);
    return t;
  }
  int iw = 0, ih = 0;
  if (!GR_ReadImageSize(p, size, &iw, &ih)) return nullptr;
  auto* t = new DeviceTexture;
  t->kind = kind;
  t->flags |= PoolFlag();
  t->imageData = p;
  t->imageSize = size;
  Link(t);
  if (OnDemand()) {
    int scale = std::max(1, GR_State().textureGlobalScale);
    t->width = iw / scale;
    t->height = ih / scale;
    if (out) *out = {t->width, t->height, 32, 0, kind, 3, 6};
    return t;
  }
  DecodedImage image;
  if (!DecodeFor(p, size, &image)) {
    // The record stays without texture; binding it unbinds the stage.
    t->width = iw;
    t->height = ih;
    if (out) *out = {iw, ih, 32, 1, kind, 3, 0};
    return t;
  }
  // Image files fill a power-of-two texture, stretched; callers work in
  // the image's own size.
  t->width = GR_RoundTextureSize(image.width);
  t->height = GR_RoundTextureSize(image.height);
  t->mipLevels = 1;
  FillFromImage(t, image, t->width, t->height);
  if (MakeDeviceObjects(t)) UploadFromCopy(t, 0);
  if (out) *out = {image.width, image.height, 32, image.mipLevels, kind, 3, image.fileFormat};
  return t;
}

bool SetupD3DTexture(DeviceTexture* t) {
  if (!t || t->texture) return t != nullptr;
  if (t->imageData && t->imageSize >= 16 && std::memcmp(t->imageData, "RAW ", 4) == 0) {
    if (!MakeDeviceObjects(t)) {
      GR_Log("SetupD3DTexture failed - %08x\n", kCreateFailed);
      return false;
    }
    if (!t->pixels) {
      AllocPixelCopy(t);
      size_t rowBytes = static_cast<size_t>(t->width) * BytesPerPixel(t->kind);
      std::memcpy(t->pixels, t->imageData + 16, rowBytes * t->height);
    }
    return UploadFromCopy(t, 0);
  }
  if (t->imageData) {
    DecodedImage image;
    if (!DecodeFor(t->imageData, t->imageSize, &image)) return false;
    if (!t->pixels) FillFromImage(t, image, t->width > 0 ? t->width : image.width, t->height > 0 ? t->height : image.height);
    if (!MakeDeviceObjects(t)) {
      GR_Log("SetupD3DTexture failed - %08x\n", kCreateFailed);
      return false;
    }
    return UploadFromCopy(t, 0);
  }
  if (!MakeDeviceObjects(t)) {
    GR_Log("SetupD3DTexture failed - %08x\n", kCreateFailed);
    return false;
  }
  if (t->pixels && !t->renderTarget) return UploadFromCopy(t, 0);
  return true;
}

void GR_D3D_EnsureTexture(DeviceTexture* t) {
  if (t && !t->texture) SetupD3DTexture(t);
}

void GR_Texture_Prefetch(DeviceTexture* t) {
  if (OnDemand()) GR_D3D_EnsureTexture(t);
}

void GR_Texture_Flush(DeviceTexture* t) {
  if (!t || !OnDemand()) return;
  GR_BatchForgetTexture(t);
  GR_TargetsForget(t);
  ReleaseDeviceObjects(t);
}

bool GR_D3D_UploadPixels(DeviceTexture* t, int level, int w, int h, const void* pixels) {
  if (!t || !pixels || w <= 0 || h <= 0) return false;
  if (!t->pixels) AllocPixelCopy(t);
  const auto* src = static_cast<const uint8_t*>(pixels);
  if (t->kind == 11) {
    size_t bytes = std::min(static_cast<size_t>(w) * h * 2, static_cast<size_t>(t->width) * t->height * 4);
    std::memcpy(t->pixels, src, bytes);
  } else {
    int rows = std::min(h, t->height), cols = std::min(w, t->width);
    for (int r = 0; r < rows; ++r)
      std::memcpy(t->pixels + static_cast<size_t>(r) * t->width * 4, src + static_cast<size_t>(r) * w * 4,
                  static_cast<size_t>(cols) * 4);
  }
  if (OnDemand() && !t->texture) return SetupD3DTexture(t);
  GraphicsFlush();
  return UploadFromCopy(t, level);
}

bool GR_D3D_UpdateTextureRect(DeviceTexture* t, int x, int y, int w, int h) {
  if (!t || !t->pixels) return false;
  if (!t->texture) return true;
  if (x < 0) w += x, x = 0;
  if (y < 0) h += y, y = 0;
  w = std::min(w, t->width - x);
  h = std::min(h, t->height - y);
  if (w <= 0 || h <= 0) return true;
  gfx::Device* d = GR_Device();
  if (!d) return false;
  GraphicsFlush();
  int bpp = BytesPerPixel(t->kind);
  return d->UpdateTexture(t->texture, 0, x, y, w, h, t->pixels + (static_cast<size_t>(y) * t->width + x) * bpp,
                          t->width * bpp);
}

void GR_D3D_SetTexture(int stage, DeviceTexture* t) {
  gfx::Device* d = GR_Device();
  if (stage < 0 || stage > 8 || !d) return;
  if (stage == 8) return;  // no ninth sampler on this device
  if (!t) {
    d->SetTexture(stage, nullptr);
    return;
  }
  if (OnDemand()) GR_D3D_EnsureTexture(t);
  if (t->flags & DeviceTexture::kPendingResolve) GR_D3D_ResolveTarget(t);
  d->SetTexture(stage, t->texture);
  if (t->texture != g_lastBound) {
    ++g_swapCount;
    g_lastBound = t->texture;
  }
}

void GR_D3D_SetTextureStageMode(bool textured) {
  if (gfx::Device* d = GR_Device()) d->SetTextureStageModulate(textured);
}

void GR_D3D_FreeTexture(DeviceTexture* t) {
  if (!t) return;
  GR_BatchForgetTexture(t);
  if (GR_TargetStackHolds(t)) {
    GR_ShowError("Cannot free this surface - call surface_reset_target before calling surface_free\n");
    return;
  }
  GR_TargetsForget(t);
  ReleaseDeviceObjects(t);
  Unlink(t);
  delete t;
}

void GR_D3D_FreeAllTextures() {
  while (g_head) {
    DeviceTexture* t = g_head;
    GR_TargetsForget(t);
    ReleaseDeviceObjects(t);
    g_head = t->next;
    delete t;
  }
  g_lastBound = nullptr;
  // Holders of records outside the texture table forget theirs.
  GR_State().whiteTexture = nullptr;
  DebugOverlay().fontTexture = nullptr;
}

void GR_D3D_RecreateAllTextures() {
  g_lastBound = nullptr;
  for (DeviceTexture* t = g_head; t; t = t->next) {
    t->texture = nullptr;
    if (OnDemand()) continue;
    if (MakeDeviceObjects(t) && t->pixels && !t->renderTarget) UploadFromCopy(t, 0);
  }
}

}  // namespace kv
