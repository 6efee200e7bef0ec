// 3D primitives, vertices and solids: what the stream hands on (caught
// through the primitive sink), what reaches the device, and one solid on
// headless OpenGL.
#include <cmath>
#include <cstring>

#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_primitive.h"
#include "engine/graphics/gr_primitive_3d.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_view_area.h"
#include "tests/engine/graphics/pixel_frame.h"
#include "tests/engine/graphics/surf_fixture.h"

namespace kv::test {
namespace {

struct Caught {
  int type;
  int texture;
  bool repeat;  // texture repeat while it was handed on
  std::vector<Vertex3D> v;
};
std::vector<Caught> g_caught;

void Catch(int type, int texture, const Vertex3D* v, int count) {
  g_caught.push_back({type, texture, GR_GetTextureRepeat(), std::vector<Vertex3D>(v, v + count)});
}

class D3DShapeTest : public ScriptGraphicsTest {
 protected:
  void SetUp() override {
    ScriptGraphicsTest::SetUp();
    g_caught.clear();
    GR_3D_SetPrimitiveSink(Catch);
    Draw().colour = 0xFF2040FFu;  // the draw colour as a vertex colour
  }
  static void Solid(const char* name, std::vector<Arg> extra = {}) {
    std::vector<Arg> args = {10, 20, 30, 14, 28, 42, -1, 2, 3};
    args.insert(args.end(), extra.begin(), extra.end());
    Call(name, args);
  }
};

void ExpectVertex(const Vertex3D& v, float x, float y, float z, float u, float w, const std::string& what) {
  EXPECT_NEAR(v.x, x, 1e-4) << what;
  EXPECT_NEAR(v.y, y, 1e-4) << what;
  EXPECT_NEAR(v.z, z, 1e-4) << what;
  EXPECT_NEAR(v.u, u, 1e-5) << what;
  EXPECT_NEAR(v.v, w, 1e-5) << what;
}

TEST_F(D3DShapeTest, BlockHasSixFacesOnTheirPlanesWithRepeatedTexture) {
  GR_SetTextureRepeat(false);
  Solid("d3d_draw_block");
  ASSERT_EQ(g_caught.size(), 1u);
  const Caught& c = g_caught[0];
  EXPECT_EQ(c.type, kPrimTriangleList);
  EXPECT_TRUE(c.repeat);
  EXPECT_FALSE(GR_GetTextureRepeat());  // restored
  ASSERT_EQ(c.v.size(), 36u);
  // Face order z1, z2, y2, x2, y1, x1; each vertex lies on its face's plane.
  struct Face {
    int axis;
    float sign, plane;
  };
  const Face faces[6] = {{2, -1, 30}, {2, 1, 42}, {1, 1, 28}, {0, 1, 14}, {1, -1, 20}, {0, -1, 10}};
  for (int f = 0; f < 6; ++f) {
    for (int k = 0; k < 6; ++k) {
      const Vertex3D& v = c.v[f * 6 + k];
      const float p[3] = {v.x, v.y, v.z}, n[3] = {v.nx, v.ny, v.nz};
      for (int a = 0; a < 3; ++a) EXPECT_EQ(n[a], a == faces[f].axis ? faces[f].sign : 0) << f << " " << k;
      EXPECT_EQ(p[faces[f].axis], faces[f].plane) << f << " " << k;
      EXPECT_EQ(v.colour, 0xFF2040FEu);
    }
  }
  // The z1 face runs P0 P1 P2 P2 P3 P0; the z2 face the other way round,
  // with each corner keeping its texture coordinates.
  ExpectVertex(c.v[0], 10, 20, 30, 0, 0, "z1 P0");
  ExpectVertex(c.v[1], 10, 28, 30, 0, 3, "z1 P1");
  ExpectVertex(c.v[2], 14, 28, 30, 2, 3, "z1 P2");
  ExpectVertex(c.v[4], 14, 20, 30, 2, 0, "z1 P3");
  ExpectVertex(c.v[7], 14, 20, 42, 2, 0, "z2 P3");
  ExpectVertex(c.v[10], 10, 28, 42, 0, 3, "z2 P1");
  ExpectVertex(c.v[19], 14, 28, 42, 0, 3, "x2 P1");  // (y2, z2)
}

TEST_F(D3DShapeTest, CylinderConeAndEllipsoidPieces) {
  Solid("d3d_draw_cylinder", {1, 4});
  ASSERT_EQ(g_caught.size(), 3u);
  EXPECT_EQ(g_caught[0].type, kPrimTriangleFan);
  ASSERT_EQ(g_caught[0].v.size(), 6u);  // centre and 5 rim points
  ExpectVertex(g_caught[0].v[0], 12, 24, 42, 0, 3, "top centre");
  ExpectVertex(g_caught[0].v[2], 12, 28, 42, 0, 3, "top rim 1");  // a quarter turn: +ry
  EXPECT_EQ(g_caught[0].v[0].nz, 1);
  const std::vector<Vertex3D>& side = g_caught[1].v;
  EXPECT_EQ(g_caught[1].type, kPrimTriangleStrip);
  ASSERT_EQ(side.size(), 10u);
  ExpectVertex(side[0], 14, 24, 42, 0, 3, "side 0 top");
  ExpectVertex(side[1], 14, 24, 30, 0, 0, "side 0 bottom");
  ExpectVertex(side[3], 12, 28, 30, 0.5f, 0, "side 1 bottom");
  EXPECT_NEAR(side[3].ny, 1, 1e-6);
  ExpectVertex(side[9], 14, 24, 30, 2, 0, "side 4 bottom");
  const std::vector<Vertex3D>& bottom = g_caught[2].v;
  ASSERT_EQ(bottom.size(), 6u);
  ExpectVertex(bottom[2], 12, 20, 30, 0, 0, "bottom rim 3");  // runs backwards: step 3 of 4 is -ry
  EXPECT_EQ(bottom[2].nz, -1);

  g_caught.clear();
  Solid("d3d_draw_cylinder", {0, 4});
  ASSERT_EQ(g_caught.size(), 1u);  // open: the side only

  // Steps are clamped to 3..128; the cone's strip alternates apex and rim.
  const int steps[][2] = {{2, 3}, {500, 128}, {16, 16}};
  for (const auto& s : steps) {
    g_caught.clear();
    Solid("d3d_draw_cone", {0, s[0]});
    ASSERT_EQ(g_caught.size(), 1u);
    EXPECT_EQ(g_caught[0].v.size(), static_cast<size_t>(2 * (s[1] + 1))) << s[0];
  }
  ExpectVertex(g_caught[0].v[0], 12, 24, 42, 0, 3, "apex");
  ExpectVertex(g_caught[0].v[1], 14, 24, 30, 0, 0, "rim 0");

  g_caught.clear();
  Solid("d3d_draw_ellipsoid", {4});  // (4 + 1) / 2 = 2 rings
  ASSERT_EQ(g_caught.size(), 2u);
  for (const Caught& c : g_caught) {
    EXPECT_EQ(c.type, kPrimTriangleStrip);
    ASSERT_EQ(c.v.size(), 10u);
    for (const Vertex3D& v : c.v) {
      const float dx = (v.x - 12) / 2, dy = (v.y - 24) / 4, dz = (v.z - 36) / 6;
      EXPECT_NEAR(dx * dx + dy * dy + dz * dz, 1, 1e-5);  // on the surface
      EXPECT_NEAR(v.nx, dx, 1e-5);
      EXPECT_NEAR(v.nz, dz, 1e-5);
    }
  }
  ExpectVertex(g_caught[0].v[0], 12, 24, 42, 0, 0, "top pole");
  ExpectVertex(g_caught[0].v[1], 14, 24, 36, 0, 1.5f, "equator");
  ExpectVertex(g_caught[1].v[1], 12, 24, 30, 0, 3, "bottom pole");
}

TEST_F(D3DShapeTest, WallAndFloorAreFansAndDegenerateOnesDrawNothing) {
  Call("d3d_draw_wall", {0, 0, 0, 3, 4, 10, -1, 2, 3});
  ASSERT_EQ(g_caught.size(), 1u);
  const std::vector<Vertex3D>& w = g_caught[0].v;
  EXPECT_EQ(g_caught[0].type, kPrimTriangleFan);
  ASSERT_EQ(w.size(), 4u);
  ExpectVertex(w[1], 3, 4, 0, 2, 0, "wall 1");
  ExpectVertex(w[2], 3, 4, 10, 2, 3, "wall 2");
  ExpectVertex(w[3], 0, 0, 10, 0, 3, "wall 3");
  EXPECT_FLOAT_EQ(w[0].nx, 0.8f);
  EXPECT_FLOAT_EQ(w[0].ny, -0.6f);

  g_caught.clear();
  Call("d3d_draw_floor", {0, 0, 0, 3, 8, 4, -1, 2, 3});
  ASSERT_EQ(g_caught.size(), 1u);
  const std::vector<Vertex3D>& f = g_caught[0].v;
  ASSERT_EQ(f.size(), 4u);
  ExpectVertex(f[1], 0, 8, 0, 0, 3, "floor 1");
  ExpectVertex(f[2], 3, 8, 4, 2, 3, "floor 2");
  ExpectVertex(f[3], 3, 0, 4, 2, 0, "floor 3");
  EXPECT_FLOAT_EQ(f[0].nx, -0.8f);
  EXPECT_FLOAT_EQ(f[0].nz, 0.6f);

  g_caught.clear();
  GR_SetTextureRepeat(false);
  Call("d3d_draw_wall", {5, 5, 0, 5, 5, 10, -1, 1, 1});
  Call("d3d_draw_floor", {5, 0, 7, 5, 9, 7, -1, 1, 1});
  EXPECT_TRUE(g_caught.empty());
  EXPECT_FALSE(GR_GetTextureRepeat());
}

TEST_F(D3DShapeTest, LongPrimitivesContinueAcrossPieces) {
  struct Case {
    int type, vertices;
    std::vector<std::vector<int>> pieces;  // original vertex numbers of each piece's first vertices
    std::vector<size_t> sizes;
  };
  const Case cases[] = {
      {kPrimTriangleStrip, 1001, {{0}, {998, 999, 1000}}, {1000, 3}},
      {kPrimTriangleFan, 1500, {{0}, {0, 999, 1000}}, {1000, 502}},
      {kPrimLineStrip, 1001, {{0}, {999, 1000}}, {1000, 2}},
      {kPrimTriangleList, 1000, {{0}}, {999}},  // the lone vertex left over is no triangle
      {9, 50, {}, {}},                          // an unknown kind is never drawn
  };
  for (const Case& c : cases) {
    g_caught.clear();
    Call("d3d_primitive_begin", {c.type});
    for (int i = 0; i < c.vertices; ++i) Call("d3d_vertex", {i, 0, 0});
    Call("d3d_primitive_end");
    ASSERT_EQ(g_caught.size(), c.sizes.size()) << c.type;
    for (size_t p = 0; p < c.sizes.size(); ++p) {
      EXPECT_EQ(g_caught[p].v.size(), c.sizes[p]) << c.type;
      for (size_t k = 0; k < c.pieces[p].size() && k < g_caught[p].v.size(); ++k)
        EXPECT_EQ(g_caught[p].v[k].x, c.pieces[p][k]) << c.type << " piece " << p << " vertex " << k;
    }
  }
  // Part-made primitives: only whole ones are handed on.
  const int partial[][3] = {{kPrimTriangleList, 5, 3}, {kPrimLineList, 3, 2}, {kPrimTriangleStrip, 2, 0}};
  for (const auto& c : partial) {
    g_caught.clear();
    Call("d3d_primitive_begin", {c[0]});
    for (int i = 0; i < c[1]; ++i) Call("d3d_vertex", {i, 0, 0});
    Call("d3d_primitive_end");
    const size_t n = g_caught.empty() ? 0 : g_caught[0].v.size();
    EXPECT_EQ(n, static_cast<size_t>(c[2])) << c[0];
  }
}

TEST_F(D3DShapeTest, VertexVariantsWriteNormalColourAndTexture) {
  struct Case {
    const char* name;
    std::vector<Arg> args;
    Vertex3D want;
  };
  const uint32_t draw = 0xFF2040FEu;
  const uint32_t given = 0x7F110000u;  // 0x000010 at alpha 0.5: red gets its low bit
  const Case cases[] = {
      {"d3d_vertex", {1, 2, 3}, {1, 2, 3, 0, 0, 0, draw, 0, 0}},
      {"d3d_vertex_colour", {1, 2, 3, 0x10, 0.5}, {1, 2, 3, 0, 0, 0, given, 0, 0}},
      {"d3d_vertex_color", {1, 2, 3, 0x10, 0.5}, {1, 2, 3, 0, 0, 0, given, 0, 0}},
      {"d3d_vertex_texture", {1, 2, 3, 0.25, 0.75}, {1, 2, 3, 0, 0, 0, draw, 0.25f, 0.75f}},
      {"d3d_vertex_texture_colour", {1, 2, 3, 0.25, 0.75, 0x10, 0.5}, {1, 2, 3, 0, 0, 0, given, 0.25f, 0.75f}},
      {"d3d_vertex_normal", {1, 2, 3, 0, 1, 0}, {1, 2, 3, 0, 1, 0, draw, 0, 0}},
      {"d3d_vertex_normal_colour", {1, 2, 3, 0, 1, 0, 0x10, 0.5}, {1, 2, 3, 0, 1, 0, given, 0, 0}},
      {"d3d_vertex_normal_texture", {1, 2, 3, 0, 0, -1, 0.5, 1}, {1, 2, 3, 0, 0, -1, draw, 0.5f, 1}},
      {"d3d_vertex_normal_texture_color",
       {1, 2, 3, 0, 0, -1, 0.5, 1, 0x10, 0.5},
       {1, 2, 3, 0, 0, -1, given, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    g_caught.clear();
    Call("d3d_primitive_begin", {kPrimPointList});
    Call(c.name, c.args);
    Call("d3d_primitive_end");
    ASSERT_EQ(g_caught.size(), 1u) << c.name;
    ASSERT_EQ(g_caught[0].v.size(), 1u) << c.name;
    EXPECT_EQ(std::memcmp(&g_caught[0].v[0], &c.want, sizeof(Vertex3D)), 0) << c.name;
  }
}

TEST_F(D3DShapeTest, PageEntriesMapTextureCoordinatesAndIllegalTexturesAreReported) {
  std::vector<uint32_t> px(256 * 256, 0xFFFFFFFFu);
  const int texture = GR_Texture_Create(256, 256, px.data(), px.size() * 4);
  ASSERT_GE(texture, 0);
  TexturePageEntry e;
  e.sourceX = 64;
  e.sourceY = 32;
  e.targetWidth = 32;
  e.targetHeight = 64;
  e.page = static_cast<int16_t>(texture);
  const int64_t handle = GR_PageEntry_Handle(&e);
  Call("d3d_primitive_begin_texture", {kPrimPointList, static_cast<double>(handle)});
  Call("d3d_vertex_texture", {0, 0, 0, 1, 0.5});
  Call("d3d_primitive_end");
  ASSERT_EQ(g_caught.size(), 1u);
  EXPECT_EQ(g_caught[0].texture, texture);
  EXPECT_FLOAT_EQ(g_caught[0].v[0].u, 0.375f);  // (32 + 64) / 256
  EXPECT_FLOAT_EQ(g_caught[0].v[0].v, 0.25f);   // (32 + 32) / 256
  g_caught.clear();
  Call("d3d_draw_wall", {0, 0, 0, 1, 0, 1, static_cast<double>(handle), 1, 1});
  ASSERT_EQ(g_caught.size(), 1u);
  EXPECT_FLOAT_EQ(g_caught[0].v[2].u, 0.375f);
  EXPECT_FLOAT_EQ(g_caught[0].v[2].v, 0.375f);
  GR_PageEntry_Forget(&e);

  g_caught.clear();
  Call("d3d_primitive_begin_texture", {kPrimPointList, 5000});
  EXPECT_TRUE(Reported("Illegal texture supplied."));
  Call("d3d_vertex_texture", {0, 0, 0, 1, 1});
  Call("d3d_primitive_end");
  ASSERT_EQ(g_caught.size(), 1u);
  EXPECT_EQ(g_caught[0].texture, -1);
  EXPECT_EQ(g_caught[0].v[0].u, 1);
}

TEST_F(D3DShapeTest, PrimitivesReachTheDeviceWithNormals) {
  GR_3D_SetPrimitiveSink(nullptr);
  Dev().ClearLog();
  Call("d3d_primitive_begin", {kPrimTriangleList});
  for (int i = 0; i < 3; ++i) Call("d3d_vertex_normal", {i, 2 * i, 3, 0, 0, 1});
  Call("d3d_primitive_end");
  GraphicsFlush();
  EXPECT_EQ(Dev().DrawCalls(), 1);
  ASSERT_EQ(Dev().lastStride, 36);
  ASSERT_EQ(Dev().lastVertices.size(), 3 * sizeof(Vertex3D));
  Vertex3D v[3];
  std::memcpy(v, Dev().lastVertices.data(), sizeof v);
  EXPECT_EQ(v[2].x, 2);
  EXPECT_EQ(v[2].y, 4);
  EXPECT_EQ(v[2].nz, 1);
}

// On headless OpenGL with the 2D view of the room.
class D3DShapePixelsTest : public ScreenFrameTest<ScriptGraphicsGlTest> {
 protected:
  static uint32_t Pixel(const std::vector<uint32_t>& px, int x, int y) { return px[y * 64 + x]; }
};

TEST_F(D3DShapePixelsTest, FlatFloorCoversItsRectangle) {
  Draw_SetColour(0x00FF00);
  Call("d3d_draw_floor", {10, 10, 0, 30, 40, 0, -1, 1, 1});
  const std::vector<uint32_t> px = Screen();
  EXPECT_EQ(Pixel(px, 12, 12), 0xFF00FF00u);
  EXPECT_EQ(Pixel(px, 28, 38), 0xFF00FF00u);
  EXPECT_EQ(Pixel(px, 8, 20), 0xFF000000u);
  EXPECT_EQ(Pixel(px, 20, 45), 0xFF000000u);
}

TEST_F(D3DShapePixelsTest, LightingShadesByTheAngleBetweenNormalAndLight) {
  // The floor faces +z; a light travelling along -z meets it head on, one
  // travelling along +z lights its back only. No ambient light.
  Draw_SetColour(0xFFFFFF);
  Call("d3d_light_define_ambient", {0});
  Call("d3d_light_define_direction", {0, 0, 0, -1, 0x0000FF});
  Call("d3d_light_define_direction", {1, 0, 0, 1, 0xFF0000});
  Call("d3d_light_enable", {0, 1});
  Call("d3d_light_enable", {1, 1});
  Call("d3d_set_lighting", {1});
  Call("d3d_draw_floor", {10, 10, 0, 30, 40, 0, -1, 1, 1});
  Call("d3d_set_lighting", {0});
  Call("d3d_draw_floor", {40, 10, 0, 50, 20, 0, -1, 1, 1});  // unlit: the vertex colour
  const std::vector<uint32_t> px = Screen();
  EXPECT_EQ(Pixel(px, 20, 20), 0xFFFF0000u);
  EXPECT_EQ(Pixel(px, 45, 15), 0xFFFFFFFEu);  // the draw colour with its lowest bit cleared
}

}  // namespace
}  // namespace kv::test
