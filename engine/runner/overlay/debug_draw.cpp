// The overlay's drawing state, rectangles and text.
#include "engine/runner/overlay/debug_draw.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_embedded_images.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_transform.h"
#include "engine/graphics/gr_view_area.h"

namespace kv {
namespace {

constexpr int kFormatBytes = 2048;
constexpr int kFontSheetIndex = 15;
constexpr float kSheetWidth = 256.0f, kSheetHeight = 128.0f;
constexpr int kFirstGlyph = 32, kLastGlyph = 127;  // the glyph table's codes

struct SavedState {
  uint32_t zEnable = 0, cullMode = 0, lighting = 0, fogEnable = 0;
  Matrix44 world, view, projection;
  float shiftX = 0, shiftY = 0;
  bool orthographicFog = false;
};
SavedState g_saved;

DeviceTexture* FontTexture() {
  DebugOverlayTiming& o = DebugOverlay();
  if (o.fontTexture == nullptr && GR_Device() != nullptr) o.fontTexture = GR_Texture_CreateEmbedded(kFontSheetIndex);
  return o.fontTexture;
}

bool HasGlyph(int code) { return code >= kFirstGlyph && code <= kLastGlyph; }

}  // namespace

void DebugDraw_BeginState() {
  GraphicsFlush();
  CRenderStateManager& rs = RenderStates();
  rs.PushState();
  g_saved.zEnable = rs.GetRenderState(kRS_ZEnable);
  g_saved.cullMode = rs.GetRenderState(kRS_CullMode);
  g_saved.lighting = rs.GetRenderState(kRS_Lighting);
  g_saved.fogEnable = rs.GetRenderState(kRS_FogEnable);
  g_saved.world = GR_D3D_GetTransform(2);
  g_saved.view = GR_D3D_GetTransform(0);
  g_saved.projection = GR_D3D_GetTransform(1);
  GR_D3D_GetProjectionShift(&g_saved.shiftX, &g_saved.shiftY);
  g_saved.orthographicFog = GR_RenderGlobalState().orthographicFog;

  const int wb = GR_State().backBufferWidth, hb = GR_State().backBufferHeight;
  const float fw = static_cast<float>(wb > 0 ? wb : 1), fh = static_cast<float>(hb > 0 ? hb : 1);
  Matrix44 view;
  view.m[12] = -static_cast<float>(wb / 2) - 1.0f / fw;
  view.m[13] = -static_cast<float>(hb / 2) + 1.0f / fh;
  view.m[14] = 16000.0f;
  GR_D3D_SetTransform(2, Matrix44{});
  GR_D3D_SetTransform(0, view);
  // The small shift is already in the view; the device must not add its own.
  GR_D3D_SetProjectionShift(0.0f, 0.0f);
  GR_D3D_SetTransform(1, GR_BuildOrtho(fw, -fh, 1.0f, 32000.0f));
  GR_RenderGlobalState().orthographicFog = true;

  rs.SetRenderState(kRS_CullMode, 0);
  rs.SetRenderState(kRS_ZEnable, 0);
  rs.SetRenderState(kRS_Lighting, 0);
  rs.SetRenderState(kRS_FogEnable, 0);
  rs.SetRenderState(kRS_AlphaBlendEnable, 1);
  FontTexture();
}

void DebugDraw_EndState() {
  GraphicsFlush();
  CRenderStateManager& rs = RenderStates();
  rs.SetRenderState(kRS_ZEnable, g_saved.zEnable);
  rs.SetRenderState(kRS_CullMode, g_saved.cullMode);
  rs.SetRenderState(kRS_Lighting, g_saved.lighting);
  rs.SetRenderState(kRS_FogEnable, g_saved.fogEnable);
  rs.SetRenderState(kRS_AlphaBlendEnable, 1);
  GR_D3D_SetTransform(2, g_saved.world);
  GR_D3D_SetTransform(0, g_saved.view);
  GR_D3D_SetTransform(1, g_saved.projection);
  GR_D3D_SetProjectionShift(g_saved.shiftX, g_saved.shiftY);
  GR_RenderGlobalState().orthographicFog = g_saved.orthographicFog;
  rs.PopState();
}

void DebugDraw_Rectangle(float x, float y, float width, float height, uint32_t deviceColour) {
  auto* v = static_cast<TexturedVertex*>(GR_AllocVerts(kPrimTriangleStrip, nullptr, 24, 4));
  if (v == nullptr) return;
  const float x1 = x + width, y1 = y + height;
  v[0] = {x, y, 0.0f, deviceColour, 0, 0};
  v[1] = {x1, y, 0.0f, deviceColour, 0, 0};
  v[2] = {x, y1, 0.0f, deviceColour, 0, 0};
  v[3] = {x1, y1, 0.0f, deviceColour, 0, 0};
  // A strip must not run on into the next one.
  GraphicsFlush();
}

float DebugDraw_TextRun(float x, float y, float xscale, float yscale, uint32_t colour, const char* text, int count) {
  if (text == nullptr || count <= 0) return 0.0f;
  const int length = static_cast<int>(std::strlen(text));
  const int n = length < count ? length : count;
  if (n == 0) return 0.0f;
  const uint32_t c = DebugDraw_DeviceColour(colour);
  auto* v = static_cast<TexturedVertex*>(GR_AllocVerts(kPrimTriangleList, FontTexture(), 24, n * 6));
  float pen = static_cast<float>(static_cast<int>(x));
  const float top = static_cast<float>(static_cast<int>(y));
  int drawn = 0;
  for (int i = 0; i < n; ++i) {
    const int code = static_cast<unsigned char>(text[i]);
    if (code == '\t') {
      const int p = static_cast<int>(pen);
      pen = static_cast<float>(p % 64 == 0 ? p : (p / 64 + 1) * 64);
      continue;
    }
    if (!HasGlyph(code)) continue;
    const OverlayGlyph g = GR_OverlayGlyph(code);
    if (code == ' ') {
      pen += static_cast<float>(g.width);
      continue;
    }
    const float x0 = pen, x1 = pen + static_cast<float>(g.width) * xscale;
    const float y0 = top, y1 = top + static_cast<float>(g.height) * yscale;
    const float u0 = static_cast<float>(g.x) / kSheetWidth, u1 = static_cast<float>(g.x + g.width) / kSheetWidth;
    const float v0 = static_cast<float>(g.y) / kSheetHeight, v1 = static_cast<float>(g.y + g.height) / kSheetHeight;
    if (v != nullptr) {
      TexturedVertex* q = v + drawn * 6;
      q[0] = {x0, y0, 0.7f, c, u0, v0};
      q[1] = {x1, y0, 0.7f, c, u1, v0};
      q[2] = {x1, y1, 0.7f, c, u1, v1};
      q[3] = {x1, y1, 0.7f, c, u1, v1};
      q[4] = {x0, y1, 0.7f, c, u0, v1};
      q[5] = {x0, y0, 0.7f, c, u0, v0};
    }
    ++drawn;
    pen += static_cast<float>(g.width) * xscale;
  }
  GR_UnallocVerts((n - drawn) * 6);
  return pen - x;
}

int DebugDraw_TextWidth(const char* text, int count) {
  if (text == nullptr) return 0;
  int width = 0;
  for (int i = 0; i < count && text[i] != '\0'; ++i) {
    const int code = static_cast<unsigned char>(text[i]);
    if (HasGlyph(code)) width += GR_OverlayGlyph(code).width;
  }
  return width;
}

int DebugDraw_Text(float x, float y, uint32_t shadow, uint32_t colour, const char* format, ...) {
  char text[kFormatBytes];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  const int n = static_cast<int>(std::strlen(text));
  DebugDraw_TextRun(x - 1, y - 1, 1, 1, shadow, text, n);
  DebugDraw_TextRun(x + 1, y - 1, 1, 1, shadow, text, n);
  DebugDraw_TextRun(x - 1, y + 1, 1, 1, shadow, text, n);
  DebugDraw_TextRun(x + 1, y + 1, 1, 1, shadow, text, n);
  return static_cast<int>(DebugDraw_TextRun(x, y, 1, 1, colour, text, n)) + 2;
}

void DebugDraw_TextPlain(float x, float y, uint32_t colour, const char* format, ...) {
  char text[kFormatBytes];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  DebugDraw_TextRun(x, y, 1, 1, colour, text, static_cast<int>(std::strlen(text)));
}

void DebugDraw_TextCentred(float y, int areaWidth, uint32_t colour, const char* format, ...) {
  char text[kFormatBytes];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  const int n = static_cast<int>(std::strlen(text));
  const int x = (areaWidth + 1 - DebugDraw_TextWidth(text, n)) / 2;
  DebugDraw_TextRun(static_cast<float>(x), y, 1, 1, colour, text, n);
}

}  // namespace kv
