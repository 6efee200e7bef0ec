// The 3D primitive stream: begin, the vertex writers, the cut of long
// primitives into pieces and the hand-over to the vertex batch.
#include "engine/graphics/gr_primitive_3d.h"

#include <cstring>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"

namespace kv {
namespace {

Stream3D& S() {
  static Stream3D stream;
  return stream;
}

Primitive3DSink g_sink = nullptr;

int CapacityFor(int type) {
  if (type == kPrimTriangleList) return kStream3DVertices - 1;  // whole triangles
  return type >= kPrimPointList && type <= kPrimTriangleFan ? kStream3DVertices : 0;
}

// How many of n vertices form whole primitives of the type (0 when not one).
int WholeVertices(int type, int n) {
  switch (type) {
    case kPrimPointList: return n;
    case kPrimLineList: return n - n % 2;
    case kPrimLineStrip: return n >= 2 ? n : 0;
    case kPrimTriangleList: return n - n % 3;
    case kPrimTriangleStrip:
    case kPrimTriangleFan: return n >= 3 ? n : 0;
    default: return 0;
  }
}

void Emit() {
  const Stream3D& s = S();
  const int n = WholeVertices(s.type, s.count);
  if (n <= 0) return;
  if (g_sink) {
    g_sink(s.type, s.texture, s.vertices, n);
    return;
  }
  void* out = GR_AllocVerts(s.type, GR_Texture_GetDeviceTexture(s.texture), 36, n);
  std::memcpy(out, s.vertices, sizeof(Vertex3D) * static_cast<size_t>(n));
}

// The array is full: draw it and restart with what the continuing
// primitive needs to join on seamlessly.
void Overflow() {
  Stream3D& s = S();
  Vertex3D keep[2];
  int kept = 0;
  switch (s.type) {
    case kPrimLineStrip:
      if (s.count >= 1) keep[kept++] = s.vertices[s.count - 1];
      break;
    case kPrimTriangleStrip:
      if (s.count >= 2) {
        keep[kept++] = s.vertices[s.count - 2];
        keep[kept++] = s.vertices[s.count - 1];
      }
      break;
    case kPrimTriangleFan:
      if (s.count >= 2) {
        keep[kept++] = s.vertices[0];
        keep[kept++] = s.vertices[s.count - 1];
      }
      break;
    default: break;
  }
  Emit();
  for (int i = 0; i < kept; ++i) s.vertices[i] = keep[i];
  s.count = kept;
}

void Append(float x, float y, float z, float nx, float ny, float nz, uint32_t colour, float u, float v) {
  Stream3D& s = S();
  if (s.count >= s.capacity) Overflow();
  if (s.count >= kStream3DVertices) return;  // cannot happen: the cut always frees room
  s.vertices[s.count++] = Vertex3D{x, y, z, nx, ny, nz, colour, u, v};
}

// Texture coordinates of a page entry's image (0..1) on its page.
void Map(float* u, float* v) {
  const Stream3D& s = S();
  if (!s.mapped) return;
  *u = (s.entryTargetWidth * *u + s.entrySourceX) / s.pageWidth;
  *v = (s.entryTargetHeight * *v + s.entrySourceY) / s.pageHeight;
}

uint32_t DrawColour() { return Draw().colour & ~1u; }
uint32_t GivenColour(uint32_t colour, float alpha) { return Colour_ToARGB(colour | 1u, Colour_ToByte(alpha)); }

}  // namespace

const Stream3D& GR_3D_Stream() { return S(); }

void GR_3D_StreamReset() {
  Stream3D& s = S();
  s.type = 0;
  s.texture = -1;
  s.mapped = false;
  s.capacity = 0;
  s.count = 0;
}

void GR_3D_SetPrimitiveSink(Primitive3DSink sink) { g_sink = sink; }


void GR_3D_PrimitiveBegin(int type, int64_t texture) {
  Stream3D& s = S();
  s.type = type;
  s.count = 0;
  s.capacity = CapacityFor(type);
  s.texture = -1;
  s.mapped = false;
  const TextureArg arg = GR_ResolveTextureArg(texture);
  switch (arg.kind) {
    case TextureArgKind::None: return;
    case TextureArgKind::Index: s.texture = arg.index; return;
    case TextureArgKind::Illegal:
      // Drawn untextured when the error lets the script go on.
      GR_RuntimeError("Illegal texture supplied.");
      return;
    case TextureArgKind::Entry: {
      s.texture = arg.index;
      const TextureSlot* slot = GR_Texture_GetSlot(arg.index);
      if (!slot || slot->invWidth <= 0 || slot->invHeight <= 0) return;  // no page to map onto
      s.pageWidth = 1.0f / slot->invWidth;
      s.pageHeight = 1.0f / slot->invHeight;
      s.entryTargetWidth = arg.entry->targetWidth;
      s.entryTargetHeight = arg.entry->targetHeight;
      s.entrySourceX = arg.entry->sourceX;
      s.entrySourceY = arg.entry->sourceY;
      s.mapped = true;
      return;
    }
  }
}

void GR_3D_Vertex(float x, float y, float z) { Append(x, y, z, 0, 0, 0, DrawColour(), 0, 0); }

void GR_3D_VertexColour(float x, float y, float z, uint32_t colour, float alpha) {
  Append(x, y, z, 0, 0, 0, GivenColour(colour, alpha), 0, 0);
}

void GR_3D_VertexTexture(float x, float y, float z, float u, float v) {
  Map(&u, &v);
  Append(x, y, z, 0, 0, 0, DrawColour(), u, v);
}

void GR_3D_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour, float alpha) {
  Map(&u, &v);
  Append(x, y, z, 0, 0, 0, GivenColour(colour, alpha), u, v);
}

void GR_3D_VertexNormal(float x, float y, float z, float nx, float ny, float nz) {
  Append(x, y, z, nx, ny, nz, DrawColour(), 0, 0);
}

void GR_3D_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz, uint32_t colour, float alpha) {
  Append(x, y, z, nx, ny, nz, GivenColour(colour, alpha), 0, 0);
}

void GR_3D_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
  Map(&u, &v);
  Append(x, y, z, nx, ny, nz, DrawColour(), u, v);
}

void GR_3D_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz, float u, float v,
                                     uint32_t colour, float alpha) {
  Map(&u, &v);
  Append(x, y, z, nx, ny, nz, GivenColour(colour, alpha), u, v);
}

void GR_3D_PrimitiveEnd() { Emit(); }

}  // namespace kv
