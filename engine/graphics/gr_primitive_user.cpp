// User-built primitives (draw_primitive_begin ... draw_primitive_end) and
// draw_path.
#include <cstring>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_primitive.h"
#include "engine/graphics/gr_services.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"

namespace kv {
namespace {

DrawPathHook g_pathHook = nullptr;

void Append(float x, float y, uint32_t colour, float u, float v) {
  DrawState& s = Draw();
  if (s.primitiveCount >= kMaxPrimitiveVertices) return;  // dropped silently
  s.primitive[s.primitiveCount++] = TexturedVertex{x, y, Draw_GetVertexDepth(), colour, u, v};
}

// Texture coordinates of the entry's image (0..1) on its page.
void MapToPage(float* u, float* v) {
  const DrawState& s = Draw();
  const TexturePageEntry* e = s.primitiveEntry;
  if (!e || s.pageWidth <= 0 || s.pageHeight <= 0) return;
  *u = (e->targetWidth * *u + e->sourceX) / s.pageWidth;
  *v = (e->targetHeight * *v + e->sourceY) / s.pageHeight;
}

}  // namespace

void Draw_PrimitiveBegin(int kind, int64_t texture) {
  DrawState& s = Draw();
  s.primitiveCount = 0;
  s.primitiveKind = kind;
  s.primitiveEntry = nullptr;
  s.primitiveTexture = texture >= INT32_MIN && texture <= INT32_MAX ? static_cast<int>(texture) : -1;
  const TextureArg arg = GR_ResolveTextureArg(texture);
  switch (arg.kind) {
    case TextureArgKind::Index:
    case TextureArgKind::None: return;
    case TextureArgKind::Illegal:
      GR_RuntimeError("Illegal texture supplied.");
      return;
    case TextureArgKind::Entry: {
      s.primitiveEntry = arg.entry;
      s.primitiveTexture = arg.index;
      // The page's device size: texture coordinates are fractions of it.
      const TextureSlot* slot = GR_Texture_GetSlot(arg.index);
      s.pageWidth = slot && slot->invWidth > 0 ? 1.0f / slot->invWidth : 0.0f;
      s.pageHeight = slot && slot->invHeight > 0 ? 1.0f / slot->invHeight : 0.0f;
      return;
    }
  }
}

void Draw_Vertex(float x, float y) { Append(x, y, Draw().colour, 0, 0); }

void Draw_VertexColour(float x, float y, uint32_t colour, float alpha) {
  Append(x, y, ColourAlphaToARGB(colour, alpha), 0, 0);
}

void Draw_VertexTexture(float x, float y, float u, float v) {
  MapToPage(&u, &v);
  Append(x, y, Draw().colour, u, v);
}

void Draw_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha) {
  MapToPage(&u, &v);
  Append(x, y, ColourAlphaToARGB(colour, alpha), u, v);
}

void Draw_PrimitiveEnd() {
  const DrawState& s = Draw();
  const int n = s.primitiveCount;
  int primitives = 0;
  switch (s.primitiveKind) {
    case kPrimPointList: primitives = n; break;
    case kPrimLineList: primitives = n / 2; break;
    case kPrimLineStrip: primitives = n - 1; break;
    case kPrimTriangleList: primitives = n / 3; break;
    case kPrimTriangleStrip:
    case kPrimTriangleFan: primitives = n - 2; break;
    default: return;
  }
  if (primitives < 1) return;
  void* out = GR_AllocVerts(s.primitiveKind, GR_Texture_GetDeviceTexture(s.primitiveTexture), 24, n);
  std::memcpy(out, s.primitive, sizeof(TexturedVertex) * static_cast<size_t>(n));
}

void Draw_SetPathHook(DrawPathHook hook) { g_pathHook = hook; }

void Draw_Path(int path, float x, float y, bool absolute) {
  if (!g_pathHook || !g_pathHook(path, x, y, absolute)) GR_ShowError("Trying to drawn non-existing path.");
}

}  // namespace kv
