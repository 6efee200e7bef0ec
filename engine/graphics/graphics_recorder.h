// The draw cache of 3D models: while a recorder is active, every primitive
// the 3D stream finishes (vertex by vertex or from a solid) is caught
// instead of drawn, and kept as three plain lists: triangles, lines and
// points (strips and fans are unrolled into lists). The first draw turns
// each list into a static device vertex buffer; later draws only set the
// world translation and issue at most three draw calls.
//
// Vertices recorded without an explicit colour carry the draw colour of
// the time (bit 0 cleared); Recolour swaps that colour for a new one
// without recording again.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/graphics/gr_primitive_3d.h"

namespace kv {

namespace gfx {
class VertexBuffer;
}
struct DeviceTexture;

class GraphicsRecorder {
 public:
  struct List {
    std::vector<Vertex3D> vertices;
    gfx::VertexBuffer* buffer = nullptr;  // null until the first draw
  };

  GraphicsRecorder() = default;
  ~GraphicsRecorder() { Free(); }
  GraphicsRecorder(const GraphicsRecorder&) = delete;
  GraphicsRecorder& operator=(const GraphicsRecorder&) = delete;

  // Appends a primitive of a device primitive type (1 points, 2 lines,
  // 3 line strip, 4 triangles, 5 triangle strip, 6 fan; any other type is
  // kept as points). Strips and fans too short for one segment or triangle
  // add nothing.
  void Record(int type, int count, const Vertex3D* vertices);
  // Vertices whose colour equals the recording's colour take `colour`
  // (bit 0 cleared) and the device buffers are dropped; nothing happens
  // when the recording's colour has bit 0 set.
  void Recolour(uint32_t colour);
  // Draws the three lists translated by (x, y, z) with texture repeat on
  // and the recording's texture; the world matrix and the repeat setting
  // are restored afterwards.
  void Draw(float x, float y, float z);
  // Drops the device buffers (they are rebuilt at the next draw).
  void ReleaseBuffers();
  // ReleaseBuffers, then empties the lists.
  void Free();

  uint32_t colour = 0;       // draw colour (bit 0 cleared) of the uncoloured vertices; 0 when none used it
  int64_t textureKey = -1;   // the texture argument the recording was made for
  DeviceTexture* deviceTexture = nullptr;  // what that argument stood for at recording time

  List triangles, lines, points;
};

// The recorder the 3D stream hands its primitives to (null: none). Setting
// one installs the stream's primitive sink; null removes it.
void GraphicsRecorder_SetActive(GraphicsRecorder* recorder);
GraphicsRecorder* GraphicsRecorder_Active();

}  // namespace kv
