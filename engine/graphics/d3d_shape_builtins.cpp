// The 3D primitive, vertex and solid built-ins.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/graphics/gr_primitive_3d.h"

namespace kv {
namespace {


KV_BUILTIN(F_primitive_begin) { GR_3D_PrimitiveBegin(ArgToInt32(args, 0), -1); }
KV_BUILTIN(F_primitive_begin_texture) { GR_3D_PrimitiveBegin(ArgToInt32(args, 0), ArgToIntOrPointer(args, 1)); }
KV_BUILTIN(F_primitive_end) { GR_3D_PrimitiveEnd(); }
KV_BUILTIN(F_vertex) { GR_3D_Vertex(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2)); }
KV_BUILTIN(F_vertex_colour) { GR_3D_VertexColour(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToInt32Bits(args, 3), ArgToFloat(args, 4)); }
KV_BUILTIN(F_vertex_texture) { GR_3D_VertexTexture(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4)); }
KV_BUILTIN(F_vertex_texture_colour) {
  GR_3D_VertexTextureColour(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToInt32Bits(args, 5), ArgToFloat(args, 6));
}
KV_BUILTIN(F_vertex_normal) { GR_3D_VertexNormal(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToFloat(args, 5)); }
KV_BUILTIN(F_vertex_normal_colour) {
  GR_3D_VertexNormalColour(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToFloat(args, 5), ArgToInt32Bits(args, 6), ArgToFloat(args, 7));
}
KV_BUILTIN(F_vertex_normal_texture) {
  GR_3D_VertexNormalTexture(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToFloat(args, 5), ArgToFloat(args, 6), ArgToFloat(args, 7));
}
KV_BUILTIN(F_vertex_normal_texture_colour) {
  GR_3D_VertexNormalTextureColour(ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToFloat(args, 5), ArgToFloat(args, 6), ArgToFloat(args, 7), ArgToInt32Bits(args, 8),
                                  ArgToFloat(args, 9));
}

// The solids share their first nine arguments.
#define KV_SOLID_ARGS ArgToFloat(args, 0), ArgToFloat(args, 1), ArgToFloat(args, 2), ArgToFloat(args, 3), ArgToFloat(args, 4), ArgToFloat(args, 5), ArgToIntOrPointer(args, 6), ArgToFloat(args, 7), ArgToFloat(args, 8)
KV_BUILTIN(F_draw_block) { GR_3D_DrawBlock(KV_SOLID_ARGS); }
KV_BUILTIN(F_draw_cylinder) { GR_3D_DrawCylinder(KV_SOLID_ARGS, ArgToBool(args, 9), ArgToInt32(args, 10)); }
KV_BUILTIN(F_draw_cone) { GR_3D_DrawCone(KV_SOLID_ARGS, ArgToBool(args, 9), ArgToInt32(args, 10)); }
KV_BUILTIN(F_draw_ellipsoid) { GR_3D_DrawEllipsoid(KV_SOLID_ARGS, ArgToInt32(args, 9)); }
KV_BUILTIN(F_draw_wall) { GR_3D_DrawWall(KV_SOLID_ARGS); }
KV_BUILTIN(F_draw_floor) { GR_3D_DrawFloor(KV_SOLID_ARGS); }
#undef KV_SOLID_ARGS

}  // namespace

void RegisterD3DPrimitiveBuiltins() {
  static const BuiltinRow kD3dShapeBuiltins[] = {
      {"d3d_primitive_begin", F_primitive_begin, 1, 1},
      {"d3d_primitive_begin_texture", F_primitive_begin_texture, 2, 1},
      {"d3d_primitive_end", F_primitive_end, 0, 1},
      {"d3d_vertex", F_vertex, 3, 1},
      {"d3d_vertex_color", F_vertex_colour, 5, 1},
      {"d3d_vertex_colour", F_vertex_colour, 5, 1},
      {"d3d_vertex_texture", F_vertex_texture, 5, 1},
      {"d3d_vertex_texture_color", F_vertex_texture_colour, 7, 1},
      {"d3d_vertex_texture_colour", F_vertex_texture_colour, 7, 1},
      {"d3d_vertex_normal", F_vertex_normal, 6, 1},
      {"d3d_vertex_normal_color", F_vertex_normal_colour, 8, 1},
      {"d3d_vertex_normal_colour", F_vertex_normal_colour, 8, 1},
      {"d3d_vertex_normal_texture", F_vertex_normal_texture, 8, 1},
      {"d3d_vertex_normal_texture_color", F_vertex_normal_texture_colour, 10, 1},
      {"d3d_vertex_normal_texture_colour", F_vertex_normal_texture_colour, 10, 1},
      {"d3d_draw_block", F_draw_block, 9, 1},
      {"d3d_draw_cylinder", F_draw_cylinder, 11, 1},
      {"d3d_draw_cone", F_draw_cone, 11, 1},
      {"d3d_draw_ellipsoid", F_draw_ellipsoid, 10, 1},
      {"d3d_draw_wall", F_draw_wall, 9, 1},
      {"d3d_draw_floor", F_draw_floor, 9, 1},
  };
  RegisterBuiltinRows(kD3dShapeBuiltins);
}

}  // namespace kv
