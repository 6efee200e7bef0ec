// Surfaces on headless OpenGL: drawn into, read back and drawn onto the
// screen; both must come out upright. Their depth buffers as the device
// holds them.
#include <epoxy/gl.h>

#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_primitive.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/graphics/surface.h"
#include "tests/engine/graphics/pixel_frame.h"
#include "tests/engine/graphics/surf_fixture.h"

namespace kv::test {
namespace {

using SurfacePixelsTest = ScreenFrameTest<ScriptGraphicsGlTest>;

TEST_F(SurfacePixelsTest, ASurfaceDrawnIntoAndOntoTheScreenStaysUpright) {
  const uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu, black = 0xFF000000u;
  Draw_Clear(0xFF000000u);  // 0xAABBGGRR: opaque black
  const int32_t id = Surface_Create(8, 8, -1);
  ASSERT_GE(id, 0);
  ASSERT_TRUE(Surface_SetTarget(id));
  Draw_Clear(0xFFFF0000u);     // opaque blue
  Draw_SetColour(0x0000FF);    // script red
  Draw_Rectangle(0, 0, 7, 3, false);  // the top half
  ASSERT_TRUE(Surface_ResetTarget());

  const std::vector<uint32_t> own = Surface_ReadPixels(id, 0, 0, 8, 8);
  ASSERT_EQ(own.size(), 64u);
  EXPECT_EQ(own[0], red);
  EXPECT_EQ(own[3 * 8 + 7], red);
  EXPECT_EQ(own[4 * 8], blue);
  EXPECT_EQ(own[63], blue);

  Surface_Draw(id, 10, 20);
  const std::vector<uint32_t> px = Screen();
  ASSERT_EQ(px.size(), 64u * 64u);
  EXPECT_EQ(px[20 * 64 + 10], red);
  EXPECT_EQ(px[23 * 64 + 17], red);
  EXPECT_EQ(px[24 * 64 + 10], blue);
  EXPECT_EQ(px[27 * 64 + 17], blue);
  EXPECT_EQ(px[19 * 64 + 10], black);
  EXPECT_EQ(px[28 * 64 + 10], black);
  EXPECT_EQ(px[20 * 64 + 18], black);
  EXPECT_EQ(Call("draw_getpixel", {12.0, 21.0}).real, 255);  // script red, through the view
}

// What the device's bound framebuffer has as its depth attachment while the
// surface is the target: GL_NONE or GL_RENDERBUFFER.
TEST_F(SurfacePixelsTest, TheDepthSwitchDecidesWhetherASurfaceHasADepthBuffer) {
  struct Case {
    double disable;
    GLint attachment;
  } cases[] = {{0, GL_RENDERBUFFER}, {1, GL_NONE}, {0, GL_RENDERBUFFER}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disable);
    Call("surface_depth_disable", {c.disable});
    EXPECT_EQ(Call("surface_get_depth_disable").real, c.disable);
    const int32_t id = Surface_Create(8, 8, -1);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(Surface_SetTarget(id));
    Draw_Clear(0xFFFF0000u);  // the target's framebuffer is bound for the clear
    GLint type = -1;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    EXPECT_EQ(type, c.attachment);
    GLint colour = -1;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &colour);
    EXPECT_EQ(colour, GL_TEXTURE);
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(Surface_ReadPixels(id, 0, 0, 1, 1).at(0), 0xFF0000FFu);  // drawn into all the same
    Surface_Free(id, false);
  }
}

}  // namespace
}  // namespace kv::test
