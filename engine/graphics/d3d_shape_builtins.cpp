// The 3D primitive, vertex and solid built-ins.
#include "engine/core/args.h"
#include "engine/core/builtin_function.h"
#include "engine/graphics/gr_primitive_3d.h"

namespace kv {
namespace {

#define KV_BUILTIN(name) void name(RValue&, CInstance*, CInstance*, int, RValue* a)

float F(RValue* a, int i) { return ArgToFloat(a, i); }
uint32_t C(RValue* a, int i) { return static_cast<uint32_t>(ArgToInt32(a, i)); }

KV_BUILTIN(F_primitive_begin) { GR_3D_PrimitiveBegin(ArgToInt32(a, 0), -1); }
KV_BUILTIN(F_primitive_begin_texture) { GR_3D_PrimitiveBegin(ArgToInt32(a, 0), ArgToIntOrPointer(a, 1)); }
KV_BUILTIN(F_primitive_end) { GR_3D_PrimitiveEnd(); }
KV_BUILTIN(F_vertex) { GR_3D_Vertex(F(a, 0), F(a, 1), F(a, 2)); }
KV_BUILTIN(F_vertex_colour) { GR_3D_VertexColour(F(a, 0), F(a, 1), F(a, 2), C(a, 3), F(a, 4)); }
KV_BUILTIN(F_vertex_texture) { GR_3D_VertexTexture(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4)); }
KV_BUILTIN(F_vertex_texture_colour) {
  GR_3D_VertexTextureColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), C(a, 5), F(a, 6));
}
KV_BUILTIN(F_vertex_normal) { GR_3D_VertexNormal(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5)); }
KV_BUILTIN(F_vertex_normal_colour) {
  GR_3D_VertexNormalColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), C(a, 6), F(a, 7));
}
KV_BUILTIN(F_vertex_normal_texture) {
  GR_3D_VertexNormalTexture(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7));
}
KV_BUILTIN(F_vertex_normal_texture_colour) {
  GR_3D_VertexNormalTextureColour(F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), F(a, 6), F(a, 7), C(a, 8),
                                  F(a, 9));
}

// The solids share their first nine arguments.
#define KV_SOLID_ARGS F(a, 0), F(a, 1), F(a, 2), F(a, 3), F(a, 4), F(a, 5), ArgToIntOrPointer(a, 6), F(a, 7), F(a, 8)
KV_BUILTIN(F_draw_block) { GR_3D_DrawBlock(KV_SOLID_ARGS); }
KV_BUILTIN(F_draw_cylinder) { GR_3D_DrawCylinder(KV_SOLID_ARGS, ArgToBool(a, 9), ArgToInt32(a, 10)); }
KV_BUILTIN(F_draw_cone) { GR_3D_DrawCone(KV_SOLID_ARGS, ArgToBool(a, 9), ArgToInt32(a, 10)); }
KV_BUILTIN(F_draw_ellipsoid) { GR_3D_DrawEllipsoid(KV_SOLID_ARGS, ArgToInt32(a, 9)); }
KV_BUILTIN(F_draw_wall) { GR_3D_DrawWall(KV_SOLID_ARGS); }
KV_BUILTIN(F_draw_floor) { GR_3D_DrawFloor(KV_SOLID_ARGS); }
#undef KV_SOLID_ARGS

#undef KV_BUILTIN

}  // namespace

void RegisterD3DPrimitiveBuiltins() {
  static const BuiltinRow kEntries[] = {
      {"d3d_primitive_begin", F_primitive_begin, 1},
      {"d3d_primitive_begin_texture", F_primitive_begin_texture, 2},
      {"d3d_primitive_end", F_primitive_end, 0},
      {"d3d_vertex", F_vertex, 3},
      {"d3d_vertex_color", F_vertex_colour, 5},
      {"d3d_vertex_colour", F_vertex_colour, 5},
      {"d3d_vertex_texture", F_vertex_texture, 5},
      {"d3d_vertex_texture_color", F_vertex_texture_colour, 7},
      {"d3d_vertex_texture_colour", F_vertex_texture_colour, 7},
      {"d3d_vertex_normal", F_vertex_normal, 6},
      {"d3d_vertex_normal_color", F_vertex_normal_colour, 8},
      {"d3d_vertex_normal_colour", F_vertex_normal_colour, 8},
      {"d3d_vertex_normal_texture", F_vertex_normal_texture, 8},
      {"d3d_vertex_normal_texture_color", F_vertex_normal_texture_colour, 10},
      {"d3d_vertex_normal_texture_colour", F_vertex_normal_texture_colour, 10},
      {"d3d_draw_block", F_draw_block, 9},
      {"d3d_draw_cylinder", F_draw_cylinder, 11},
      {"d3d_draw_cone", F_draw_cone, 11},
      {"d3d_draw_ellipsoid", F_draw_ellipsoid, 10},
      {"d3d_draw_wall", F_draw_wall, 9},
      {"d3d_draw_floor", F_draw_floor, 9},
  };
  RegisterBuiltinRows(kEntries, 1);
}

}  // namespace kv
