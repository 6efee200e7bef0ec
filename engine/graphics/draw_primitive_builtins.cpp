// The shape, clear, user-primitive and path built-ins.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_primitive.h"

namespace kv {
namespace {

float F(RValue* a, int i) { return ArgToFloat(a, i); }
uint32_t C(RValue* a, int i) { return static_cast<uint32_t>(ArgToInt32(a, i)); }
bool B(RValue* a, int i) { return ArgToBool(a, i); }
// draw_triangle and draw_roundrect_ext read their outline flag as a real.
bool RealFlag(RValue* a, int i) { return ArgToReal(a, i) > 0; }

#define KV_BUILTIN(name) void name(RValue&, CInstance*, CInstance*, int, RValue* a)

KV_BUILTIN(F_clear) { Draw_Clear(C(a, 0) | 0xFF000000u); }
KV_BUILTIN(F_clear_alpha) { Draw_ClearAlpha(C(a, 0), F(a, 1)); }
KV_BUILTIN(F_point) { Draw_Point(F(a, 0), F(a, 1)); }
KV_BUILTIN(F_point_colour) { Draw_PointColour(F(a, 0), F(a, 1), C(a, 2)); }
KV_BUILTIN(F_line) { Draw_Line(F(a, 0), F(a, 1), F(a, 2), F(a, 3)); }
KV_BUILTIN(F_line_colour) { Draw_LineColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), C(a, 4), C(a, 5)); }
KV_BUILTIN(F_line_width) { Draw_LineWidth(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4)); }
KV_BUILTIN(F_line_width_colour) {
  Draw_LineWidthColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), C(a, 5), C(a, 6));
}
KV_BUILTIN(F_rectangle) { Draw_Rectangle(F(a, 0), F(a, 1), F(a, 2), F(a, 3), B(a, 4)); }
KV_BUILTIN(F_rectangle_colour) {
  Draw_RectangleColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), C(a, 4), C(a, 5), C(a, 6), C(a, 7), B(a, 8));
}
KV_BUILTIN(F_roundrect) { Draw_RoundRect(F(a, 0), F(a, 1), F(a, 2), F(a, 3), 10, 10, B(a, 4)); }
KV_BUILTIN(F_roundrect_ext) { Draw_RoundRect(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), RealFlag(a, 6)); }
KV_BUILTIN(F_roundrect_colour) {
  Draw_RoundRectColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), 10, 10, C(a, 4), C(a, 5), B(a, 6));
}
KV_BUILTIN(F_roundrect_colour_ext) {
  Draw_RoundRectColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), C(a, 6), C(a, 7), B(a, 8));
}
KV_BUILTIN(F_triangle) { Draw_Triangle(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), RealFlag(a, 6)); }
KV_BUILTIN(F_triangle_colour) {
  Draw_TriangleColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), C(a, 6), C(a, 7), C(a, 8), B(a, 9));
}
KV_BUILTIN(F_circle) { Draw_Circle(F(a, 0), F(a, 1), F(a, 2), B(a, 3)); }
KV_BUILTIN(F_circle_colour) { Draw_CircleColour(F(a, 0), F(a, 1), F(a, 2), C(a, 3), C(a, 4), B(a, 5)); }
KV_BUILTIN(F_ellipse) { Draw_Ellipse(F(a, 0), F(a, 1), F(a, 2), F(a, 3), B(a, 4)); }
KV_BUILTIN(F_ellipse_colour) { Draw_EllipseColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), C(a, 4), C(a, 5), B(a, 6)); }
KV_BUILTIN(F_arrow) { Draw_Arrow(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4)); }
KV_BUILTIN(F_button) { Draw_Button(F(a, 0), F(a, 1), F(a, 2), F(a, 3), B(a, 4)); }
KV_BUILTIN(F_healthbar) {
  const uint32_t min = C(a, 6), max = C(a, 7);
  Draw_Healthbar(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), C(a, 5), min, Colour_Merge(min, max, 0.5f), max,
                 ArgToInt32(a, 8), B(a, 9), B(a, 10));
}
KV_BUILTIN(F_path) { Draw_Path(ArgToInt32(a, 0), F(a, 1), F(a, 2), B(a, 3)); }
KV_BUILTIN(F_circle_precision) { Draw_SetCirclePrecision(ArgToInt32(a, 0)); }
KV_BUILTIN(F_primitive_begin) { Draw_PrimitiveBegin(ArgToInt32(a, 0), -1); }
KV_BUILTIN(F_primitive_begin_texture) { Draw_PrimitiveBegin(ArgToInt32(a, 0), ArgToIntOrPointer(a, 1)); }
KV_BUILTIN(F_vertex) { Draw_Vertex(F(a, 0), F(a, 1)); }
KV_BUILTIN(F_vertex_colour) { Draw_VertexColour(F(a, 0), F(a, 1), C(a, 2), F(a, 3)); }
KV_BUILTIN(F_vertex_texture) { Draw_VertexTexture(F(a, 0), F(a, 1), F(a, 2), F(a, 3)); }
KV_BUILTIN(F_vertex_texture_colour) { Draw_VertexTextureColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), C(a, 4), F(a, 5)); }
KV_BUILTIN(F_primitive_end) { Draw_PrimitiveEnd(); }

#undef KV_BUILTIN

}  // namespace

void InitDrawPrimitiveFunctions() {
  static const BuiltinRow kEntries[] = {
      {"draw_clear", F_clear, 1},
      {"draw_clear_alpha", F_clear_alpha, 2},
      {"draw_point", F_point, 2},
      {"draw_point_colour", F_point_colour, 3},
      {"draw_point_color", F_point_colour, 3},
      {"draw_line", F_line, 4},
      {"draw_line_colour", F_line_colour, 6},
      {"draw_line_color", F_line_colour, 6},
      {"draw_line_width", F_line_width, 5},
      {"draw_line_width_colour", F_line_width_colour, 7},
      {"draw_line_width_color", F_line_width_colour, 7},
      {"draw_rectangle", F_rectangle, 5},
      {"draw_rectangle_colour", F_rectangle_colour, 9},
      {"draw_rectangle_color", F_rectangle_colour, 9},
      {"draw_roundrect", F_roundrect, 5},
      {"draw_roundrect_ext", F_roundrect_ext, 7},
      {"draw_roundrect_colour", F_roundrect_colour, 7},
      {"draw_roundrect_color", F_roundrect_colour, 7},
      {"draw_roundrect_colour_ext", F_roundrect_colour_ext, 9},
      {"draw_roundrect_color_ext", F_roundrect_colour_ext, 9},
      {"draw_triangle", F_triangle, 7},
      {"draw_triangle_colour", F_triangle_colour, 10},
      {"draw_triangle_color", F_triangle_colour, 10},
      {"draw_circle", F_circle, 4},
      {"draw_circle_colour", F_circle_colour, 6},
      {"draw_circle_color", F_circle_colour, 6},
      {"draw_ellipse", F_ellipse, 5},
      {"draw_ellipse_colour", F_ellipse_colour, 7},
      {"draw_ellipse_color", F_ellipse_colour, 7},
      {"draw_arrow", F_arrow, 5},
      {"draw_button", F_button, 5},
      {"draw_healthbar", F_healthbar, 11},
      {"draw_path", F_path, 4},
      {"draw_set_circle_precision", F_circle_precision, 1},
      {"draw_primitive_begin", F_primitive_begin, 1},
      {"draw_primitive_begin_texture", F_primitive_begin_texture, 2},
      {"draw_vertex", F_vertex, 2},
      {"draw_vertex_colour", F_vertex_colour, 4},
      {"draw_vertex_color", F_vertex_colour, 4},
      {"draw_vertex_texture", F_vertex_texture, 4},
      {"draw_vertex_texture_colour", F_vertex_texture_colour, 6},
      {"draw_vertex_texture_color", F_vertex_texture_colour, 6},
      {"draw_primitive_end", F_primitive_end, 0},
  };
  RegisterBuiltinRows(kEntries, 1);
}

}  // namespace kv
