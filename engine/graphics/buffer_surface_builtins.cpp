// buffer_get_surface, buffer_set_surface and the vertex-buffer copies.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/graphics/buffer_surface.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_vertex_format.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_internal.h"

namespace kv {
namespace {

VertexBufferLookup g_lookup = nullptr;

bool FindVertexBuffer(int32_t index, VertexBufferView* out) { return g_lookup && g_lookup(index, out); }

int StrideOf(uint32_t format) {
  const VertexFormat* f = format ? VertexFormat_Find(format) : nullptr;
  return f ? f->stride : -1;
}

}  // namespace

void BufferSurface_SetVertexBufferLookup(VertexBufferLookup lookup) { g_lookup = lookup; }

void Buffer_GetSurface(Buffer* b, int32_t surface, int32_t offset, int32_t modulo) {
  const int w = Surface_GetWidth(surface), h = Surface_GetHeight(surface);
  DeviceTexture* t = Surface_DeviceTexture(surface);
  if (!b || !t || w <= 0 || h <= 0 || offset < 0 || modulo < 0) return;
  const int64_t row = static_cast<int64_t>(w) * 4;
  const int64_t need = offset + row * h + static_cast<int64_t>(h - 1) * modulo;
  if (need > b->GetSize() || !b->Data()) return;
  const std::vector<uint32_t> px = GR_GetTexturePixels(t, 0, 0, w, h);
  if (px.size() != static_cast<size_t>(w) * h) return;
  for (int r = 0; r < h; ++r)
    std::memcpy(b->Data() + offset + r * (row + modulo), px.data() + static_cast<size_t>(r) * w,
                static_cast<size_t>(row));
}

void Buffer_SetSurface(Buffer* b, int32_t surface, int32_t offset) {
  const int w = Surface_GetWidth(surface), h = Surface_GetHeight(surface);
  DeviceTexture* t = Surface_DeviceTexture(surface);
  if (!b || !t || w <= 0 || h <= 0 || offset < 0) return;
  const int64_t bytes = static_cast<int64_t>(w) * h * 4;
  if (offset + bytes > b->GetSize() || !b->Data()) return;
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  std::memcpy(px.data(), b->Data() + offset, static_cast<size_t>(bytes));
  GR_SetTexturePixels(px.data(), t, 0, 0, w, h);
}

namespace {


// The buffer and surface arguments of the surface copies; null after the
// error.
Buffer* SurfaceCopyArgs(RValue* a) {
  const int32_t index = ArgToInt32(a, 0);
  Buffer* b = Buffer_Get(index);
  if (!b) {
    GR_RuntimeError("Illegal Buffer Index %d", index);
    return nullptr;
  }
  const int32_t surface = ArgToInt32(a, 1);
  if (!Surface_Exists(surface)) {
    GR_RuntimeError("surface does not exist %d", surface);
    return nullptr;
  }
  return b;
}

KV_BUILTIN(F_buffer_get_surface) {
  if (Buffer* b = SurfaceCopyArgs(args)) Buffer_GetSurface(b, ArgToInt32(args, 1), ArgToInt32(args, 3), ArgToInt32(args, 4));
}

KV_BUILTIN(F_buffer_set_surface) {
  if (Buffer* b = SurfaceCopyArgs(args)) Buffer_SetSurface(b, ArgToInt32(args, 1), ArgToInt32(args, 3));
}

// Shows "<prefix><text>" and makes the result -1.
void Refuse(RValue& r, const std::string& prefix, const char* text) {
  GR_ShowError(prefix + text);
  MakeReal(&r, -1);
}

// Steps 1 to 4 shared by both creating forms; false after a refusal.
bool CheckSource(RValue& r, const std::string& p, RValue* a, VertexBufferView* vb) {
  if (!FindVertexBuffer(ArgToInt32(a, 0), vb)) {
    Refuse(r, p, "Specified vertex buffer doesn't exist.");
    return false;
  }
  if (vb->frozen) {
    Refuse(r, p, "Can't create buffer from frozen vertex buffer.");
    return false;
  }
  if (vb->vertexCount <= 0 || vb->format == 0 || !vb->data) {
    Refuse(r, p, "Can't create buffer from empty vertex buffer.");
    return false;
  }
  const int32_t alignment = ArgToInt32(a, 2);
  if (alignment <= 0 || alignment > 1024) {
    Refuse(r, p, "Illegal alignment size");
    return false;
  }
  return true;
}

// A new buffer holding `count` vertices from `start`.
void CreateFrom(RValue& r, RValue* a, const VertexBufferView& vb, int stride, int start, int count) {
  const int64_t bytes = static_cast<int64_t>(count) * stride;
  const int32_t index =
      bytes > 0 && bytes <= kBufferMaxSize ? Buffer_Create(static_cast<int32_t>(bytes), ArgToInt32(a, 1), ArgToInt32(a, 2)) : -1;
  Buffer* b = index >= 0 ? Buffer_Get(index) : nullptr;
  if (!b) {
    Refuse(r, "buffer_create_from_vertex_buffer: ", "Error occurred created buffer");
    return;
  }
  const int64_t sourceLength = static_cast<int64_t>(vb.vertexCount) * stride;
  Buffer_CopyMemory(b, vb.data, static_cast<int32_t>(sourceLength), start * stride, static_cast<int32_t>(bytes), 0,
                    false, false, false);
  MakeReal(&r, index);
}

KV_BUILTIN(F_buffer_create_from_vertex_buffer) {
  const std::string p = "buffer_create_from_vertex_buffer: ";
  VertexBufferView vb;
  if (!CheckSource(result, p, args, &vb)) return;
  const int stride = StrideOf(vb.format);
  if (stride <= 0 || static_cast<int64_t>(vb.vertexCount) * stride > kBufferMaxSize) {
    Refuse(result, p, "Error occurred created buffer");
    return;
  }
  CreateFrom(result, args, vb, stride, 0, vb.vertexCount);
}

KV_BUILTIN(F_buffer_create_from_vertex_buffer_ext) {
  const std::string p = "buffer_create_from_vertex_buffer_ext: ";
  VertexBufferView vb;
  if (!CheckSource(result, p, args, &vb)) return;
  const int32_t start = ArgToInt32(args, 3);
  int32_t count = ArgToInt32(args, 4);
  if (count <= 0) return Refuse(result, p, "Specified number of verts invalid.");
  if (start < 0 || start >= vb.vertexCount) return Refuse(result, p, "Specified start vertex out of range.");
  count = std::min(count, vb.vertexCount - start);
  const int stride = StrideOf(vb.format);
  if (stride <= 0 || static_cast<int64_t>(vb.vertexCount) * stride > kBufferMaxSize)
    return Refuse(result, p, "vertex format is invalid.");
  CreateFrom(result, args, vb, stride, start, count);
}

KV_BUILTIN(F_buffer_copy_from_vertex_buffer) {
  const std::string p = "buffer_copy_from_vertex_buffer: ";
  VertexBufferView vb;
  if (!FindVertexBuffer(ArgToInt32(args, 0), &vb)) return Refuse(result, p, "Illegal Vertex Buffer Index");
  if (vb.frozen) return Refuse(result, p, "Can't copy from frozen vertex buffer.");
  if (vb.vertexCount <= 0 || vb.format == 0 || !vb.data) return Refuse(result, p, "Can't copy from empty vertex buffer.");
  const int32_t start = ArgToInt32(args, 1);
  int32_t count = ArgToInt32(args, 2);
  if (count <= 0) return Refuse(result, p, "Specified number of verts invalid.");
  if (start < 0 || start >= vb.vertexCount) return Refuse(result, p, "Specified start vertex out of range.");
  count = std::min(count, vb.vertexCount - start);
  const int stride = StrideOf(vb.format);
  if (stride <= 0 || static_cast<int64_t>(vb.vertexCount) * stride > kBufferMaxSize)
    return Refuse(result, p, "vertex format is invalid.");
  Buffer* dest = Buffer_Get(ArgToInt32(args, 3));
  if (!dest) return Refuse(result, p, "Illegal Destination Buffer Index");
  Buffer_CopyMemory(dest, vb.data, vb.vertexCount * stride, start * stride, count * stride, ArgToInt32(args, 4),
                    dest->Type() == BUFFER_GROW || dest->GetSize() == 0, dest->Type() == BUFFER_WRAP, false);
}

}  // namespace

void RegisterBufferSurfaceBuiltins() {
  static constexpr BuiltinRow kBufferSurfaceBuiltins[] = {
      {"buffer_get_surface", F_buffer_get_surface, 5, 1},
      {"buffer_set_surface", F_buffer_set_surface, 5, 1},
      {"buffer_create_from_vertex_buffer", F_buffer_create_from_vertex_buffer, 3, 1},
      {"buffer_create_from_vertex_buffer_ext", F_buffer_create_from_vertex_buffer_ext, 5, 1},
      {"buffer_copy_from_vertex_buffer", F_buffer_copy_from_vertex_buffer, 5, 1},
  };
  RegisterBuiltinRows(kBufferSurfaceBuiltins);
}

}  // namespace kv
