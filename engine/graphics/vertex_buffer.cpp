#include "engine/graphics/vertex_buffer.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/error_report.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_vertex_format.h"

namespace kv {
namespace {

struct Table {
  std::vector<std::unique_ptr<VertexBuffer>> slots;
  bool validating = true;
};

Table& T() {
  static Table table;
  return table;
}

void FreeDevice(VertexBuffer* vb) {
  if (!vb->device) return;
  vb->device->Release();
  delete vb->device;
  vb->device = nullptr;
}

// The device texture of a script texture value; false for an illegal one.
bool ResolveTexture(int64_t value, DeviceTexture** out) {
  const TextureArg arg = GR_ResolveTextureArg(value);
  switch (arg.kind) {
    case TextureArgKind::None: *out = nullptr; return true;
    case TextureArgKind::Index:
    case TextureArgKind::Entry: *out = GR_Texture_GetDeviceTexture(arg.index); return true;
    case TextureArgKind::Illegal: break;
  }
  return false;
}

// Copies `count` vertices starting at vertex `first` into the batch.
void CopyToBatch(const VertexBuffer* vb, int type, DeviceTexture* texture, int stride, int first, int count) {
  void* out = GR_AllocVerts(type, texture, static_cast<int>(vb->contentsFormat), count);
  if (!out) return;
  std::memcpy(out, vb->data.data() + static_cast<size_t>(first) * stride, static_cast<size_t>(count) * stride);
}

}  // namespace

bool VertexBuffer::Reserve(int64_t bytes) {
  const int64_t need = static_cast<int64_t>(used) + bytes;
  if (static_cast<int64_t>(capacity) >= need) return true;
  int64_t grown = static_cast<int64_t>(capacity) + capacity / 2 + bytes;
  grown = std::max(grown, need);
  if (grown > kVertexBufferMaxBytes) {
    if (need > kVertexBufferMaxBytes) return false;
    grown = kVertexBufferMaxBytes;
  }
  capacity = static_cast<uint32_t>(grown);
  data.resize(capacity, 0);
  return true;
}

int32_t VertexBuffer::DrawableVertices(int stride) const {
  if (stride <= 0) return 0;
  return std::min(vertexCount, used / stride);
}

int32_t VertexBuffer_Create(uint32_t capacity) {
  Table& t = T();
  if (t.slots.empty()) t.slots.resize(32);
  size_t i = 0;
  while (i < t.slots.size() && t.slots[i]) ++i;
  if (i == t.slots.size()) t.slots.resize(t.slots.size() * 2);
  auto vb = std::make_unique<VertexBuffer>();
  vb->capacity = capacity;
  vb->data.assign(capacity, 0);
  t.slots[i] = std::move(vb);
  return static_cast<int32_t>(i);
}

VertexBuffer* VertexBuffer_Get(int64_t index) {
  Table& t = T();
  if (index < 0 || index >= static_cast<int64_t>(t.slots.size())) return nullptr;
  return t.slots[static_cast<size_t>(index)].get();
}

void VertexBuffer_Delete(int32_t index) {
  VertexBuffer* vb = VertexBuffer_Get(index);
  if (!vb) return;
  GraphicsFlush();  // the open batch may still read a frozen buffer's device buffer
  FreeDevice(vb);
  T().slots[static_cast<size_t>(index)].reset();
}

void VertexBuffers_DeleteAll() {
  for (size_t i = 0; i < T().slots.size(); ++i) VertexBuffer_Delete(static_cast<int32_t>(i));
  T().slots.clear();
}

void VertexBuffers_ReleaseDevice() {
  for (auto& vb : T().slots)
    if (vb) FreeDevice(vb.get());
}

void VertexBuffer_SetValidating(bool validating) { T().validating = validating; }
bool VertexBuffer_IsValidating() { return T().validating; }

void VertexBuffer_Freeze(VertexBuffer* vb) {
  if (!vb || vb->frozen || vb->contentsFormat < 0) return;
  VertexFormat* f = VertexFormat_Find(static_cast<uint32_t>(vb->contentsFormat));
  if (!f) return;
  const int count = vb->DrawableVertices(f->stride);
  FreeDevice(vb);
  vb->device = DeviceVertexBuffer::Create(static_cast<uint32_t>(vb->contentsFormat), count, 0);
  vb->device->Update(vb->data.data(), count * f->stride);
  vb->frozen = true;
  vb->vertexCount = count;
  vb->data.clear();
  vb->data.shrink_to_fit();
}

void VertexBuffer_Submit(VertexBuffer* vb, int type, int64_t textureValue) {
  if (!vb) return;
  DeviceTexture* texture = nullptr;
  if (!ResolveTexture(textureValue, &texture)) {
    GR_RuntimeError("Illegal texture supplied.");
    return;
  }
  if (vb->frozen) {
    if (!vb->device) return;  // released with the device; its bytes are gone
    GR_DrawVertexBuffer(type, vb->vertexCount, texture, vb->device);
    return;
  }
  VertexFormat* f = vb->contentsFormat >= 0 ? VertexFormat_Find(static_cast<uint32_t>(vb->contentsFormat)) : nullptr;
  if (!f) {
    ShowError("vertex_submit: vertex format invalid", true);
    return;
  }
  const int stride = f->stride;
  const int count = vb->DrawableVertices(stride);
  if (count < 1 || !GR_Device()) return;
  if (static_cast<int64_t>(count) * stride < GR_MaxBatchBytes() && count < GR_MaxBatchVertices()) {
    CopyToBatch(vb, type, texture, stride, 0, count);
    return;
  }
  int unit = 0;
  switch (type) {
    case 1: unit = 1; break;  // point list
    case 2: unit = 2; break;  // line list
    case 4: unit = 3; break;  // triangle list
    default: return;          // strips and fans this large are not drawn
  }
  const int chunk = unit * (std::min(GR_MaxBatchBytes() / stride, GR_MaxBatchVertices()) / unit);
  for (int first = 0; first < count; first += chunk) CopyToBatch(vb, type, texture, stride, first, std::min(chunk, count - first));
}

}  // namespace kv
