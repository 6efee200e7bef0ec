#include "engine/graphics/gr_batch.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_vertex_format.h"
#include "engine/graphics/shader.h"

namespace kv {
namespace {

// Stands for "no batch texture" after a flush: equals no record.
DeviceTexture* const kNoTexture = reinterpret_cast<DeviceTexture*>(&GR_BaseTextureStage);

struct Batch {
  int type = -1;
  DeviceTexture* texture = kNoTexture;
  uint32_t vertexType = 0;
  uint32_t fvf = 0;
  int stride = 0;
  uint8_t* base = nullptr;
  int systemCount = 0;
  bool noAppend = true;
  DeviceVertexBuffer* current = nullptr;
  DeviceVertexBuffer* ring = nullptr;
  int ringCapacity = 294912;
  std::vector<uint8_t> system;
  int systemCapacity = 294912;
  uint64_t frame = 10;
  int minPoolSize = 16384;
  int buffersCreated = 0;
  int64_t bytesCreated = 0;
  int drawCalls = 0;
  int method = 0;
  uint32_t last3D = 0;
  DeviceVertexBuffer* head = nullptr;
  DeviceVertexBuffer* tail = nullptr;
  std::vector<uint8_t> scratch;  // handed out when there is nowhere to write
  // Quad form: the open triangle list holds quads of four vertices (drawn
  // through the device's quad index list) instead of six vertices a quad.
  bool quads = false;
  // Quads asked of a batch in plain form: written four vertices into six
  // slots each, completed into triangles at the next call into the batch.
  uint8_t* expandAt = nullptr;
  int expandQuads = 0;
};

Batch& B() {
  static Batch batch;
  return batch;
}

uint8_t* Scratch(size_t bytes) {
  Batch& b = B();
  if (b.scratch.size() < bytes) b.scratch.resize(bytes);
  return b.scratch.data();
}

void FatalCreation(int bytes) {
  Batch& b = B();
  GR_RuntimeError(
      "Fatal Error: Can not create vertex buffer of size %d bytes\n%d vertex buffers allocated with total size of %d "
      "KB\n",
      bytes, b.buffersCreated, static_cast<int>(b.bytesCreated / 1024));
}

void SetVertexDeclaration(gfx::Device* d, uint32_t fvfOrId) {
  if (fvfOrId & kVertexFormatIdBit) {
    VertexFormat* f = VertexFormat_Find(fvfOrId);
    if (f && f->declaration) d->SetVertexLayout(f->declaration);
    else d->SetFVF(0);
  } else {
    d->SetFVF(fvfOrId);
  }
}

}  // namespace

int& GR_BaseTextureStage() {
  static int stage = 0;
  return stage;
}

uint32_t GR_VertexSizeToFVF(int vertexType) {
  switch (vertexType) {
    case 16: return 0x42;
    case 24: return 0x142;
    case 36: B().last3D = 0x152; return 0x152;
    default: return static_cast<uint32_t>(vertexType);
  }
}

uint32_t GR_LastFVF3D() { return B().last3D; }

int GR_FVFStride(uint32_t fvf) {
  if (fvf & kVertexFormatIdBit) {
    VertexFormat* f = VertexFormat_Find(fvf);
    return f ? f->stride : 0;
  }
  int stride = 0;
  if (fvf & gfx::kFvfXyz) stride += 12;
  if (fvf & gfx::kFvfXyzRhw) stride += 16;
  if (fvf & gfx::kFvfNormal) stride += 12;
  if (fvf & gfx::kFvfDiffuse) stride += 4;
  if (fvf & gfx::kFvfTex1) stride += 8;
  return stride;
}

DeviceVertexBuffer* DeviceVertexBuffer::Create(uint32_t format, int size, uint32_t flags) {
  auto* vb = new DeviceVertexBuffer;
  vb->format = format;
  vb->stride = GR_FVFStride(format);
  vb->capacity = size;
  vb->lastUseFrame = 0;
  if (flags & kByteAddressed) vb->flags |= kByteAddressed;
  size_t bytes = (flags & kByteAddressed) ? static_cast<size_t>(size) : static_cast<size_t>(size) * vb->stride;
  gfx::Device* d = GR_Device();
  bool wantDynamic = (flags & kDynamic) != 0;
  if (d) vb->buffer = d->CreateVertexBuffer(bytes, wantDynamic);
  bool first = vb->buffer != nullptr;
  if (d && !vb->buffer) vb->buffer = d->CreateVertexBuffer(bytes, false);
  if (!vb->buffer) {
    FatalCreation(static_cast<int>(bytes));
    return vb;
  }
  if (first && wantDynamic) vb->flags |= kDynamic;
  B().buffersCreated++;
  B().bytesCreated += static_cast<int64_t>(bytes);
  return vb;
}

bool DeviceVertexBuffer::Lock() {
  if (flags & kMapped) return true;
  gfx::Device* d = GR_Device();
  if (!buffer || !d) return false;
  bool byteAddressed = (flags & kByteAddressed) != 0;
  bool dynamic = (flags & kDynamic) != 0;
  lockStart = writePosition;
  size_t unit = byteAddressed ? 1 : static_cast<size_t>(stride);
  size_t offset = static_cast<size_t>(writePosition) * unit;
  size_t bytes = static_cast<size_t>(capacity - writePosition) * unit;
  uint32_t lockFlags = gfx::kLockNone;
  if (!byteAddressed && !(flags & kUsedThisFrame)) {
    flags |= kUsedThisFrame;
    lockFlags = dynamic ? gfx::kLockDiscard : gfx::kLockNone;
  } else if (dynamic) {
    lockFlags = offset == 0 ? gfx::kLockDiscard : gfx::kLockNoOverwrite;
  }
  void* p = d->LockVertexBuffer(buffer, offset, bytes, lockFlags);
  if (!p) return false;
  mapped = static_cast<uint8_t*>(p);
  flags |= kMapped;
  return true;
}

bool DeviceVertexBuffer::Unlock() {
  if (!(flags & kMapped)) return true;
  flags &= ~kMapped;
  mapped = nullptr;
  gfx::Device* d = GR_Device();
  return d && buffer ? d->UnlockVertexBuffer(buffer) : false;
}

void DeviceVertexBuffer::Update(const void* data, int bytes) {
  if ((flags & kMapped) || !data) return;
  gfx::Device* d = GR_Device();
  size_t capacityBytes = (flags & kByteAddressed) ? static_cast<size_t>(capacity)
                                                  : static_cast<size_t>(capacity) * static_cast<size_t>(stride);
  size_t size = std::min(static_cast<size_t>(std::max(bytes, 0)), capacityBytes);
  void* p = d && buffer ? d->LockVertexBuffer(buffer, 0, size, (flags & kDynamic) ? gfx::kLockDiscard : gfx::kLockNone)
                        : nullptr;
  if (!p) {
    GR_ShowError("Error: Could not update vertex buffer");
    return;
  }
  std::memcpy(p, data, size);
  if (!d->UnlockVertexBuffer(buffer)) GR_ShowError("Error: Could not unlock vertex buffer");
}

void DeviceVertexBuffer::Release() {
  if (buffer) {
    if (gfx::Device* d = GR_Device()) d->ReleaseVertexBuffer(buffer);
    buffer = nullptr;
  }
  flags &= ~kMapped;
  mapped = nullptr;
}

void GR_LinkVertexBuffer(DeviceVertexBuffer* vb) {
  Batch& b = B();
  vb->previous = b.tail;
  vb->next = nullptr;
  if (b.tail) b.tail->next = vb;
  else b.head = vb;
  b.tail = vb;
}

void GR_UnlinkVertexBuffer(DeviceVertexBuffer* vb) {
  Batch& b = B();
  if (vb->previous) vb->previous->next = vb->next;
  else if (b.head == vb) b.head = vb->next;
  if (vb->next) vb->next->previous = vb->previous;
  else if (b.tail == vb) b.tail = vb->previous;
  vb->previous = vb->next = nullptr;
}

DeviceVertexBuffer* GR_NewPooledVertexBuffer(uint32_t fvf, int count) {
  Batch& b = B();
  int capacity = std::max(count, b.minPoolSize);
  auto* vb = new DeviceVertexBuffer;
  vb->format = fvf;
  vb->stride = GR_FVFStride(fvf);
  vb->capacity = capacity;
  size_t bytes = static_cast<size_t>(capacity) * vb->stride;
  gfx::Device* d = GR_Device();
  if (d) vb->buffer = d->CreateVertexBuffer(bytes, true);
  bool first = vb->buffer != nullptr;
  if (d && !vb->buffer) vb->buffer = d->CreateVertexBuffer(bytes, false);
  if (!vb->buffer) FatalCreation(static_cast<int>(bytes));
  if (first) vb->flags |= DeviceVertexBuffer::kDynamic;
  GR_LinkVertexBuffer(vb);
  vb->lastUseFrame = b.frame - 7;
  if (vb->buffer) {
    b.buffersCreated++;
    b.bytesCreated += static_cast<int64_t>(bytes);
  }
  return vb;
}

DeviceVertexBuffer* GR_FindPooledVertexBuffer(int count, uint32_t fvf) {
  Batch& b = B();
  for (DeviceVertexBuffer* vb = b.head; vb; vb = vb->next) {
    if (vb->format == fvf && vb->capacity - vb->writePosition >= count && vb->lastUseFrame + 4 < b.frame &&
        !(vb->flags & DeviceVertexBuffer::kByteAddressed))
      return vb;
  }
  return GR_NewPooledVertexBuffer(fvf, count);
}

namespace {

// The four corners of a quad (top-left, top-right, bottom-right,
// bottom-left) as the triangles (0, 1, 2) and (2, 3, 0): six vertices.
void QuadToTriangles(const uint8_t* corners, uint8_t* out, size_t stride) {
  uint8_t c[4 * 36];
  std::memcpy(c, corners, 4 * stride);
  static const int kOrder[6] = {0, 1, 2, 2, 3, 0};
  for (int i = 0; i < 6; ++i) std::memcpy(out + i * stride, c + kOrder[i] * stride, stride);
}

// Completes the quads last asked of a batch in plain form.
void FinishPendingQuads() {
  Batch& b = B();
  const size_t stride = static_cast<size_t>(b.stride);
  for (int q = 0; q < b.expandQuads; ++q) {
    uint8_t* at = b.expandAt + static_cast<size_t>(q) * 6 * stride;
    QuadToTriangles(at, at, stride);
  }
  b.expandQuads = 0;
  b.expandAt = nullptr;
}

// Vertices in the open batch (methods 0 and 1).
int OpenVertexCount(const Batch& b) {
  const DeviceVertexBuffer* c = b.current;
  if (!c) return 0;
  if (c->flags & DeviceVertexBuffer::kByteAddressed) return b.stride ? (c->writePosition - c->lockStart) / b.stride : 0;
  return c->writePosition - c->lockStart;
}

// Room for `count` more vertices in the open batch.
bool HasRoom(const Batch& b, int count) {
  if (b.method == 2) return static_cast<int64_t>(b.systemCount + count) * b.stride <= b.systemCapacity;
  const DeviceVertexBuffer* c = b.current;
  if (!c || !c->mapped || c->writePosition + count > c->capacity) return false;
  if (c->flags & DeviceVertexBuffer::kByteAddressed)
    return c->writePosition + static_cast<int64_t>(count) * b.stride <= c->capacity;
  return true;
}

bool Joins(const Batch& b, int type, DeviceTexture* texture, int vertexType) {
  return type == b.type && texture == b.texture && static_cast<uint32_t>(vertexType) == b.vertexType &&
         !RenderStates().AnyDirty() && !b.noAppend;
}

// Turns the open batch of quads into plain triangles in place, when there
// is room for them and `more` vertices behind; false (nothing changed) when
// there is not.
bool QuadsToPlain(Batch& b, int more) {
  const int quads = OpenVertexCount(b) / 4;
  if (!HasRoom(b, quads * 2 + more)) return false;
  const size_t stride = static_cast<size_t>(b.stride);
  for (int q = quads - 1; q >= 0; --q)
    QuadToTriangles(b.base + static_cast<size_t>(q) * 4 * stride, b.base + static_cast<size_t>(q) * 6 * stride, stride);
  DeviceVertexBuffer* c = b.current;
  c->writePosition += (c->flags & DeviceVertexBuffer::kByteAddressed) ? quads * 2 * b.stride : quads * 2;
  b.quads = false;
  return true;
}

// Submits the open batch and opens a new one for the request; false (the
// batch closed) when there is nowhere to write.
bool OpenBatch(Batch& b, int type, DeviceTexture* texture, int vertexType, int count) {
  GraphicsFlush();
  b.type = type;
  b.texture = texture;
  b.vertexType = static_cast<uint32_t>(vertexType);
  b.fvf = GR_VertexSizeToFVF(vertexType);
  b.stride = GR_FVFStride(b.fvf);
  int needed = b.stride * count;
  if (b.method == 2) {
    if (b.systemCapacity < needed) {
      b.system.clear();
      b.system.shrink_to_fit();
      while (b.systemCapacity < needed) b.systemCapacity *= 2;
    }
    if (b.system.empty()) b.system.resize(static_cast<size_t>(b.systemCapacity));
    b.base = b.system.data();
    b.systemCount = 0;
  } else {
    if (b.method == 0) {
      if (b.ringCapacity < needed) {
        if (b.ring) {
          GR_UnlinkVertexBuffer(b.ring);
          b.ring->Release();
          delete b.ring;
          b.ring = nullptr;
        }
        while (b.ringCapacity < needed) b.ringCapacity *= 2;
      }
      if (!b.ring) {
        b.ring = DeviceVertexBuffer::Create(0, b.ringCapacity,
                                            DeviceVertexBuffer::kDynamic | DeviceVertexBuffer::kByteAddressed);
        GR_LinkVertexBuffer(b.ring);
        b.ring->lastUseFrame = b.frame - 7;
      }
      b.current = b.ring;
      if (b.ring->writePosition + needed > b.ring->capacity) b.ring->writePosition = 0;
    } else {
      b.current = GR_FindPooledVertexBuffer(count, b.fvf);
    }
    if (!b.current->Lock()) {
      b.type = -1;
      b.noAppend = true;
      b.texture = kNoTexture;
      return false;
    }
    b.base = b.current->mapped;
  }
  b.noAppend = type == 3 || type == 5 || type == 6;
  return true;
}

// Room for `count` vertices at the end of the open batch.
uint8_t* Reserve(Batch& b, int count) {
  if (b.method == 2) {
    uint8_t* p = b.base + static_cast<size_t>(b.stride) * b.systemCount;
    b.systemCount += count;
    return p;
  }
  DeviceVertexBuffer* c = b.current;
  if (c->flags & DeviceVertexBuffer::kByteAddressed) {
    uint8_t* p = b.base + (c->writePosition - c->lockStart);
    c->writePosition += b.stride * count;
    return p;
  }
  uint8_t* p = b.base + static_cast<size_t>(b.stride) * (c->writePosition - c->lockStart);
  c->writePosition += count;
  return p;
}

}  // namespace

void* GR_AllocVerts(int type, DeviceTexture* texture, int vertexType, int count) {
  Shader_CommitIfPending();  // a deferred shader change starts a new batch
  FinishPendingQuads();
  Batch& b = B();
  if (count < 0) count = 0;
  if (!GR_Device()) return Scratch(static_cast<size_t>(count) * 36 + 64);
  bool append = Joins(b, type, texture, vertexType);
  // A batch of quads takes plain triangles once its quads are triangles too.
  if (append && b.quads) append = QuadsToPlain(b, count);
  if (append) append = HasRoom(b, count);
  if (!append) {
    if (!OpenBatch(b, type, texture, vertexType, count))
      return Scratch(static_cast<size_t>(b.stride) * count + 64);  // nowhere to write: draws nothing
  }
  return Reserve(b, count);
}

void* GR_AllocQuads(DeviceTexture* texture, int vertexType, int quads) {
  constexpr int kTriangleList = 4;
  Batch& b = B();
  if (quads < 0) quads = 0;
  if (b.method == 2 || (vertexType != 16 && vertexType != 24) || !GR_Device()) {
    // Drawn without the quad index list: six vertices a quad.
    uint8_t* p = static_cast<uint8_t*>(GR_AllocVerts(kTriangleList, texture, vertexType, quads * 6));
    if (GR_Device()) {
      b.expandAt = p;
      b.expandQuads = quads;
    }
    return p;
  }
  Shader_CommitIfPending();
  FinishPendingQuads();
  if (Joins(b, kTriangleList, texture, vertexType)) {
    if (b.quads && HasRoom(b, quads * 4)) return Reserve(b, quads * 4);
    if (!b.quads && HasRoom(b, quads * 6)) {
      uint8_t* p = Reserve(b, quads * 6);
      b.expandAt = p;
      b.expandQuads = quads;
      return p;
    }
  }
  if (!OpenBatch(b, kTriangleList, texture, vertexType, quads * 4))
    return Scratch(static_cast<size_t>(b.stride) * quads * 4 + 64);
  b.quads = true;
  return Reserve(b, quads * 4);
}

void GR_UnallocVerts(int count) {
  FinishPendingQuads();
  Batch& b = B();
  if (b.type < 0 || count <= 0) return;
  if (b.quads) count = count / 6 * 4;
  if (b.method == 2) {
    b.systemCount = std::max(0, b.systemCount - count);
    return;
  }
  DeviceVertexBuffer* c = b.current;
  if (!c) return;
  if (c->flags & DeviceVertexBuffer::kByteAddressed) c->writePosition -= count * b.stride;
  else c->writePosition -= count;
  if (c->writePosition < c->lockStart) c->writePosition = c->lockStart;
}

namespace {

// The draw step of a flush: `n` vertices of the open batch, or `n` / 4
// quads through the device's quad index list.
void DrawBatch(int type, int n, uint8_t* base, uint32_t vertexType, bool quads) {
  gfx::Device* d = GR_Device();
  Batch& b = B();
  if (!d) return;
  int prims = quads ? n / 4 * 2 : gfx::PrimitiveCountFor(static_cast<gfx::PrimitiveType>(type), n);
  if (prims < 1 || type < 1 || type > 6) return;
  uint32_t fvf = GR_VertexSizeToFVF(static_cast<int>(vertexType));
  int stride = GR_FVFStride(fvf);
  if (b.method == 2) {
    SetVertexDeclaration(d, fvf);
    d->DrawPrimitiveUP(static_cast<gfx::PrimitiveType>(type), prims, base, stride);
  } else {
    DeviceVertexBuffer* c = b.current;
    if (!c || !c->buffer) return;
    c->Unlock();
    if (b.method == 0) {
      SetVertexDeclaration(d, fvf);
      d->SetStreamSource(c->buffer, static_cast<size_t>(c->lockStart), stride);
    } else {
      SetVertexDeclaration(d, c->format);
      d->SetStreamSource(c->buffer, static_cast<size_t>(c->lockStart) * c->stride, c->stride);
    }
    if (quads) d->DrawIndexedQuads(0, n / 4);
    else d->DrawPrimitive(static_cast<gfx::PrimitiveType>(type), 0, prims);
  }
  b.drawCalls++;
}

}  // namespace

void GR_DrawBatch(int type, int n, uint8_t* base, uint32_t vertexType) { DrawBatch(type, n, base, vertexType, false); }

void GraphicsFlush() {
  if (!GR_Device()) return;
  FinishPendingQuads();
  Batch& b = B();
  if (b.type >= 0) {
    GR_D3D_SetTexture(GR_BaseTextureStage(), b.texture == kNoTexture ? nullptr : b.texture);
    int n = 0;
    if (b.method == 2) {
      n = b.systemCount;
      b.systemCount = 0;
    } else {
      n = OpenVertexCount(b);
    }
    DrawBatch(b.type, n, b.base, b.vertexType, b.quads);
    if (b.method == 1 && GR_State().manualClears && b.current) b.current->writePosition = b.current->capacity;
    b.type = -1;
    b.noAppend = true;
    b.texture = kNoTexture;
    b.vertexType = 0;
    b.quads = false;
  }
  RenderStates().Flush();
}

void GR_DrawVertexBuffer(int type, int n, DeviceTexture* texture, DeviceVertexBuffer* vb) {
  if (!vb || n < 1) return;
  GraphicsFlush();
  gfx::Device* d = GR_Device();
  if (!d || !vb->buffer) return;
  GR_D3D_SetTexture(GR_BaseTextureStage(), texture);
  int prims = gfx::PrimitiveCountFor(static_cast<gfx::PrimitiveType>(type), n);
  if (prims < 1 || type < 1 || type > 6) return;
  vb->Unlock();
  SetVertexDeclaration(d, vb->format);
  d->SetStreamSource(vb->buffer, static_cast<size_t>(vb->lockStart) * vb->stride, vb->stride);
  d->DrawPrimitive(static_cast<gfx::PrimitiveType>(type), 0, prims);
  B().drawCalls++;
}

void GR_VertexBuffers_EndFrame() {
  FinishPendingQuads();
  Batch& b = B();
  for (DeviceVertexBuffer* vb = b.head; vb; vb = vb->next) {
    if (vb->flags & DeviceVertexBuffer::kMapped) vb->Unlock();
    if (vb->flags & DeviceVertexBuffer::kUsedThisFrame) {
      if (!(vb->flags & DeviceVertexBuffer::kByteAddressed)) vb->writePosition = 0;
      vb->lastUseFrame = b.frame;
      vb->flags &= ~DeviceVertexBuffer::kUsedThisFrame;
    }
  }
  b.frame += 1;
  b.current = nullptr;
  b.type = -1;
  b.noAppend = true;
  b.quads = false;
  if (GR_State().manualClears) b.minPoolSize = 4096;
}

void GR_Batch_ResetState() {
  GR_VertexBuffers_FreeAll();
  B() = Batch{};
  GR_BaseTextureStage() = 0;
}

void GR_VertexBuffers_FreeAll() {
  Batch& b = B();
  for (DeviceVertexBuffer* vb = b.head; vb;) {
    DeviceVertexBuffer* next = vb->next;
    vb->Release();
    delete vb;
    vb = next;
  }
  b.head = b.tail = nullptr;
  b.ring = nullptr;
  b.current = nullptr;
  b.system.clear();
  b.system.shrink_to_fit();
  b.type = -1;
  b.noAppend = true;
  b.texture = kNoTexture;
  b.quads = false;
  b.expandQuads = 0;
  b.expandAt = nullptr;
  // Nothing is left: sizes and counts start over.
  b.ringCapacity = b.systemCapacity = 294912;
  b.buffersCreated = 0;
  b.bytesCreated = 0;
}

int GR_GetVertexBufferMethod() { return B().method; }

void GR_SetVertexBufferMethod(int method) {
  if (method < 0 || method > 2) return;
  GraphicsFlush();
  B().method = method;
}

int GR_DrawCallCount() { return B().drawCalls; }
void GR_ResetDrawCallCount() { B().drawCalls = 0; }

void GR_BatchForgetTexture(const DeviceTexture* texture) {
  if (B().texture == texture) B().texture = nullptr;
}

bool GR_BatchIsOpen() { return B().type >= 0; }
int GR_RingCapacity() { return B().ringCapacity; }

}  // namespace kv
