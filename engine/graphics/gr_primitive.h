// The shape layer: points, lines, triangles, rectangles, ellipses, round
// rectangles, arrows, buttons, health bars and user-built primitives,
// written straight into the vertex batch with the white texture (user
// primitives with their own texture). Colours are script colours 0xBBGGRR
// unless named ARGB; coordinates are room coordinates; the primitive offset
// (DrawState) is added where each shape says.
#pragma once
#include <cstdint>

namespace kv {

void Draw_Clear(uint32_t colourABGR);
void Draw_ClearAlpha(uint32_t colour, float alpha);

void Draw_Point(float x, float y);
void Draw_PointColour(float x, float y, uint32_t colour);
void Draw_Line(float x1, float y1, float x2, float y2);
void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2);
void Draw_LineWidth(float x1, float y1, float x2, float y2, float width);
void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t colour1, uint32_t colour2);
void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline);
void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour1,
                         uint32_t colour2, uint32_t colour3, bool outline);
void Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline);
// Corner colours top-left, top-right, bottom-right, bottom-left.
void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2,
                          uint32_t colour3, uint32_t colour4, bool outline);
void Draw_EllipseGeneral(float x1, float y1, float x2, float y2, uint32_t centreARGB, uint32_t edgeARGB,
                         bool outline);
void Draw_Circle(float x, float y, float r, bool outline);
void Draw_CircleColour(float x, float y, float r, uint32_t centre, uint32_t edge, bool outline);
void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline);
void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline);
void Draw_RoundRectGeneral(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight,
                           uint32_t centreARGB, uint32_t edgeARGB, bool outline);
void Draw_RoundRect(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight, bool outline);
void Draw_RoundRectColour(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight,
                          uint32_t centre, uint32_t edge, bool outline);
void Draw_Arrow(float x1, float y1, float x2, float y2, float size);
void Draw_Button(float x1, float y1, float x2, float y2, bool up);
void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t min, uint32_t mid,
                    uint32_t max, int direction, bool showBack, bool showBorder);

// User primitives. The texture value is a script texture (index, page
// handle or -1); an illegal one raises "Illegal texture supplied.".
void Draw_PrimitiveBegin(int kind, int64_t texture);
void Draw_Vertex(float x, float y);
void Draw_VertexColour(float x, float y, uint32_t colour, float alpha);
void Draw_VertexTexture(float x, float y, float u, float v);
void Draw_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha);
void Draw_PrimitiveEnd();

// draw_path: the path module draws a path as a line strip in the current
// colour; it answers false when the path does not exist. Without it every
// path reads as missing.
using DrawPathHook = bool (*)(int path, float x, float y, bool absolute);
void Draw_SetPathHook(DrawPathHook hook);
void Draw_Path(int path, float x, float y, bool absolute);

}  // namespace kv
