// Copies between buffers and surfaces (buffer_get_surface,
// buffer_set_surface) and from script vertex buffers into buffers
// (buffer_create_from_vertex_buffer, _ext, buffer_copy_from_vertex_buffer).
//
// Vertex buffers belong to the vertex-buffer module, which makes its
// buffers visible here through a look-up hook; until it installs one every
// vertex buffer reads as missing.
#pragma once
#include <cstdint>

namespace kv {

class Buffer;

// What the copies need of a vertex buffer.
struct VertexBufferView {
  bool frozen = false;
  int vertexCount = 0;
  uint32_t format = 0;             // the vertex-format id of its contents (0: none)
  const uint8_t* data = nullptr;   // vertexCount x stride bytes
};
// Fills `out` for a vertex-buffer index; false when there is none.
using VertexBufferLookup = bool (*)(int32_t index, VertexBufferView* out);
void BufferSurface_SetVertexBufferLookup(VertexBufferLookup lookup);  // null: none

// The surface copies (the mode argument is not used). Nothing happens when
// the buffer is too small for the surface's rows (the row gaps of
// `modulo` bytes included for the read); rows are top-row-first, 4 bytes a
// pixel in read-back order.
void Buffer_GetSurface(Buffer* buffer, int32_t surface, int32_t offset, int32_t modulo);
void Buffer_SetSurface(Buffer* buffer, int32_t surface, int32_t offset);

}  // namespace kv
