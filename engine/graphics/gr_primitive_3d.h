// The 3D primitive stream and the solid shapes. Scripts describe geometry
// vertex by vertex between GR_3D_PrimitiveBegin and GR_3D_PrimitiveEnd, or
// ask for a whole block, cylinder, cone, ellipsoid, wall or floor. Vertices
// carry position, normal, colour and texture coordinates (the batch's
// 36-byte vertex type) and collect in a fixed array; a primitive longer than
// the array is cut into pieces that continue seamlessly (strips keep their
// last two vertices, fans their first and last, line strips their last).
//
// Texture values: a texture index is used directly, -1 is none, anything
// else must be a texture-page entry handle, whose image then spans u, v in
// 0..1. Colours are script colours 0xBBGGRR with an alpha in 0..1.
#pragma once
#include <cstdint>

namespace kv {

struct Vertex3D {
  float x, y, z;
  float nx, ny, nz;
  uint32_t colour;  // 0xAARRGGBB
  float u, v;
};
static_assert(sizeof(Vertex3D) == 36);

constexpr int kStream3DVertices = 1000;

// What the stream holds (tests and the model cache read it).
struct Stream3D {
  int type = 0;         // 1..6 are drawn; any other type collects vertices that never are
  int texture = -1;     // texture index or -1
  bool mapped = false;  // texture coordinates go through a page entry
  float entryTargetWidth = 0, entryTargetHeight = 0, entrySourceX = 0, entrySourceY = 0;
  float pageWidth = 0, pageHeight = 0;
  int capacity = 0;
  int count = 0;
  Vertex3D vertices[kStream3DVertices] = {};
};
const Stream3D& GR_3D_Stream();
// Forgets the primitive under construction (start-up and tests).
void GR_3D_StreamReset();

// While set, finished primitives go to this sink instead of the vertex
// batch (the draw cache of 3D models).
using Primitive3DSink = void (*)(int type, int texture, const Vertex3D* vertices, int count);
void GR_3D_SetPrimitiveSink(Primitive3DSink sink);

void GR_3D_PrimitiveBegin(int type, int64_t texture);
void GR_3D_Vertex(float x, float y, float z);
void GR_3D_VertexColour(float x, float y, float z, uint32_t colour, float alpha);
void GR_3D_VertexTexture(float x, float y, float z, float u, float v);
void GR_3D_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour, float alpha);
void GR_3D_VertexNormal(float x, float y, float z, float nx, float ny, float nz);
void GR_3D_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz, uint32_t colour, float alpha);
void GR_3D_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u, float v);
void GR_3D_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz, float u, float v,
                                     uint32_t colour, float alpha);
// Draws the collected vertices (whole primitives only); the vertices stay
// until the next begin.
void GR_3D_PrimitiveEnd();

// Solids in the draw colour, drawn with texture repeat on (the setting is
// restored afterwards). u runs 0..hrepeat and v 0..vrepeat over each face;
// steps are clamped to 3..128.
void GR_3D_DrawBlock(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                     float vrepeat);
void GR_3D_DrawCylinder(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                        float vrepeat, bool closed, int steps);
void GR_3D_DrawCone(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                    float vrepeat, bool closed, int steps);
void GR_3D_DrawEllipsoid(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                         float vrepeat, int steps);
// A vertical quad from (x1, y1) to (x2, y2), z1 to z2; nothing when the
// two points coincide in x and y.
void GR_3D_DrawWall(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                    float vrepeat);
// A quad from (x1, y1, z1) to (x2, y2, z2) tilted about the y axis; nothing
// when x and z coincide.
void GR_3D_DrawFloor(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                     float vrepeat);

// Registers d3d_primitive_*, d3d_vertex_* and d3d_draw_*.
void RegisterD3DPrimitiveBuiltins();

}  // namespace kv
