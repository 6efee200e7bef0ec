// The device side of every texture: records made from sizes, pixels, RAW
// blocks or image files, with a system-memory pixel copy so a texture can
// be re-made or partly re-uploaded; on-demand mode makes the device objects
// at first use and can release them again.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gfx/gfx_device.h"

namespace kv {

struct DeviceTexture {
  enum : uint32_t {
    kPendingResolve = 1,
    kHasExtra = 0x10,  // an archive texture entry's non-zero extra word is kept (major version 2+)
    kKeepResident = 0x40,
    kDefaultPool = 0x10000,
    kManagedPool = 0x20000
  };
  int kind = 6;
  uint32_t extra = 0;
  int width = 0, height = 0;  // of the device texture (after rounding)
  int mipLevels = 1;
  uint32_t flags = 0;
  bool renderTarget = false;
  int usage = 0;  // creation usage: 2 render target, 4 with a depth buffer, 8 special
  gfx::Texture* texture = nullptr;  // also the render surface and, for targets, the depth-stencil owner
  uint8_t* pixels = nullptr;        // pixel copy (16-byte aligned), width x height x 4
  std::unique_ptr<uint8_t[]> pixelStorage;
  const uint8_t* imageData = nullptr;
  size_t imageSize = 0;
  std::unique_ptr<uint8_t[]> ownedImage;  // image data the record owns (on demand)
  DeviceTexture* next = nullptr;
  // Bytes per pixel of a record's pixel copy by kind (1 for none).
  static int BytesPerPixel(const DeviceTexture* record) {
    if (record == nullptr) return 1;
    const int k = record->kind;
    return (k == 6 || k == 7 || k == 8 || k == 10) ? 4 : (k == 9 || k == 11) ? 2 : 1;
  }
};

// Image information for callers, in the classic field order.
struct TextureInfo {
  int width = 0, height = 0, depth = 0, mipLevels = 0, format = 0, resourceType = 0, fileFormat = 0;
};

DeviceTexture* GR_D3D_CreateTexture(const void* data, size_t size, TextureInfo* out, int kind);
DeviceTexture* GR_D3D_CreateTextureFromPixels(const void* pixels, int width, int height, TextureInfo* out);
// `usage`: 2 makes a render target, which gets a depth-stencil buffer of
// its own with 4 (8, special, is kept but means nothing more here).
DeviceTexture* GR_D3D_CreateTextureEmpty(int width, int height, int ignored, int usage, int kind);
bool SetupD3DTexture(DeviceTexture* record);
void GR_D3D_EnsureTexture(DeviceTexture* record);
void GR_Texture_Prefetch(DeviceTexture* record);
void GR_Texture_Flush(DeviceTexture* record);
bool GR_D3D_UploadPixels(DeviceTexture* record, int level, int width, int height, const void* pixels);
bool GR_D3D_UpdateTextureRect(DeviceTexture* record, int x, int y, int w, int h);
void GR_D3D_SetTexture(int stage, DeviceTexture* record);
void GR_D3D_SetTextureStageMode(bool textured);
void GR_D3D_FreeTexture(DeviceTexture* record);
int GR_D3D_MaxTextureSize();
// Power-of-two rounding bounded by the device limit (unchanged on demand).
int GR_RoundTextureSize(int size);

// The newest record (the list runs through `next`).
DeviceTexture* GR_TextureListHead();
int GR_TextureSwapCount();
void GR_ResetTextureSwapCount();
// Frees every record still alive (shutdown).
void GR_D3D_FreeAllTextures();
// Re-makes the device objects of every record on a new device.
void GR_D3D_RecreateAllTextures();

}  // namespace kv
