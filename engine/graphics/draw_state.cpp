#include "engine/graphics/draw_state.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/gr_colour.h"

namespace kv {
namespace {

void BuildTables(DrawState& s, int segments) {
  const int n = (std::clamp(segments, 4, kMaxCircleSegments) / 4) * 4;
  s.circlePrecision = n;
  for (int i = 0; i <= n; ++i) {
    const float theta = static_cast<float>(i * 2.0 * static_cast<double>(3.1415927f) / n);
    s.cosTable[i] = std::cos(theta);
    s.sinTable[i] = std::sin(theta);
  }
}

float g_vertexDepth = 0.0f;
DrawTextHooks g_textHooks;

}  // namespace

DrawState StartDrawState() {
  DrawState s;
  BuildTables(s, 24);
  return s;
}

DrawState& Draw() {
  static DrawState state = StartDrawState();
  return state;
}

void Draw_ResetState() {
  Draw() = StartDrawState();
  g_vertexDepth = 0.0f;
  g_textHooks = DrawTextHooks{};
}

float Draw_GetVertexDepth() { return g_vertexDepth; }
void Draw_SetVertexDepth(float depth) { g_vertexDepth = depth; }

void Draw_SetColour(uint32_t colour) {
  DrawState& s = Draw();
  s.colour = Colour_ToARGB(colour, s.alpha);
}

void Draw_SetAlpha(float alpha) {
  DrawState& s = Draw();
  s.alpha = Colour_ToByte(alpha);
  s.colour = Colour_WithAlpha(s.colour, s.alpha);
}

uint32_t Draw_GetColour() { return Colour_SwapRB(Draw().colour); }
float Draw_GetAlpha() { return Draw().alpha / 255.0f; }

void Draw_ResetColourAndAlpha() {
  DrawState& s = Draw();
  s.colour = 0xFF000000u;
  s.alpha = 255;
}

uint32_t Draw_ConvColour(uint32_t colour) { return Colour_ToARGB(colour, Draw().alpha); }

void Draw_SetCirclePrecision(int segments) { BuildTables(Draw(), segments); }

void Draw_ResetCirclePrecision() { Draw_SetCirclePrecision(24); }

void Draw_SetTextHooks(const DrawTextHooks& hooks) { g_textHooks = hooks; }
const DrawTextHooks& Draw_TextHooks() { return g_textHooks; }

void Draw_SetFont(int font) {
  Draw().font = font;
  if (g_textHooks.setFont) g_textHooks.setFont(font);
}

void Draw_SetHalign(int align) {
  Draw().halign = align;
  if (g_textHooks.setHalign) g_textHooks.setHalign(align);
}

void Draw_SetValign(int align) {
  Draw().valign = align;
  if (g_textHooks.setValign) g_textHooks.setValign(align);
}

}  // namespace kv
