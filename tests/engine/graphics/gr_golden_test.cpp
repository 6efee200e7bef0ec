// Real frames on headless OpenGL: drawn through the batch into a render
// target, read back, written as PNG beside the test and compared with the
// expected pixels (tolerance 2 per channel).
#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/gfx/gl_context.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_transform.h"
#include "tests/engine/graphics/gr_fixture.h"
#include "tests/engine/graphics/pixel_frame.h"

namespace kv::test {
namespace {

struct TexVertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

class GoldenTest : public GraphicsTest {
 protected:
  // Targets are drawn with the half-pixel shift folded into the projection
  // as the drawing code does it; the device must remove it again.
  void SetUp() override {
    if (!StartOnOpenGl(128, 128)) GTEST_SKIP() << "no OpenGL device";
  }

  static void Sprite(DeviceTexture* t, float x0, float y0, float x1, float y1) {
    auto* v = static_cast<TexVertex*>(GR_AllocVerts(4, t, 24, 6));
    const TexVertex c[4] = {{x0, y0, 0, 0xFFFFFFFF, 0, 0},
                            {x1, y0, 0, 0xFFFFFFFF, 1, 0},
                            {x0, y1, 0, 0xFFFFFFFF, 0, 1},
                            {x1, y1, 0, 0xFFFFFFFF, 1, 1}};
    v[0] = c[0], v[1] = c[1], v[2] = c[2], v[3] = c[1], v[4] = c[3], v[5] = c[2];
  }
};

TEST_F(GoldenTest, ClearReadsBackAsOpaqueRed) {
  Start_Frame();
  GR_D3D_Clear(0xFF0000FF, 1.0f, 0, 7);
  int w = 4, h = 4;
  std::vector<uint32_t> px = GR_D3D_GrabScreenRect(128, 128, 10, 10, &w, &h);
  ASSERT_EQ(px.size(), 16u);
  EXPECT_EQ(px[0], 0xFFFF0000u);
  EXPECT_EQ(px[15], 0xFFFF0000u);
  End_Frame(true);
}

TEST_F(GoldenTest, BlendedSpriteAndFogSilhouetteInARenderTarget) {
  const uint32_t texels[4] = {0xFFFF0000u, 0x8000FF00u, 0xFFFFFFFFu, 0x00000000u};
  int index = GR_Texture_Create(2, 2, texels, sizeof texels);
  DeviceTexture* tex = GR_Texture_GetDeviceTexture(index);
  ASSERT_NE(tex, nullptr);
  TargetFrame frame;
  frame.clear = 0xFFFF0000;  // engine colour: opaque blue
  frame.png = "golden_sprite_fog.png";
  const std::vector<uint32_t> px = DrawInTarget(frame, [&] {
    GR_SetTextureInterpolation(false);
    GR_SetBlendMode(0);
    Sprite(tex, 0, 0, 32, 32);
    GR_SetFog(true, 0xFFFFFF, 0, 0);
    Sprite(tex, 32, 32, 64, 64);
    GR_SetFog(false, 0, 0, 0);
  });

  const uint32_t blue = 0xFF0000FF, red = 0xFFFF0000, white = 0xFFFFFFFF;
  // Half-green over blue: colour and alpha blend with the same factors.
  const uint32_t greenOverBlue = 0xBF008080, whiteOverBlue = 0xBF8080FF;
  const PixelProbe probes[] = {
      {8, 8, red},         {24, 8, greenOverBlue}, {8, 24, white},         {24, 24, blue},
      {0, 0, red},         {31, 8, greenOverBlue}, {32, 8, blue},          {8, 31, white},
      {40, 40, white},     {56, 40, whiteOverBlue}, {40, 56, white},        {56, 56, blue},
      {63, 63, blue},      {40, 8, blue},          {8, 40, blue},          {32, 32, white},
  };
  ExpectPixels(px, 64, probes);
}

TEST_F(GoldenTest, AlphaTestAndColourWriteMaskAreHonoured) {
  const uint32_t texels[2] = {0xFFFF0000u, 0x40FF0000u};
  DeviceTexture* tex = GR_Texture_GetDeviceTexture(GR_Texture_Create(2, 1, texels, sizeof texels));
  TargetFrame frame;
  frame.width = 32;
  frame.height = 16;
  const std::vector<uint32_t> px = DrawInTarget(frame, [&] {
    GR_SetTextureInterpolation(false);
    GR_SetAlphaTest(true);
    GR_SetAlphaRef(128);
    Sprite(tex, 0, 0, 32, 8);  // the right texel fails the test
    GR_SetAlphaTest(false);
    GR_SetColourWrite(false, true, true, true);
    Sprite(tex, 0, 8, 32, 16);  // red is masked out
    GR_SetColourWrite(true, true, true, true);
  });
  const PixelProbe probes[] = {{4, 4, 0xFFFF0000}, {20, 4, 0xFF000000}, {4, 12, 0xFF000000}};
  ExpectPixels(px, 32, probes);
}

TEST(GoldenWindow, FramesPresentToAnSdlWindow) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  gfx::GlDriver_Prepare();  // as the runner's window does before loading the driver
  SDL_Window* window = SDL_CreateWindow("kv", 0, 0, 160, 120, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << SDL_GetError();
  }
  GraphicsTest::StartBackEnd(false, 200, 100, window);
  if (GR_Device()) {
    int w, h;
    GR_GetDisplaySize(&w, &h);
    EXPECT_EQ(w, 160);  // the requested size is cut to the client area
    EXPECT_EQ(h, 100);
    ASSERT_TRUE(Start_Frame());
    EXPECT_EQ(GR_State().clientWidth, 160);
    GR_D3D_Clear(0xFF00FF00, 1.0f, 0, 7);
    int gw = 1, gh = 1;
    std::vector<uint32_t> px = GR_D3D_GrabScreenRect(160, 100, 0, 0, &gw, &gh);
    ASSERT_EQ(px.size(), 1u);
    EXPECT_EQ(px[0], 0xFF00FF00u);
    EXPECT_TRUE(End_Frame(true));
    EXPECT_TRUE(GR_State().windowShown);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
  }
  GraphicsTest::StopBackEnd();
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace kv::test
