#include "engine/graphics/gr_texture_table.h"

#include <memory>
#include <vector>

#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_texture.h"

namespace kv {
namespace {

std::vector<std::unique_ptr<TextureSlot>>& Slots() {
  static std::vector<std::unique_ptr<TextureSlot>> slots;
  return slots;
}

TextureSlot* Valid(int index) {
  auto& s = Slots();
  if (index < 0 || index >= static_cast<int>(s.size()) || !s[index]->inUse) return nullptr;
  return s[index].get();
}

void Fill(int index, DeviceTexture* texture, int w, int h, int deviceW, int deviceH) {
  TextureSlot& slot = *Slots()[index];
  slot.texture = texture;
  slot.width = static_cast<uint16_t>(w);
  slot.height = static_cast<uint16_t>(h);
  slot.invWidth = deviceW > 0 ? static_cast<float>(1.0 / deviceW) : 1.0f;
  slot.invHeight = deviceH > 0 ? static_cast<float>(1.0 / deviceH) : 1.0f;
  slot.inUse = true;
}

}  // namespace

bool& GR_SurfaceDepthSwitch() {
  static bool on = true;
  return on;
}

int GR_Texture_AllocSlot() {
  auto& s = Slots();
  for (size_t i = 0; i < s.size(); ++i)
    if (!s[i]->inUse) return static_cast<int>(i);
  s.push_back(std::make_unique<TextureSlot>());
  return static_cast<int>(s.size() - 1);
}

int GR_Texture_Create(int width, int height, const void* data, size_t size) {
  int index = GR_Texture_AllocSlot();
  TextureInfo info;
  DeviceTexture* t = nullptr;
  if (width > 0 && height > 0 && size == static_cast<size_t>(width) * height * 4)
    t = GR_D3D_CreateTextureFromPixels(data, width, height, &info);
  else
    t = GR_D3D_CreateTexture(data, size, &info, 6);
  Fill(index, t, width, height, info.width, info.height);
  return index;
}

int GR_Texture_CreateFromImage(const void* data, size_t maxSize, int flags) {
  int index = GR_Texture_AllocSlot();
  TextureInfo info;
  DeviceTexture* t = GR_D3D_CreateTexture(data, maxSize, &info, 6);
  if (t && (flags & 1)) t->flags |= DeviceTexture::kKeepResident;
  Fill(index, t, info.width, info.height, info.width, info.height);
  return index;
}

DeviceTexture* GR_D3D_CreateDeviceTexture(int width, int height, int levels, int usage, int format) {
  int kind = format;
  // A refusal is logged by the creation itself.
  return GR_D3D_CreateTextureEmpty(width, height, levels, usage, kind);
}

int GR_Texture_CreateRenderTarget(int width, int height, bool renderTarget, bool special, int format) {
  int index = GR_Texture_AllocSlot();
  int usage = renderTarget ? (special ? 10 : 2) : 0;
  if (GR_SurfaceDepthSwitch()) usage |= 4;
  int code = format == 1 ? 12 : format == 2 ? 13 : 6;
  DeviceTexture* t = GR_D3D_CreateDeviceTexture(width, height, 1, usage, code);
  Fill(index, t, width, height, t ? t->width : 0, t ? t->height : 0);
  return index;
}

int GR_Texture_Register(DeviceTexture* texture, int width, int height) {
  int index = GR_Texture_AllocSlot();
  Fill(index, texture, width, height, width, height);
  return index;
}

int GR_Texture_CreateAlpha(int width, int height, const uint8_t* coverage) {
  if (width <= 0 || height <= 0 || !coverage) return -1;
  std::vector<uint32_t> px(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < px.size(); ++i) px[i] = 0x00FFFFFFu | (static_cast<uint32_t>(coverage[i]) << 24);
  int index = GR_Texture_AllocSlot();
  DeviceTexture* t = GR_D3D_CreateDeviceTexture(width, height, 1, 0, 6);
  if (!t || !GR_D3D_UploadPixels(t, 0, width, height, px.data())) {
    GR_D3D_FreeTexture(t);
    return -1;
  }
  Fill(index, t, width, height, t->width, t->height);
  return index;
}

bool GR_Texture_Exists(int index) { return Valid(index) != nullptr; }

TextureSlot* GR_Texture_Free(int index) {
  auto& s = Slots();
  if (index < 0 || index >= static_cast<int>(s.size())) return nullptr;
  TextureSlot* slot = s[index].get();
  if (slot->inUse) {
    GR_D3D_FreeTexture(slot->texture);
    slot->texture = nullptr;
    slot->inUse = false;
  }
  return slot;
}

DeviceTexture* GR_Texture_GetDeviceTexture(int index) {
  TextureSlot* s = Valid(index);
  return s ? s->texture : nullptr;
}

const TextureSlot* GR_Texture_GetSlot(int index) { return Valid(index); }
int GR_Texture_Count() { return static_cast<int>(Slots().size()); }

float GR_Texture_GetUScale(int index) {
  TextureSlot* s = Valid(index);
  return s ? s->width * s->invWidth : 1.0f;
}

float GR_Texture_GetVScale(int index) {
  TextureSlot* s = Valid(index);
  return s ? s->height * s->invHeight : 1.0f;
}

void GR_Texture_Preload(int index) {
  if (TextureSlot* s = Valid(index)) GR_D3D_EnsureTexture(s->texture);
}

void GR_Texture_SetPriority(int, int) {}

void GR_Texture_ClearTable() { Slots().clear(); }

void GR_Texture_FreeAll() {
  for (auto& s : Slots())
    if (s->inUse) GR_D3D_FreeTexture(s->texture);
  Slots().clear();
  GR_Services().freeAllSurfaces();
}

void GR_Texture_FlushAll(bool all) {
  for (DeviceTexture* t = GR_TextureListHead(); t; t = t->next)
    if (all || !(t->flags & DeviceTexture::kKeepResident)) GR_Texture_Flush(t);
}

}  // namespace kv
