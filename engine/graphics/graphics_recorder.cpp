#include "engine/graphics/graphics_recorder.h"

#include <cstring>

#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/shader.h"

namespace kv {
namespace {

constexpr uint32_t kRecordedFvf = 0x152;  // position, normal, diffuse, one texture pair
constexpr int kStride = static_cast<int>(sizeof(Vertex3D));

GraphicsRecorder* g_active = nullptr;

void Sink(int type, int, const Vertex3D* vertices, int count) {
  if (g_active) g_active->Record(type, count, vertices);
}

// A static buffer holding the vertices, or null when the device refuses.
gfx::VertexBuffer* CreateBuffer(gfx::Device* d, const std::vector<Vertex3D>& v) {
  const size_t bytes = v.size() * sizeof(Vertex3D);
  gfx::VertexBuffer* buffer = d->CreateVertexBuffer(bytes, false);
  if (!buffer) return nullptr;
  void* p = d->LockVertexBuffer(buffer, 0, bytes, gfx::kLockNone);
  if (!p) {
    d->ReleaseVertexBuffer(buffer);
    return nullptr;
  }
  std::memcpy(p, v.data(), bytes);
  d->UnlockVertexBuffer(buffer);
  return buffer;
}

void DrawList(gfx::Device* d, GraphicsRecorder::List& list, gfx::PrimitiveType type, int perPrimitive) {
  const int primitives = static_cast<int>(list.vertices.size() / static_cast<size_t>(perPrimitive));
  if (primitives < 1) return;
  if (!list.buffer) {
    list.vertices.shrink_to_fit();
    list.buffer = CreateBuffer(d, list.vertices);
    if (!list.buffer) return;  // nothing to draw from; tried again next time
  }
  d->SetFVF(kRecordedFvf);
  d->SetStreamSource(list.buffer, 0, kStride);
  d->DrawPrimitive(type, 0, primitives);
}

void Release(GraphicsRecorder::List& list) {
  if (!list.buffer) return;
  if (gfx::Device* d = GR_Device()) d->ReleaseVertexBuffer(list.buffer);
  list.buffer = nullptr;
}

}  // namespace

void GraphicsRecorder::Record(int type, int n, const Vertex3D* v) {
  if (n <= 0 || !v) return;
  switch (type) {
    case kPrimLineList: lines.vertices.insert(lines.vertices.end(), v, v + n); return;
    case kPrimLineStrip:
      for (int i = 0; i + 1 < n; ++i) {
        lines.vertices.push_back(v[i]);
        lines.vertices.push_back(v[i + 1]);
      }
      return;
    case kPrimTriangleList: triangles.vertices.insert(triangles.vertices.end(), v, v + n); return;
    case kPrimTriangleStrip:
      for (int i = 0; i + 2 < n; ++i) {
        // Every other triangle is turned round to keep the winding.
        if (i % 2 == 0) triangles.vertices.insert(triangles.vertices.end(), {v[i], v[i + 1], v[i + 2]});
        else triangles.vertices.insert(triangles.vertices.end(), {v[i + 2], v[i + 1], v[i]});
      }
      return;
    case kPrimTriangleFan:
      for (int i = 0; i + 2 < n; ++i) triangles.vertices.insert(triangles.vertices.end(), {v[0], v[i + 1], v[i + 2]});
      return;
    default: points.vertices.insert(points.vertices.end(), v, v + n); return;
  }
}

void GraphicsRecorder::Recolour(uint32_t newColour) {
  if (colour & 1u) return;
  const uint32_t c = newColour & ~1u;
  for (List* list : {&triangles, &lines, &points})
    for (Vertex3D& v : list->vertices)
      if (v.colour == colour) v.colour = c;
  ReleaseBuffers();
  colour = c;
}

void GraphicsRecorder::Draw(float x, float y, float z) {
  GraphicsFlush();
  Shader_CommitIfPending();  // a shader chosen just before applies to the model too
  gfx::Device* d = GR_Device();
  if (!d) return;
  Matrix44 world, translation, moved;
  GR_GetMatrix(kMatrixWorld, &world);
  Matrix_BuildTranslation(&translation, x, y, z);
  GR_SetMatrix(kMatrixWorld, *Matrix_Multiply(&moved, translation, world));
  GR_InvalidateCullRect();
  const bool repeat = GR_GetTextureRepeat();
  GR_SetTextureRepeat(true);
  RenderStates().Flush();  // the draws below go straight to the device
  GR_D3D_SetTexture(GR_BaseTextureStage(), deviceTexture);

  DrawList(d, triangles, gfx::PrimitiveType::TriangleList, 3);
  DrawList(d, lines, gfx::PrimitiveType::LineList, 2);
  DrawList(d, points, gfx::PrimitiveType::PointList, 1);

  // The batch sets its stream and vertex format again on its next draw.
  GR_SetTextureRepeat(repeat);
  GR_SetMatrix(kMatrixWorld, world);
  GR_InvalidateCullRect();
}

void GraphicsRecorder::ReleaseBuffers() {
  Release(triangles);
  Release(lines);
  Release(points);
}

void GraphicsRecorder::Free() {
  ReleaseBuffers();
  for (List* list : {&triangles, &lines, &points}) {
    list->vertices.clear();
    list->vertices.shrink_to_fit();
  }
}

void GraphicsRecorder_SetActive(GraphicsRecorder* recorder) {
  g_active = recorder;
  GR_3D_SetPrimitiveSink(recorder ? Sink : nullptr);
}

GraphicsRecorder* GraphicsRecorder_Active() { return g_active; }

}  // namespace kv
