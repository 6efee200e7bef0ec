// The texture table: every texture the engine draws with is a numbered
// slot holding a device texture, the size the engine works in and the
// reciprocals of the device texture's size. Freed slots are reused.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kv {

struct DeviceTexture;

struct TextureSlot {
  DeviceTexture* texture = nullptr;
  uint16_t width = 0, height = 0;
  float invWidth = 0, invHeight = 0;
  bool inUse = false;
};

int GR_Texture_AllocSlot();
// Raw 32-bit pixels when size == width x height x 4, else an image file.
int GR_Texture_Create(int width, int height, const void* data, size_t size);
int GR_Texture_CreateFromImage(const void* data, size_t maxSize, int flags);
int GR_Texture_CreateRenderTarget(int width, int height, bool renderTarget, bool special, int format);
int GR_Texture_Register(DeviceTexture* texture, int width, int height);
int GR_Texture_CreateAlpha(int width, int height, const uint8_t* coverage);
bool GR_Texture_Exists(int index);
TextureSlot* GR_Texture_Free(int index);
DeviceTexture* GR_Texture_GetDeviceTexture(int index);
const TextureSlot* GR_Texture_GetSlot(int index);
int GR_Texture_Count();
float GR_Texture_GetUScale(int index);
float GR_Texture_GetVScale(int index);
void GR_Texture_Preload(int index);
void GR_Texture_SetPriority(int index, int priority);
void GR_Texture_ClearTable();
void GR_Texture_FreeAll();
void GR_Texture_FlushAll(bool all);
// Surfaces get depth buffers while this is on (initially on).
bool& GR_SurfaceDepthSwitch();

// The device layer's creation by usage flags (2 render target, 4 with a
// depth buffer, 8 special) and format code (6 32-bit ARGB; others passed on).
DeviceTexture* GR_D3D_CreateDeviceTexture(int width, int height, int levels, int usage, int format);

}  // namespace kv
