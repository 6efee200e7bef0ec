// Surfaces on the recording device: the table, the stack and its limits,
// pixel read-back and copies, the built-ins' refusals and the buffer copies.
#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/graphics/buffer_surface.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_vertex_format.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/surface.h"
#include "tests/engine/graphics/surf_fixture.h"
#include "tests/engine/services/scratch_save_area.h"

namespace kv::test {
namespace {

class SurfaceTest : public ScriptGraphicsTest {
 protected:
  // A surface cleared to one engine colour (0xAABBGGRR).
  int32_t Cleared(int w, int h, uint32_t colour) {
    const int32_t id = Surface_Create(w, h, -1);
    EXPECT_GE(id, 0);
    Start_Frame();
    EXPECT_TRUE(Surface_SetTarget(id));
    GR_D3D_Clear(colour, 1.0f, 0, 1);
    EXPECT_TRUE(Surface_ResetTarget());
    End_Frame(false);
    return id;
  }
};

TEST_F(SurfaceTest, NinthNestedTargetIsRefusedAndTheResetsStillBalance) {
  std::vector<int32_t> ids;
  for (int i = 0; i < 9; ++i) ids.push_back(Surface_Create(8, 8, -1));
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(Call("surface_set_target", {double(ids[i])}).real) << i;
  EXPECT_FALSE(Reported("surface stack is full"));
  EXPECT_EQ(Call("surface_set_target", {double(ids[8])}).real, 0);
  EXPECT_TRUE(Reported(
      "surface stack is full - ensure surface_reset_target() is called for each surface_set_target()."));
  EXPECT_EQ(Surface_BoundTarget(0), ids[7]);  // the failed push changed nothing on the device side
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Call("surface_reset_target").real, 1) << i;
  EXPECT_EQ(Surface_StackDepth(), 0);
  EXPECT_EQ(GR_D3D_TargetDepth(), 0);
  EXPECT_EQ(Surface_BoundTarget(0), -1);
  EXPECT_EQ(Dev().GetRenderTarget(0), Dev().BackBuffer());
  EXPECT_EQ(Call("surface_reset_target").real, 0);  // empty stack
}

TEST_F(SurfaceTest, SettingTheBoundSurfaceAgainPushesWithoutTouchingTheDevice) {
  const int32_t id = Surface_Create(16, 16, -1);
  ASSERT_TRUE(Surface_SetTarget(id));
  Dev().ClearLog();
  EXPECT_TRUE(Surface_SetTarget(id));
  EXPECT_EQ(Surface_StackDepth(), 2);
  EXPECT_TRUE(Surface_ResetTarget());
  EXPECT_EQ(Dev().CountOf("SetRenderTarget"), 0);
  EXPECT_EQ(GR_D3D_TargetDepth(), 1);
  EXPECT_TRUE(Surface_ResetTarget());
  EXPECT_EQ(Dev().GetRenderTarget(0), Dev().BackBuffer());
}

TEST_F(SurfaceTest, TargetSetsViewportAndViewAreaAndTheResetRestoresThem) {
  GR_D3D_SetViewport(5, 6, 100, 80);
  GR_SetViewArea(10, 20, 100, 80, 30);
  const int32_t id = Surface_Create(32, 16, -1);
  ASSERT_TRUE(Surface_SetTarget(id));
  int x, y, w, h;
  GR_D3D_GetViewport(&x, &y, &w, &h);
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 16);
  EXPECT_EQ(GR_ViewArea().width, 32);
  EXPECT_EQ(GR_ViewArea().angle, 0);
  ASSERT_TRUE(Surface_ResetTarget());
  GR_D3D_GetViewport(&x, &y, &w, &h);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(GR_ViewArea().x, 10);
  EXPECT_EQ(GR_ViewArea().angle, 30);
}

TEST_F(SurfaceTest, ClearedRedReadsBackInScriptColourOrder) {
  const int32_t id = Cleared(8, 8, 0xFF0000FF);  // opaque red
  EXPECT_EQ(Call("surface_getpixel", {double(id), 3, 3}).real, 255);
  EXPECT_EQ(Call("surface_getpixel_ext", {double(id), 3, 3}).real, 4278190335.0);
  EXPECT_EQ(Call("surface_getpixel_ext", {double(id), 8, 0}).real, 0);  // outside
  EXPECT_EQ(Call("surface_getpixel", {999.0, 0, 0}).real, 0);
  EXPECT_TRUE(Reported("Trying to use non-existing surface."));
}

TEST_F(SurfaceTest, ReadingPastTheEdgeGivesTransparentBlackThere) {
  const int32_t id = Cleared(100, 100, 0xFF00FF00);
  const std::vector<uint32_t> px = Surface_ReadPixels(id, -10, 0, 20, 20);
  ASSERT_EQ(px.size(), 400u);
  EXPECT_EQ(px[0], 0u);
  EXPECT_EQ(px[9], 0u);
  EXPECT_EQ(px[10], 0xFF00FF00u);
  EXPECT_EQ(px[19 * 20 + 19], 0xFF00FF00u);
  EXPECT_TRUE(Capture().CountLine("Trying to grab data from outside surface bounds: x = -10, y = 0, w = 20, h = 20\n", 1));
}

TEST_F(SurfaceTest, TableLifecycle) {
  const int32_t a = Surface_Create(4, 4, -1), b = Surface_Create(4, 4, -1);
  EXPECT_NE(a, b);
  EXPECT_EQ(Call("surface_get_width", {double(a)}).real, 4);
  EXPECT_EQ(Call("surface_get_width", {77.0}).real, -1);
  const Result texture = Call("surface_get_texture", {double(a)});
  EXPECT_TRUE(texture.isPointer);
  EXPECT_EQ(texture.pointer, Surface_GetTexture(a));

  Surface_AppSurface().id = a;
  Call("surface_free", {double(a)});
  EXPECT_TRUE(Surface_Exists(a));  // the application surface is never freed by a script
  Surface_Free(a, true);
  EXPECT_FALSE(Surface_Exists(a));

  Surface_FreeAll();
  EXPECT_FALSE(Surface_Exists(b));
  EXPECT_EQ(Surface_AppSurface().id, kNoApplicationSurface);
  const int32_t c = Surface_Create(4, 4, -1);
  EXPECT_GT(c, b);  // ids are not reused

  EXPECT_EQ(Surface_Create(0, 4, -1), -1);
  EXPECT_EQ(Surface_Create(100000, 4, -1), -1);  // the device refuses: no record is left
  EXPECT_EQ(Surface_Count(), 1);
}

TEST_F(SurfaceTest, FreeingABoundSurfacePopsOneLevel) {
  const int32_t id = Surface_Create(4, 4, -1);
  ASSERT_TRUE(Surface_SetTarget(id));
  Surface_Free(id, false);
  EXPECT_EQ(Surface_StackDepth(), 0);
  EXPECT_EQ(Dev().GetRenderTarget(0), Dev().BackBuffer());
  EXPECT_FALSE(Reported("Cannot free this surface"));
}

TEST_F(SurfaceTest, FreeingEverythingUnwindsNestedTargets) {
  const int32_t a = Surface_Create(4, 4, -1), b = Surface_Create(4, 4, -1), c = Surface_Create(4, 4, -1);
  ASSERT_TRUE(Surface_SetTarget(a));
  ASSERT_TRUE(Surface_SetTarget(b));
  ASSERT_TRUE(Surface_SetTarget(c));
  const int live = Dev().LiveTextures();
  Surface_FreeAll();  // as before a device reset
  EXPECT_EQ(Surface_StackDepth(), 0);
  EXPECT_EQ(GR_D3D_TargetDepth(), 0);
  EXPECT_EQ(Dev().GetRenderTarget(0), Dev().BackBuffer());
  EXPECT_EQ(Dev().LiveTextures(), live - 3);
  EXPECT_FALSE(Reported("Cannot free this surface"));
}

TEST_F(SurfaceTest, CreateAndResizeRefusals) {
  Call("surface_create", {0, 10});
  EXPECT_TRUE(Reported("Can't create a surface with either a width or height of 0"));

  const int32_t id = Surface_Create(4, 4, -1);
  EXPECT_FALSE(Call("surface_resize", {double(id), 8193, 10}).number);
  EXPECT_TRUE(Reported("Invalid surface dimensions"));
  EXPECT_FALSE(Call("surface_resize", {555.0, 8, 8}).number);
  EXPECT_TRUE(Reported("Surface does not exist"));
  EXPECT_EQ(Call("surface_resize", {double(id), 20, 10}).real, 1);
  EXPECT_EQ(Surface_GetWidth(id), 20);

  Surface_AppSurface().id = id;
  EXPECT_EQ(Call("surface_resize", {double(id), 1280, 720}).real, 1);
  EXPECT_TRUE(Surface_AppSurface().pendingResize);
  EXPECT_EQ(Surface_AppSurface().pendingWidth, 1280);
  EXPECT_EQ(Surface_Get(id)->width, 20);  // waits for the room drawing

  EXPECT_EQ(Call("surface_create_ext", {std::string("x"), 4, 4}).real, -1);
  EXPECT_TRUE(Reported("surface_create_ext() not supported"));
  Call("surface_depth_disable", {1});
  EXPECT_EQ(Call("surface_get_depth_disable").real, 1);
}

TEST_F(SurfaceTest, CopiesClipToBothSurfaces) {
  const int32_t dst = Cleared(8, 8, 0xFF000000), src = Cleared(4, 4, 0xFF0000FF);
  Call("surface_copy", {double(dst), 6, -2, double(src)});
  EXPECT_EQ(Call("surface_getpixel", {double(dst), 6, 0}).real, 255);
  EXPECT_EQ(Call("surface_getpixel", {double(dst), 7, 1}).real, 255);
  EXPECT_EQ(Call("surface_getpixel", {double(dst), 7, 2}).real, 0);
  EXPECT_EQ(Call("surface_getpixel", {double(dst), 5, 0}).real, 0);
  EXPECT_EQ(Surface_StackDepth(), 0);
  // Onto itself: a part moves within the surface.
  Call("surface_copy_part", {double(dst), 0, 0, double(dst), 6, 0, 2, 2});
  EXPECT_EQ(Call("surface_getpixel", {double(dst), 1, 1}).real, 255);
  Call("surface_copy", {double(dst), 0, 0, 999.0});
  EXPECT_TRUE(Reported("Trying to use non-existing surface."));
}

TEST_F(SurfaceTest, BufferSurfaceCopiesCheckTheBufferSize) {
  const int32_t id = Cleared(2, 2, 0xFF0000FF);
  struct Case {
    int size, offset, modulo;
    bool copied;
  } cases[] = {{16, 0, 0, true}, {15, 0, 0, false}, {20, 0, 4, true}, {19, 0, 4, false}, {20, 4, 0, true}};
  for (const Case& c : cases) {
    const int32_t b = Buffer_Create(c.size, BUFFER_FIXED, 1);
    Call("buffer_get_surface", {double(b), double(id), 0, double(c.offset), double(c.modulo)});
    const uint8_t* data = Buffer_Get(b)->Data();
    const int secondRow = c.offset + 8 + c.modulo;
    EXPECT_EQ(data[c.offset + 2], c.copied ? 0xFF : 0) << c.size << " " << c.modulo;  // red of pixel 0
    if (c.copied) {
      EXPECT_EQ(data[secondRow + 2], 0xFF) << c.size << " " << c.modulo;
    }
    Buffer_Delete(b);
  }
  // And back: a blue 2 x 2 block.
  const int32_t b = Buffer_Create(16, BUFFER_FIXED, 1);
  for (int i = 0; i < 16; i += 4) {
    Buffer_Get(b)->Data()[i] = 0xFF;
    Buffer_Get(b)->Data()[i + 3] = 0xFF;
  }
  Call("buffer_set_surface", {double(b), double(id), 0, 0, 0});
  EXPECT_EQ(Call("surface_getpixel_ext", {double(id), 1, 1}).real, double(0xFFFF0000u));
  Call("buffer_get_surface", {double(b), 999.0, 0, 0, 0});
  EXPECT_TRUE(Reported("surface does not exist 999"));
  Buffer_Delete(b);
}

TEST_F(SurfaceTest, SavesKeepSurfaceAlphaAndMakeTheScreenOpaque) {
  ScratchSaveArea area;
  ASSERT_TRUE(area.ok());
  const int32_t id = Cleared(8, 4, 0x800000FF);  // half-transparent red
  Call("surface_save", {double(id), "s.png"});
  Start_Frame();
  GR_D3D_Clear(0x40FF0000, 1.0f, 0, 1);  // the back buffer: blue, alpha 0x40
  Call("screen_save_part", {"p.png", -10, 0, 50, 30});
  End_Frame(false);
  struct Want {
    const char* file;
    int width, height;
    uint32_t pixel;
  } wants[] = {{"s.png", 8, 4, 0x80FF0000u}, {"p.png", 40, 30, 0xFF0000FFu}};
  for (const Want& w : wants) {
    const std::string bytes = ScratchSaveArea::Read(area.Save(w.file));
    DecodedImage image;
    ASSERT_TRUE(GR_DecodePng(bytes.data(), bytes.size(), false, &image)) << w.file;
    EXPECT_EQ(image.width, w.width) << w.file;
    EXPECT_EQ(image.height, w.height) << w.file;
    ASSERT_FALSE(image.pixels.empty());
    EXPECT_EQ(image.pixels[0], w.pixel) << w.file;
  }
}

TEST_F(SurfaceTest, TextureBuiltins) {
  const int32_t id = Surface_Create(16, 8, -1);
  const double texture = static_cast<double>(Surface_GetTexture(id));
  EXPECT_EQ(Call("texture_exists", {texture}).real, 1);
  EXPECT_EQ(Call("texture_exists", {-1}).real, 0);
  EXPECT_EQ(Call("texture_get_width", {texture}).real, 1);
  EXPECT_EQ(Call("texture_get_texel_width", {texture}).real, 1.0 / 16);
  EXPECT_EQ(Call("texture_get_texel_height", {-1}).real, 1);
  EXPECT_EQ(Call("texture_get_uvs", {-1}).array, (std::vector<double>{0, 0, 1, 1, 0, 0, 1, 1}));
  Call("texture_global_scale", {3});
  EXPECT_TRUE(Reported("texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)"));
  Capture().errors.clear();
  Call("texture_global_scale", {4});
  EXPECT_TRUE(Capture().errors.empty());
  EXPECT_EQ(GR_State().textureGlobalScale, 4);
}

struct FakeVertexBuffer {
  VertexBufferView view;
  std::vector<uint8_t> bytes;
};
FakeVertexBuffer g_vb;

TEST_F(SurfaceTest, VertexBufferCopiesGoThroughTheLookup) {
  vertex_format_begin();
  vertex_format_add_position();  // 8 bytes
  vertex_format_add_colour();    // 4 bytes
  const uint32_t format = static_cast<uint32_t>(vertex_format_end());
  g_vb.bytes.resize(4 * 12);
  for (size_t i = 0; i < g_vb.bytes.size(); ++i) g_vb.bytes[i] = static_cast<uint8_t>(i);
  g_vb.view = {false, 4, format, g_vb.bytes.data()};
  Call("buffer_create_from_vertex_buffer", {0, 0, 1});
  EXPECT_TRUE(Reported("buffer_create_from_vertex_buffer: Specified vertex buffer doesn't exist."));
  BufferSurface_SetVertexBufferLookup([](int32_t index, VertexBufferView* out) {
    if (index != 3) return false;
    *out = g_vb.view;
    return true;
  });

  const int32_t whole = static_cast<int32_t>(Call("buffer_create_from_vertex_buffer", {3, int(BUFFER_FIXED), 1}).real);
  ASSERT_GE(whole, 0);
  EXPECT_EQ(Buffer_Get(whole)->GetSize(), 48);
  EXPECT_EQ(Buffer_Get(whole)->Data()[47], 47);
  const int32_t part =
      static_cast<int32_t>(Call("buffer_create_from_vertex_buffer_ext", {3, int(BUFFER_FIXED), 1, 2, 9}).real);
  ASSERT_GE(part, 0);
  EXPECT_EQ(Buffer_Get(part)->GetSize(), 24);  // the count is cut to the vertices left
  EXPECT_EQ(Buffer_Get(part)->Data()[0], 24);
  EXPECT_EQ(Call("buffer_create_from_vertex_buffer_ext", {3, int(BUFFER_FIXED), 1, 4, 1}).real, -1);
  EXPECT_TRUE(Reported("buffer_create_from_vertex_buffer_ext: Specified start vertex out of range."));
  Call("buffer_copy_from_vertex_buffer", {3, 1, 1, double(part), 12});
  EXPECT_EQ(Buffer_Get(part)->Data()[12], 12);
  g_vb.view.frozen = true;
  EXPECT_EQ(Call("buffer_create_from_vertex_buffer", {3, int(BUFFER_FIXED), 1}).real, -1);
  EXPECT_TRUE(Reported("buffer_create_from_vertex_buffer: Can't create buffer from frozen vertex buffer."));
  BufferSurface_SetVertexBufferLookup(nullptr);
  Buffer_Delete(whole);
  Buffer_Delete(part);
  vertex_format_delete(format);
}

TEST_F(SurfaceTest, SurfaceDrawsEmitTheWholeTexture) {
  const int32_t id = Surface_Create(16, 8, -1);
  Dev().ClearLog();
  Surface_DrawStretched(id, 0, 0, 32, 32, 0xFFFFFF, 1);
  Surface_DrawStretched(id, 0, 0, 0, 32, 0xFFFFFF, 1);  // nothing for a zero width
  GraphicsFlush();
  ASSERT_EQ(Dev().lastVertexCount, 6);
  struct TV {
    float x, y, z;
    uint32_t c;
    float u, v;
  };
  const TV* v = reinterpret_cast<const TV*>(Dev().lastVertices.data());
  EXPECT_FLOAT_EQ(v[2].x, 32);
  EXPECT_FLOAT_EQ(v[2].y, 32);
  EXPECT_FLOAT_EQ(v[2].u, 1);
  EXPECT_FLOAT_EQ(v[2].v, 1);
  EXPECT_FALSE(Surface_DrawPart(404, 0, 0, 1, 1, 0, 0, 1, 1, 0xFFFFFF, 1));
  EXPECT_TRUE(Reported("Trying to use non-existing surface."));
}

}  // namespace
}  // namespace kv::test
