// Shapes into the vertex batch.
#include "engine/graphics/gr_primitive.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_device.h"

namespace kv {
namespace {

DeviceTexture* White() { return GR_State().whiteTexture; }

ColourVertex* AllocC(int kind, int count) {
  return static_cast<ColourVertex*>(GR_AllocVerts(kind, White(), 16, count));
}
TexturedVertex* AllocT(int kind, int count) {
  return static_cast<TexturedVertex*>(GR_AllocVerts(kind, White(), 24, count));
}

void Put(ColourVertex& v, float x, float y, uint32_t colour) {
  v.x = x;
  v.y = y;
  v.z = Draw_GetVertexDepth();
  v.colour = colour;
}
void Put(TexturedVertex& v, float x, float y, uint32_t colour) {
  v.x = x;
  v.y = y;
  v.z = Draw_GetVertexDepth();
  v.colour = colour;
  v.u = 0;
  v.v = 0;
}

bool Whole(float v) { return std::floor(v) == v; }

void ThickLine(float x1, float y1, float x2, float y2, float width, uint32_t c1, uint32_t c2) {
  const float dx = x2 - x1, dy = y2 - y1;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return;
  const DrawState& s = Draw();
  const float p1x = x1 + s.offsetX, p1y = y1 + s.offsetY, p2x = x2 + s.offsetX, p2y = y2 + s.offsetY;
  const float tx = (p2y - p1y) * (width / 2) / length, ty = (p2x - p1x) * (width / 2) / length;
  ColourVertex* v = AllocC(kPrimTriangleFan, 4);
  Put(v[0], p1x - tx, p1y + ty, c1);
  Put(v[1], p2x - tx, p2y + ty, c2);
  Put(v[2], p2x + tx, p2y - ty, c2);
  Put(v[3], p1x + tx, p1y - ty, c1);
}

void Triangle(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2, uint32_t c3,
              bool outline) {
  const DrawState& s = Draw();
  const float ox = s.offsetX, oy = s.offsetY;
  TexturedVertex* v = AllocT(outline ? kPrimLineStrip : kPrimTriangleList, outline ? 4 : 3);
  Put(v[0], x1 + ox, y1 + oy, c1);
  Put(v[1], x2 + ox, y2 + oy, c2);
  Put(v[2], x3 + ox, y3 + oy, c3);
  if (outline) Put(v[3], x1 + ox, y1 + oy, c1);
}

}  // namespace

void Draw_Clear(uint32_t colour) {
  GraphicsFlush();
  GR_D3D_Clear(colour, 1.0f, 0, 7);
}

void Draw_ClearAlpha(uint32_t colour, float alpha) {
  GraphicsFlush();
  GR_D3D_Clear(Colour_WithAlpha(colour, Colour_ToByte(alpha)), 1.0f, 0, 7);
}

void Draw_Point(float x, float y) {
  const DrawState& s = Draw();
  Put(*AllocC(kPrimPointList, 1), x + s.offsetX, y + s.offsetY, s.colour);
}

void Draw_PointColour(float x, float y, uint32_t colour) {
  const DrawState& s = Draw();
  Put(*AllocC(kPrimPointList, 1), x + s.offsetX, y + s.offsetY, Draw_ConvColour(colour));
}

void Draw_Line(float x1, float y1, float x2, float y2) {
  const DrawState& s = Draw();
  ColourVertex* v = AllocC(kPrimLineList, 2);
  Put(v[0], x1 + s.offsetX, y1 + s.offsetY, s.colour);
  Put(v[1], x2 + s.offsetX, y2 + s.offsetY, s.colour);
}

void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2) {
  const DrawState& s = Draw();
  ColourVertex* v = AllocC(kPrimLineList, 2);
  Put(v[0], x1 + s.offsetX, y1 + s.offsetY, Draw_ConvColour(colour1));
  Put(v[1], x2 + s.offsetX, y2 + s.offsetY, Draw_ConvColour(colour2));
}

void Draw_LineWidth(float x1, float y1, float x2, float y2, float width) {
  ThickLine(x1, y1, x2, y2, width, Draw().colour, Draw().colour);
}

void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t colour1, uint32_t colour2) {
  ThickLine(x1, y1, x2, y2, width, Draw_ConvColour(colour1), Draw_ConvColour(colour2));
}

void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline) {
  const uint32_t c = Draw().colour;
  Triangle(x1, y1, x2, y2, x3, y3, c, c, c, outline);
}

void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour1,
                         uint32_t colour2, uint32_t colour3, bool outline) {
  Triangle(x1, y1, x2, y2, x3, y3, Draw_ConvColour(colour1), Draw_ConvColour(colour2), Draw_ConvColour(colour3),
           outline);
}

void Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const DrawState& s = Draw();
  const uint32_t c = s.colour;
  const float X2 = x2 + s.offsetX, Y2 = y2 + s.offsetY;
  if (outline) {
    const float X1 = x1 + s.offsetX, Y1 = y1 + s.offsetY;
    TexturedVertex* v = AllocT(kPrimLineStrip, 5);
    Put(v[0], X1, Y1, c);
    Put(v[1], X2, Y1, c);
    Put(v[2], X2, Y2, c);
    Put(v[3], X1, Y2, c);
    Put(v[4], X1, Y1, c);
    // The corner points fill the end pixels the strip leaves out.
    TexturedVertex* p = AllocT(kPrimPointList, 4);
    Put(p[0], X1, Y1, c);
    Put(p[1], X2, Y1, c);
    Put(p[2], X2, Y2, c);
    Put(p[3], X1, Y2, c);
    return;
  }
  TexturedVertex* v = AllocT(kPrimTriangleList, 6);
  Put(v[0], x1, y1, c);
  Put(v[1], X2, y1, c);
  Put(v[2], X2, Y2, c);
  Put(v[3], X2, Y2, c);
  Put(v[4], x1, Y2, c);
  Put(v[5], x1, y1, c);
}

void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2,
                          uint32_t colour3, uint32_t colour4, bool outline) {
  const DrawState& s = Draw();
  float X2 = x2 + s.offsetX, Y2 = y2 + s.offsetY;
  if (x1 > X2) std::swap(x1, X2);
  if (y1 > Y2) std::swap(y1, Y2);
  if (Whole(X2)) X2 += 0.01f;
  if (Whole(Y2)) Y2 += 0.01f;
  const uint32_t c1 = Draw_ConvColour(colour1), c2 = Draw_ConvColour(colour2), c3 = Draw_ConvColour(colour3),
                 c4 = Draw_ConvColour(colour4);
  TexturedVertex* v = AllocT(outline ? kPrimLineStrip : kPrimTriangleFan, 5);
  Put(v[0], x1, y1, c1);
  Put(v[1], X2, y1, c2);
  Put(v[2], X2, Y2, c3);
  Put(v[3], x1, Y2, c4);
  Put(v[4], x1, y1, c1);
}

void Draw_EllipseGeneral(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline) {
  const DrawState& s = Draw();
  const float X1 = x1 + s.offsetX, X2 = x2 + s.offsetX, Y1 = y1 + s.offsetY, Y2 = y2 + s.offsetY;
  const float cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
  const float rx = std::fabs((X1 - X2) / 2), ry = std::fabs((Y1 - Y2) / 2);
  const int n = s.circlePrecision;
  auto rimX = [&](int i) { return s.cosTable[i] * rx + cx; };
  auto rimY = [&](int i) { return s.sinTable[i] * ry + cy; };
  if (outline) {
    ColourVertex* v = AllocC(kPrimLineStrip, n + 1);
    for (int i = 0; i <= n; ++i) Put(v[i], rimX(i), rimY(i), edge);
    return;
  }
  ColourVertex* v = AllocC(kPrimTriangleList, 3 * n);
  for (int i = 0; i < n; ++i) {
    Put(v[3 * i], cx, cy, centre);
    Put(v[3 * i + 1], rimX(i), rimY(i), edge);
    Put(v[3 * i + 2], rimX(i + 1), rimY(i + 1), edge);
  }
}

void Draw_Circle(float x, float y, float r, bool outline) {
  Draw_EllipseGeneral(x - r, y - r, x + r, y + r, Draw().colour, Draw().colour, outline);
}

void Draw_CircleColour(float x, float y, float r, uint32_t centre, uint32_t edge, bool outline) {
  Draw_EllipseGeneral(x - r, y - r, x + r, y + r, Draw_ConvColour(centre), Draw_ConvColour(edge), outline);
}

void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline) {
  Draw_EllipseGeneral(x1, y1, x2, y2, Draw().colour, Draw().colour, outline);
}

void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline) {
  Draw_EllipseGeneral(x1, y1, x2, y2, Draw_ConvColour(centre), Draw_ConvColour(edge), outline);
}

void Draw_RoundRectGeneral(float x1, float y1, float x2, float y2, float cw, float ch, uint32_t centre,
                           uint32_t edge, bool outline) {
  const DrawState& s = Draw();
  const float X1 = x1 + s.offsetX, X2 = x2 + s.offsetX, Y1 = y1 + s.offsetY, Y2 = y2 + s.offsetY;
  const float cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
  const float W = std::fabs(X2 - X1), H = std::fabs(Y2 - Y1);
  cw = std::min(cw, W);
  ch = std::min(ch, H);
  const float rx = cx + (W / 2 - cw / 2), lx = cx - (W / 2 - cw / 2);
  const float by = cy + (H / 2 - ch / 2), ty = cy - (H / 2 - ch / 2);
  const int n = s.circlePrecision, q = n / 4;
  TexturedVertex* v = AllocT(outline ? kPrimLineStrip : kPrimTriangleFan, n + 6);
  Put(v[0], cx, cy, centre);
  int k = 1;
  auto quarter = [&](int from, int to, float kx, float ky) {
    for (int i = from; i <= to; ++i) Put(v[k++], s.cosTable[i] * cw / 2 + kx, s.sinTable[i] * ch / 2 + ky, edge);
  };
  quarter(0, q, rx, by);
  quarter(q, 2 * q, lx, by);
  quarter(2 * q, 3 * q, lx, ty);
  quarter(3 * q, n, rx, ty);
  v[k] = v[1];  // closes the rim
  if (outline) v[0] = v[1];  // the strip starts on the rim
}

namespace {
void RoundRect(float x1, float y1, float x2, float y2, float cw, float ch, uint32_t centre, uint32_t edge,
               bool outline) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (Whole(x2)) x2 += 0.01f;
  if (Whole(y2)) y2 += 0.01f;
  Draw_RoundRectGeneral(x1, y1, x2, y2, cw, ch, centre, edge, outline);
}
}  // namespace

void Draw_RoundRect(float x1, float y1, float x2, float y2, float cw, float ch, bool outline) {
  RoundRect(x1, y1, x2, y2, cw, ch, Draw().colour, Draw().colour, outline);
}

void Draw_RoundRectColour(float x1, float y1, float x2, float y2, float cw, float ch, uint32_t centre, uint32_t edge,
                          bool outline) {
  RoundRect(x1, y1, x2, y2, cw, ch, Draw_ConvColour(centre), Draw_ConvColour(edge), outline);
}

void Draw_Arrow(float x1, float y1, float x2, float y2, float size) {
  const float ddx = x2 - x1, ddy = y2 - y1;
  const float length = std::sqrt(ddx * ddx + ddy * ddy);
  if (length == 0) return;
  size = std::min(size, length);
  const DrawState& s = Draw();
  const float ox = s.offsetX, oy = s.offsetY;
  const uint32_t c = s.colour;
  ColourVertex* line = AllocC(kPrimLineList, 2);
  Put(line[0], x1 + ox, y1 + oy, c);
  Put(line[1], x2 + ox, y2 + oy, c);
  const float dx = size * ddx / length, dy = size * ddy / length;
  TexturedVertex* head = AllocT(kPrimTriangleList, 3);
  Put(head[0], x2 - dx - dy / 3 + ox, y2 - dy + dx / 3 + oy, c);
  Put(head[1], x2 + ox, y2 + oy, c);
  Put(head[2], x2 - dx + dy / 3 + ox, y2 - dy - dx / 3 + oy, c);
}

void Draw_Button(float x1, float y1, float x2, float y2, bool up) {
  const uint32_t light = 0xFFFFFF, dark = 0x808080;
  const uint32_t upperLeft = up ? light : dark, lowerRight = up ? dark : light;
  Draw_TriangleColour(x1, y1, x2, y1, x1, y2, upperLeft, upperLeft, upperLeft, false);
  Draw_TriangleColour(x1, y2, x2, y1, x2, y2, lowerRight, lowerRight, lowerRight, false);
  Draw_Rectangle(x1 + 2, y1 + 2, x2 - 2, y2 - 2, false);
}

void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t min, uint32_t mid,
                    uint32_t max, int direction, bool showBack, bool showBorder) {
  auto box = [](float a, float b, float c, float d, uint32_t colour, bool outline) {
    Draw_RectangleColour(a, b, c, d, colour, colour, colour, colour, outline);
  };
  if (showBack) {
    box(x1, y1, x2, y2, back, false);
    if (showBorder) box(x1, y1, x2, y2, 0, true);
  }
  amount = std::clamp(amount, 0.0f, 100.0f);  // NaN stays NaN and draws no bar
  if (!(amount > 0)) return;
  const float t = amount / 100;
  switch (direction) {
    case 1: x1 = x2 - (x2 - x1) * t; break;
    case 2: y2 = y1 + (y2 - y1) * t; break;
    case 3: y1 = y2 - (y2 - y1) * t; break;
    default: x2 = x1 + (x2 - x1) * t; break;
  }
  const uint32_t colour = amount <= 50 ? Colour_Lerp(min, mid, amount / 50) : Colour_Lerp(mid, max, (amount - 50) / 50);
  box(x1, y1, x2, y2, colour, false);
  if (showBorder) box(x1, y1, x2, y2, 0, true);
}

}  // namespace kv
