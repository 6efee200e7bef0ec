// The vertex batch: draw routines ask GR_AllocVerts for room for vertices of
// a primitive type, texture and vertex type; consecutive requests that agree
// (and no pending render state) grow one batch, and GraphicsFlush turns it
// into one draw call. Vertices live in one shared ring buffer (method 0),
// per-format pooled buffers (method 1) or system memory (method 2).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/gfx/gfx_device.h"

namespace kv {

struct DeviceTexture;

// A device vertex buffer (also used by frozen vertex buffers).
struct DeviceVertexBuffer {
  enum : uint32_t { kMapped = 1, kDynamic = 2, kUsedThisFrame = 4, kByteAddressed = 8 };
  DeviceVertexBuffer* previous = nullptr;
  DeviceVertexBuffer* next = nullptr;
  uint32_t flags = 0;
  gfx::VertexBuffer* buffer = nullptr;  // owned
  uint32_t format = 0;                  // FVF code or vertex-format id (0: the ring)
  int stride = 0;
  int lockStart = 0;
  int writePosition = 0;
  int capacity = 0;  // vertices (bytes when byte-addressed)
  uint8_t* mapped = nullptr;
  uint64_t lastUseFrame = 0;

  // Creation flags: 2 dynamic, 8 byte-addressed. Raises the fatal
  // creation error when the device refuses twice (the record then has no
  // device buffer).
  static DeviceVertexBuffer* Create(uint32_t format, int size, uint32_t flags);
  bool Lock();
  bool Unlock();
  void Update(const void* data, int bytes);
  void Release();
};

// Vertex types 16 {x,y,z,colour}, 24 {x,y,z,colour,u,v}, 36 {x,y,z,nx,ny,nz,colour,u,v}.
uint32_t GR_VertexSizeToFVF(int vertexType);
int GR_FVFStride(uint32_t fvf);
uint32_t GR_LastFVF3D();

void* GR_AllocVerts(int primitiveType, DeviceTexture* texture, int vertexType, int count);
// Room for `quads` quads of vertex type 16 or 24: four vertices each,
// corners top-left, top-right, bottom-right, bottom-left, drawn as the
// triangles (0, 1, 2) and (2, 3, 0). The request joins and breaks batches
// exactly as GR_AllocVerts (triangle list, texture, vertexType, 6 x quads)
// would and the same triangles reach the screen in the same order; a batch
// of nothing but quads is drawn from four vertices a quad through the
// device's quad index list (system memory, method 2, gets six).
void* GR_AllocQuads(DeviceTexture* texture, int vertexType, int quads);
// In a batch of quads, count is still six vertices a quad.
void GR_UnallocVerts(int count);
void GraphicsFlush();
inline int GR_MaxBatchVertices() { return 65536; }
inline int GR_MaxBatchBytes() { return 2359296; }
void GR_DrawBatch(int primitiveType, int vertexCount, uint8_t* base, uint32_t vertexType);
void GR_DrawVertexBuffer(int primitiveType, int vertexCount, DeviceTexture* texture, DeviceVertexBuffer* buffer);
void GR_VertexBuffers_EndFrame();
void GR_VertexBuffers_FreeAll();
// GR_VertexBuffers_FreeAll, then the method, counters and texture stage as
// at process start (engine reset).
void GR_Batch_ResetState();
DeviceVertexBuffer* GR_NewPooledVertexBuffer(uint32_t fvf, int count);
DeviceVertexBuffer* GR_FindPooledVertexBuffer(int count, uint32_t fvf);
void GR_LinkVertexBuffer(DeviceVertexBuffer* buffer);
void GR_UnlinkVertexBuffer(DeviceVertexBuffer* buffer);

// Vertex-buffer method: 0 ring, 1 pooled, 2 system memory. Setting it
// submits the open batch first; other values are ignored.
int GR_GetVertexBufferMethod();
void GR_SetVertexBufferMethod(int method);

// The sampler stage the base texture binds to (0 without a shader).
int& GR_BaseTextureStage();

// Per-frame counters shown by the debug overlay.
int GR_DrawCallCount();
void GR_ResetDrawCallCount();

// The open batch forgets a texture that is being released.
void GR_BatchForgetTexture(const DeviceTexture* texture);
bool GR_BatchIsOpen();
int GR_RingCapacity();

}  // namespace kv
