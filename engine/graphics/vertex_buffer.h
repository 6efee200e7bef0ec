// Script vertex buffers: scripts create a buffer, begin it with a vertex
// format, write the elements of each vertex, end it and submit it any number
// of times. Unfrozen buffers are copied into the vertex batch on submit;
// frozen buffers move their bytes into a device vertex buffer once and are
// drawn straight from it.
//
// Buffers are addressed by their index in the buffer table (never by
// address). Writers come in a validating form (default: argument, format
// and element checks, elements found by usage and type) and a fast form
// (no checks, elements written in format order).
#pragma once
#include <cstdint>
#include <vector>

namespace kv {

struct DeviceVertexBuffer;

struct VertexBuffer {
  std::vector<uint8_t> data;  // capacity bytes, zero-filled; empty once frozen
  uint32_t capacity = 0;      // bytes allocated for data
  int32_t used = 0;           // bytes of complete and partly written vertices
  int32_t elementCounter = 0; // elements written in the current vertex (fast writers)
  int32_t elementCount = 0;   // elements of the current format
  uint32_t writtenMask = 0;   // bits of the current vertex already written (validating writers)
  int32_t vertexCount = 0;    // complete vertices
  bool frozen = false;
  int64_t currentFormat = -1;  // format id between vertex_begin and vertex_end, else -1
  int64_t contentsFormat = -1; // format id of the finished contents, -1 when none
  int32_t currentStride = 0;   // stride of the current format (fast writers)
  DeviceVertexBuffer* device = nullptr;  // after freezing

  // Makes room for one more vertex of `stride` bytes at `used`. False when
  // the buffer would pass the size limit.
  bool Reserve(int64_t bytes);
  // Complete vertices that the used bytes really hold for a stride.
  int32_t DrawableVertices(int stride) const;
};

// Largest capacity a vertex buffer may reach, in bytes.
constexpr uint32_t kVertexBufferMaxBytes = 1u << 30;

// Creates a buffer of `capacity` zeroed bytes in the first free slot (the
// table starts at 32 slots and doubles); returns its index.
int32_t VertexBuffer_Create(uint32_t capacity);
// The buffer of an index; null outside the table or for an empty slot.
VertexBuffer* VertexBuffer_Get(int64_t index);
// Frees the buffer (and its device buffer) and empties the slot.
void VertexBuffer_Delete(int32_t index);
// Deletes every buffer (game end, tests).
void VertexBuffers_DeleteAll();
// Releases the device buffers of all frozen buffers (graphics shutdown).
void VertexBuffers_ReleaseDevice();

// Chooses the validating (default) or fast writer, submit and freeze forms.
void VertexBuffer_SetValidating(bool validating);
bool VertexBuffer_IsValidating();

// Draws a buffer's finished contents without argument checks; the texture
// is a script texture value (texture index, page-entry handle or -1).
void VertexBuffer_Submit(VertexBuffer* buffer, int primitiveType, int64_t texture);
// Moves finished contents into a device vertex buffer (buffers without
// finished contents are left as they are).
void VertexBuffer_Freeze(VertexBuffer* buffer);

// Adds the vertex_ buffer built-ins to the built-in table and makes the
// buffers visible to the buffer copies (buffer_create_from_vertex_buffer...).
void InitVertexBufferFunctions();

}  // namespace kv
