// The shape, clear, user-primitive and path built-ins.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_primitive.h"

namespace kv {
namespace {

// draw_triangle and draw_roundrect_ext read their outline flag as a real.
bool RealFlag(RValue* a, int i) { return ArgToReal(a, i) > 0; }

KV_BUILTIN(F_clear) { Draw_Clear(ArgToInt32Bits(args, 0) | 0xFF000000u); }
KV_BUILTIN(F_clear_alpha) { Draw_ClearAlpha(ArgToInt32Bits(args, 0), ArgToFloat(args, 1)); }
KV_BUILTIN(F_point) { Draw_Point(ArgToFloat(args, 0), ArgToFloat(args, 1)); }
KV_BUILTIN(F_point_colour) { Draw_PointColour(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToInt32Bits(args, 2)); }
KV_BUILTIN(F_line) { Draw_Line(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3)); }
KV_BUILTIN(F_line_colour) { Draw_LineColour(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToInt32Bits(args, 4), ArgToInt32Bits(args, 5)); }
KV_BUILTIN(F_line_width) { Draw_LineWidth(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4)); }
KV_BUILTIN(F_line_width_colour) {
  Draw_LineWidthColour(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToInt32Bits(args, 5), ArgToInt32Bits(args, 6));
}
KV_BUILTIN(F_rectangle) { Draw_Rectangle(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToBool(args, 4)); }
KV_BUILTIN(F_rectangle_colour) {
  Draw_RectangleColour(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToInt32Bits(args, 4), ArgToInt32Bits(args, 5), ArgToInt32Bits(args, 6), ArgToInt32Bits(args, 7), ArgToBool(args, 8));
}
KV_BUILTIN(F_roundrect) { Draw_RoundRect(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), 10, 10, ArgToBool(args, 4)); }
KV_BUILTIN(F_roundrect_ext) { Draw_RoundRect(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToFloat(args, 5), RealFlag(args, 6)); }
KV_BUILTIN(F_roundrect_colour) {
  Draw_RoundRectColour(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), 10, 10, ArgToInt32Bits(args, 4), ArgToInt32Bits(args, 5), ArgToBool(args, 6));
}
KV_BUILTIN(F_roundrect_colour_ext) {
  Draw_RoundRectColour(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToFloat(args, 5), ArgToInt32Bits(args, 6), ArgToInt32Bits(args, 7), ArgToBool(args, 8));
}
KV_BUILTIN(F_triangle) { Draw_Triangle(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToFloat(args, 5), RealFlag(args, 6)); }
KV_BUILTIN(F_triangle_colour) {
  Draw_TriangleColour(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToFloat(args, 5), ArgToInt32Bits(args, 6), ArgToInt32Bits(args, 7), ArgToInt32Bits(args, 8), ArgToBool(args, 9));
}
KV_BUILTIN(F_circle) { Draw_Circle(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToBool(args, 3)); }
KV_BUILTIN(F_circle_colour) { Draw_CircleColour(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToInt32Bits(args, 3), ArgToInt32Bits(args, 4), ArgToBool(args, 5)); }
KV_BUILTIN(F_ellipse) { Draw_Ellipse(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToBool(args, 4)); }
KV_BUILTIN(F_ellipse_colour) { Draw_EllipseColour(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToInt32Bits(args, 4), ArgToInt32Bits(args, 5), ArgToBool(args, 6)); }
KV_BUILTIN(F_arrow) { Draw_Arrow(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4)); }
KV_BUILTIN(F_button) { Draw_Button(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToBool(args, 4)); }
KV_BUILTIN(F_healthbar) {
  const uint32_t min = ArgToInt32Bits(args, 6), max = ArgToInt32Bits(args, 7);
  Draw_Healthbar(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToInt32Bits(args, 5), min, Colour_Merge(min, max, 0.5f), max,
                 ArgToInt32(args, 8), ArgToBool(args, 9), ArgToBool(args, 10));
}
KV_BUILTIN(F_path) { Draw_Path(ArgToInt32(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToBool(args, 3)); }
KV_BUILTIN(F_circle_precision) { Draw_SetCirclePrecision(ArgToInt32(args, 0)); }
KV_BUILTIN(F_primitive_begin) { Draw_PrimitiveBegin(ArgToInt32(args, 0), -1); }
KV_BUILTIN(F_primitive_begin_texture) { Draw_PrimitiveBegin(ArgToInt32(args, 0), ArgToIntOrPointer(args, 1)); }
KV_BUILTIN(F_vertex) { Draw_Vertex(ArgToFloat(args, 0), ArgToFloat(args, 1)); }
KV_BUILTIN(F_vertex_colour) { Draw_VertexColour(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToInt32Bits(args, 2), ArgToFloat(args, 3)); }
KV_BUILTIN(F_vertex_texture) { Draw_VertexTexture(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3)); }
KV_BUILTIN(F_vertex_texture_colour) { Draw_VertexTextureColour(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToInt32Bits(args, 4), ArgToFloat(args, 5)); }
KV_BUILTIN(F_primitive_end) { Draw_PrimitiveEnd(); }

}  // namespace

void InitDrawPrimitiveFunctions() {
  static const BuiltinRow kDrawPrimitiveBuiltins[] = {
      {"draw_clear", F_clear, 1, 1},
      {"draw_clear_alpha", F_clear_alpha, 2, 1},
      {"draw_point", F_point, 2, 1},
      {"draw_point_colour", F_point_colour, 3, 1},
      {"draw_point_color", F_point_colour, 3, 1},
      {"draw_line", F_line, 4, 1},
      {"draw_line_colour", F_line_colour, 6, 1},
      {"draw_line_color", F_line_colour, 6, 1},
      {"draw_line_width", F_line_width, 5, 1},
      {"draw_line_width_colour", F_line_width_colour, 7, 1},
      {"draw_line_width_color", F_line_width_colour, 7, 1},
      {"draw_rectangle", F_rectangle, 5, 1},
      {"draw_rectangle_colour", F_rectangle_colour, 9, 1},
      {"draw_rectangle_color", F_rectangle_colour, 9, 1},
      {"draw_roundrect", F_roundrect, 5, 1},
      {"draw_roundrect_ext", F_roundrect_ext, 7, 1},
      {"draw_roundrect_colour", F_roundrect_colour, 7, 1},
      {"draw_roundrect_color", F_roundrect_colour, 7, 1},
      {"draw_roundrect_colour_ext", F_roundrect_colour_ext, 9, 1},
      {"draw_roundrect_color_ext", F_roundrect_colour_ext, 9, 1},
      {"draw_triangle", F_triangle, 7, 1},
      {"draw_triangle_colour", F_triangle_colour, 10, 1},
      {"draw_triangle_color", F_triangle_colour, 10, 1},
      {"draw_circle", F_circle, 4, 1},
      {"draw_circle_colour", F_circle_colour, 6, 1},
      {"draw_circle_color", F_circle_colour, 6, 1},
      {"draw_ellipse", F_ellipse, 5, 1},
      {"draw_ellipse_colour", F_ellipse_colour, 7, 1},
      {"draw_ellipse_color", F_ellipse_colour, 7, 1},
      {"draw_arrow", F_arrow, 5, 1},
      {"draw_button", F_button, 5, 1},
      {"draw_healthbar", F_healthbar, 11, 1},
      {"draw_path", F_path, 4, 1},
      {"draw_set_circle_precision", F_circle_precision, 1, 1},
      {"draw_primitive_begin", F_primitive_begin, 1, 1},
      {"draw_primitive_begin_texture", F_primitive_begin_texture, 2, 1},
      {"draw_vertex", F_vertex, 2, 1},
      {"draw_vertex_colour", F_vertex_colour, 4, 1},
      {"draw_vertex_color", F_vertex_colour, 4, 1},
      {"draw_vertex_texture", F_vertex_texture, 4, 1},
      {"draw_vertex_texture_colour", F_vertex_texture_colour, 6, 1},
      {"draw_vertex_texture_color", F_vertex_texture_colour, 6, 1},
      {"draw_primitive_end", F_primitive_end, 0, 1},
  };
  RegisterBuiltinRows(kDrawPrimitiveBuiltins);
}

}  // namespace kv
