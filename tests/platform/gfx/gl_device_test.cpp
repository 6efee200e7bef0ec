// The OpenGL device on its own, headless (EGL surfaceless) and on an SDL
// offscreen window: conventions (top row first, winding, 0..1 depth),
// states and transfers, checked by reading pixels back.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "platform/gfx/gl_context.h"
#include "platform/gfx/gfx_device.h"

namespace kv::gfx {
namespace {

struct V {
  float x, y, z;
  uint32_t colour;
};
struct TV {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

class GlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(true); }

  void Start(bool persistentMapping) {
    GlDeviceOptions options;
    options.present.backBufferWidth = 32;
    options.present.backBufferHeight = 32;
    options.persistentMapping = persistentMapping;
    std::string error;
    device = CreateGlDevice(options, &error);
    if (!device) GTEST_SKIP() << error;
    // Plain pass-through states: no blending, no culling, no lighting.
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetRenderState(RenderState::CullMode, 1);
    device->SetRenderState(RenderState::ZEnable, 0);
  }

  // A quad in clip space (identity transforms), as a triangle strip.
  void Quad(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
    V v[4] = {{x0, y0, z, colour}, {x1, y0, z, colour}, {x0, y1, z, colour}, {x1, y1, z, colour}};
    device->SetFVF(kFvfXyz | kFvfDiffuse);
    device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, v, sizeof(V));
  }

  uint32_t Pixel(int x, int y, Texture* from = nullptr) {
    uint32_t p = 0;
    EXPECT_TRUE(device->ReadPixels(from ? from : device->BackBuffer(), x, y, 1, 1, &p, 4));
    return p;
  }

  std::unique_ptr<Device> device;
};

TEST_F(GlDeviceTest, TargetsAreTopRowFirst) {
  device->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
  Quad(-1, 1, 1, 0, 0.5f, 0xFFFF0000);  // the upper half of clip space
  EXPECT_EQ(Pixel(5, 0), 0xFFFF0000u);
  EXPECT_EQ(Pixel(5, 31), 0xFF000000u);

  TextureDesc desc{16, 8, 1, TextureFormat::A8R8G8B8, true};
  Texture* target = device->CreateTexture(desc);
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(device->SetRenderTarget(0, target));
  ASSERT_TRUE(device->SetDepthStencil(target));
  EXPECT_EQ(device->GetViewport().width, 16);  // a new target resets the viewport
  device->Clear(kClearTarget, 0xFF0000FF, 1.0f, 0);
  Quad(-1, 1, 1, 0, 0.5f, 0xFF00FF00);
  EXPECT_EQ(Pixel(3, 0, target), 0xFF00FF00u);
  EXPECT_EQ(Pixel(3, 7, target), 0xFF0000FFu);
  device->SetRenderTarget(0, nullptr);
  EXPECT_EQ(device->GetRenderTarget(0), device->BackBuffer());
  device->ReleaseTexture(target);
}

TEST_F(GlDeviceTest, CullingFollowsScreenWinding) {
  // Top-left, top-right, bottom-left: clockwise on screen.
  V tri[3] = {{-1, 1, 0, 0xFFFFFFFF}, {1, 1, 0, 0xFFFFFFFF}, {-1, -1, 0, 0xFFFFFFFF}};
  device->SetFVF(kFvfXyz | kFvfDiffuse);
  for (uint32_t cull : {1u, 2u, 3u}) {
    device->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    device->SetRenderState(RenderState::CullMode, cull);
    device->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, tri, sizeof(V));
    EXPECT_EQ(Pixel(2, 2), cull == 2 ? 0xFF000000u : 0xFFFFFFFFu) << "cull " << cull;
  }
}

TEST_F(GlDeviceTest, DepthRunsFromZeroToOne) {
  device->SetRenderState(RenderState::ZEnable, 1);
  device->SetRenderState(RenderState::ZWriteEnable, 1);
  device->SetRenderState(RenderState::ZFunc, 2);  // less
  device->Clear(kClearTarget | kClearZBuffer, 0xFF000000, 1.0f, 0);
  Quad(-1, 1, 1, -1, 0.5f, 0xFFFF0000);
  Quad(-1, 1, 1, -1, 0.75f, 0xFF00FF00);
  EXPECT_EQ(Pixel(4, 4), 0xFFFF0000u);
  Quad(-1, 1, 1, -1, 0.0f, 0xFF0000FF);  // the near plane is inside
  EXPECT_EQ(Pixel(4, 4), 0xFF0000FFu);
  device->SetRenderState(RenderState::ZEnable, 0);
  Quad(-1, 1, 1, -1, -0.5f, 0xFFFFFFFF);  // in front of the near plane: clipped
  EXPECT_EQ(Pixel(4, 4), 0xFF0000FFu);
}

TEST_F(GlDeviceTest, StencilMasksLaterDrawing) {
  device->Clear(kClearTarget | kClearStencil, 0xFF000000, 1.0f, 0);
  device->SetRenderState(RenderState::StencilEnable, 1);
  device->SetRenderState(RenderState::StencilFunc, 8);
  device->SetRenderState(RenderState::StencilPass, 3);  // replace
  device->SetRenderState(RenderState::StencilRef, 1);
  device->SetRenderState(RenderState::ColorWriteEnable, 0);
  Quad(-1, 1, 0, -1, 0.5f, 0xFFFFFFFF);  // left half into the stencil only
  device->SetRenderState(RenderState::ColorWriteEnable, 0xF);
  device->SetRenderState(RenderState::StencilFunc, 3);  // equal
  device->SetRenderState(RenderState::StencilPass, 1);
  Quad(-1, 1, 1, -1, 0.5f, 0xFF00FF00);
  EXPECT_EQ(Pixel(4, 4), 0xFF00FF00u);
  EXPECT_EQ(Pixel(28, 4), 0xFF000000u);
}

// Dynamic vertex buffers, mapped for good and on the upload path.
class GlStreamTest : public GlDeviceTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override { Start(GetParam()); }

  // A quad over columns x0 .. x1 of clip space, corners top-left, top-right,
  // bottom-right, bottom-left.
  static void Corners(V* out, float x0, float x1, uint32_t colour) {
    out[0] = {x0, 1, 0, colour};
    out[1] = {x1, 1, 0, colour};
    out[2] = {x1, -1, 0, colour};
    out[3] = {x0, -1, 0, colour};
  }
};
INSTANTIATE_TEST_SUITE_P(Mapping, GlStreamTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Persistent" : "Uploaded"; });

TEST_P(GlStreamTest, StreamBuffersUploadWhatIsDrawn) {
  VertexBuffer* vb = device->CreateVertexBuffer(4096, true);
  ASSERT_NE(vb, nullptr);
  device->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
  auto* v = static_cast<V*>(device->LockVertexBuffer(vb, 0, 4096, kLockDiscard));
  ASSERT_NE(v, nullptr);
  V first[4] = {{-1, 1, 0, 0xFFFF0000}, {0, 1, 0, 0xFFFF0000}, {-1, -1, 0, 0xFFFF0000}, {0, -1, 0, 0xFFFF0000}};
  std::copy(first, first + 4, v);
  device->UnlockVertexBuffer(vb);
  device->SetFVF(kFvfXyz | kFvfDiffuse);
  device->SetStreamSource(vb, 0, sizeof(V));
  device->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2);
  // A second batch behind the first, at an offset that is not a whole vertex.
  auto* w = static_cast<V*>(device->LockVertexBuffer(vb, 72, 4096 - 72, kLockNoOverwrite));
  V second[4] = {{0, 1, 0, 0xFF00FF00}, {1, 1, 0, 0xFF00FF00}, {0, -1, 0, 0xFF00FF00}, {1, -1, 0, 0xFF00FF00}};
  std::copy(second, second + 4, w);
  device->UnlockVertexBuffer(vb);
  device->SetStreamSource(vb, 72, sizeof(V));
  device->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2);
  EXPECT_EQ(Pixel(4, 4), 0xFFFF0000u);
  EXPECT_EQ(Pixel(28, 4), 0xFF00FF00u);
  device->ReleaseVertexBuffer(vb);
}

TEST_P(GlStreamTest, EveryDiscardLeavesEarlierDrawsTheirVertices) {
  // Batch after batch, each written at offset 0 after a discard and drawn
  // before the next, with no read until the frame's end: 320 a frame, more
  // than a buffer keeps storages for. Two frames, so storages come round.
  VertexBuffer* vb = device->CreateVertexBuffer(4 * sizeof(V), true);
  ASSERT_NE(vb, nullptr);
  device->SetFVF(kFvfXyz | kFvfDiffuse);
  auto colour = [](uint32_t frame, uint32_t round, uint32_t column) {
    return 0xFF000000u | (frame << 16) | (round << 8) | (column * 16 + 15);
  };
  for (uint32_t frame = 0; frame < 2; ++frame) {
    device->BeginScene();
    device->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    for (uint32_t round = 0; round < 40; ++round)
      for (uint32_t column = 0; column < 8; ++column) {
        auto* v = static_cast<V*>(device->LockVertexBuffer(vb, 0, 0, kLockDiscard));
        ASSERT_NE(v, nullptr);
        Corners(v, -1 + column * 0.25f, -1 + (column + 1) * 0.25f, colour(frame, round, column));
        device->UnlockVertexBuffer(vb);
        device->SetStreamSource(vb, 0, sizeof(V));
        if (column % 2) device->DrawIndexedQuads(0, 1);
        else device->DrawPrimitive(PrimitiveType::TriangleFan, 0, 2);
      }
    device->EndScene();
    for (uint32_t column = 0; column < 8; ++column)
      EXPECT_EQ(Pixel(column * 4 + 2, 16), colour(frame, 39, column)) << "frame " << frame << " column " << column;
  }
  device->ReleaseVertexBuffer(vb);
}

TEST_F(GlDeviceTest, DiscardsMoveOffStorageUnfinishedDrawsReadAndComeBackToIt) {
  // Mapped for good, a lock hands out the storage itself: its address tells
  // which storage a discard chose.
  VertexBuffer* vb = device->CreateVertexBuffer(4 * sizeof(V), true);
  ASSERT_NE(vb, nullptr);
  device->SetFVF(kFvfXyz | kFvfDiffuse);
  auto lockDrawn = [&](bool draw) {
    void* p = device->LockVertexBuffer(vb, 0, 0, kLockDiscard);
    std::memset(p, 0, 4 * sizeof(V));
    device->UnlockVertexBuffer(vb);
    if (draw) {
      device->SetStreamSource(vb, 0, sizeof(V));
      device->DrawIndexedQuads(0, 1);
    }
    return p;
  };
  std::set<void*> seen;
  void* first = lockDrawn(true);
  void* second = lockDrawn(true);
  void* third = lockDrawn(false);
  EXPECT_NE(second, first);  // the first is read by a draw of the open frame
  EXPECT_NE(third, second);
  EXPECT_EQ(lockDrawn(true), third);  // nothing had drawn from the third yet
  seen.insert({first, second, third});
  // Frame after frame of eight discards: once a frame has finished, its
  // storages come round again, so their number stays put.
  for (int frame = 0; frame < 50; ++frame) {
    device->BeginScene();
    for (int i = 0; i < 8; ++i) seen.insert(lockDrawn(true));
    device->EndScene();
    Pixel(0, 0);  // waits for the frame's drawing
  }
  EXPECT_LE(seen.size(), 20u);
  device->ReleaseVertexBuffer(vb);
}

TEST_P(GlStreamTest, IndexedQuadsDrawTheTrianglesOfTheirCorners) {
  // Two quads in the buffer; drawing from vertex 4 draws only the second.
  // Corner colours differ, so the triangles' split shows in the pixels.
  VertexBuffer* vb = device->CreateVertexBuffer(8 * sizeof(V), true);
  ASSERT_NE(vb, nullptr);
  auto* v = static_cast<V*>(device->LockVertexBuffer(vb, 0, 0, kLockDiscard));
  Corners(v, -1, 1, 0xFFFFFFFF);
  Corners(v + 4, -1, 1, 0);
  const uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
  for (int k = 0; k < 4; ++k) v[4 + k].colour = colours[k];
  V triangles[6];
  for (int i = 0; i < 6; ++i) triangles[i] = v[4 + (i < 3 ? i : (i - 1) % 4)];  // 0, 1, 2, 2, 3, 0
  device->UnlockVertexBuffer(vb);
  device->SetFVF(kFvfXyz | kFvfDiffuse);
  device->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
  device->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, triangles, sizeof(V));
  std::vector<uint32_t> listed(32 * 32), indexed(32 * 32);
  ASSERT_TRUE(device->ReadPixels(device->BackBuffer(), 0, 0, 32, 32, listed.data(), 32 * 4));
  device->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
  device->SetStreamSource(vb, 0, sizeof(V));
  device->DrawIndexedQuads(4, 1);
  ASSERT_TRUE(device->ReadPixels(device->BackBuffer(), 0, 0, 32, 32, indexed.data(), 32 * 4));
  EXPECT_EQ(indexed, listed);
  EXPECT_NE(indexed[0], 0xFFFFFFFFu);  // the first quad was not drawn
  device->ReleaseVertexBuffer(vb);
}

TEST_F(GlDeviceTest, SixteenBitTexturesSampleAndTextureStageSelects) {
  Texture* t = device->CreateTexture({1, 1, 1, TextureFormat::A4R4G4B4, false});
  ASSERT_NE(t, nullptr);
  const uint16_t px = 0xF00F;  // opaque blue
  ASSERT_TRUE(device->UpdateTexture(t, 0, 0, 0, 1, 1, &px, 2));
  device->SetTexture(0, t);
  TV v[4] = {{-1, 1, 0, 0xFFFF0000, 0, 0}, {1, 1, 0, 0xFFFF0000, 1, 0}, {-1, -1, 0, 0xFFFF0000, 0, 1}, {1, -1, 0, 0xFFFF0000, 1, 1}};
  device->SetFVF(kFvfXyz | kFvfDiffuse | kFvfTex1);
  device->SetTextureStageModulate(true);  // blue x red = black
  device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, v, sizeof(TV));
  EXPECT_EQ(Pixel(4, 4), 0xFF000000u);
  device->SetTextureStageModulate(false);  // the texture alone
  device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, v, sizeof(TV));
  EXPECT_EQ(Pixel(4, 4), 0xFF0000FFu);
  device->SetTexture(0, nullptr);
  device->ReleaseTexture(t);
}

TEST_F(GlDeviceTest, StretchRectCopiesBetweenTextures) {
  Texture* a = device->CreateTexture({4, 4, 1, TextureFormat::A8R8G8B8, false});
  Texture* b = device->CreateTexture({4, 4, 1, TextureFormat::A8R8G8B8, true});
  std::vector<uint32_t> px(16);
  for (int i = 0; i < 16; ++i) px[i] = 0xFF000000u | static_cast<uint32_t>(i);
  ASSERT_TRUE(device->UpdateTexture(a, 0, 0, 0, 4, 4, px.data(), 16));
  ASSERT_TRUE(device->StretchRect(a, {1, 1, 3, 3}, b, {0, 0, 2, 2}, false));
  EXPECT_EQ(Pixel(0, 0, b), px[5]);
  EXPECT_EQ(Pixel(1, 1, b), px[10]);
  EXPECT_EQ(Pixel(0, 0, a), px[0]);
  EXPECT_EQ(device->CreateTexture({0, 4, 1, TextureFormat::A8R8G8B8, false}), nullptr);
  device->ReleaseTexture(a);
  device->ReleaseTexture(b);
}

// A multisampled back buffer smooths a slanted edge: read back (resolved),
// the pixels along it lie between the two colours; without samples every
// pixel is one or the other. Drawing into another target and back keeps the
// earlier drawing.
TEST_F(GlDeviceTest, AMultisampledBackBufferSmoothsEdgesAndResolvesForReading) {
  if (device->Caps().maxMultiSample < 4) GTEST_SKIP() << "no 4-sample back buffers here";
  auto mixed = [this] {
    int between = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const uint32_t red = (Pixel(x, y) >> 16) & 0xFF;
        between += red != 0 && red != 0xFF;
      }
    }
    return between;
  };
  auto triangle = [this] {
    device->Clear(kClearTarget | kClearZBuffer, 0xFF000000, 1.0f, 0);
    V v[3] = {{-1, -1, 0.5f, 0xFFFF0000}, {1, -0.7f, 0.5f, 0xFFFF0000}, {-1, 1, 0.5f, 0xFFFF0000}};
    device->SetFVF(kFvfXyz | kFvfDiffuse);
    device->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, v, sizeof(V));
  };
  PresentParams params;
  params.backBufferWidth = params.backBufferHeight = 32;
  triangle();
  EXPECT_EQ(mixed(), 0) << "no samples: hard edges";

  params.multiSample = 4;
  ASSERT_TRUE(device->Reset(params));
  triangle();
  EXPECT_GT(mixed(), 10) << "four samples: smoothed edges";

  TextureDesc desc{8, 8, 1, TextureFormat::A8R8G8B8, true};
  Texture* target = device->CreateTexture(desc);
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(device->SetRenderTarget(0, target));
  device->Clear(kClearTarget, 0xFF00FF00, 1.0f, 0);
  device->SetRenderTarget(0, nullptr);
  EXPECT_EQ(Pixel(1, 16), 0xFFFF0000u) << "the back buffer's drawing stays";
  device->ReleaseTexture(target);

  params.multiSample = device->Caps().maxMultiSample + 1;
  EXPECT_FALSE(device->Reset(params)) << "more samples than the device has";
  params.multiSample = 0;
  EXPECT_TRUE(device->Reset(params));
}

TEST_F(GlDeviceTest, LightingScalesVertexColoursByLightAndAmbient) {
  struct NV {
    float x, y, z, nx, ny, nz;
    uint32_t colour;
    float u, v;
  };
  NV v[4] = {{-1, 1, 0.5f, 0, 0, -1, 0xFFFFFFFF, 0, 0},
             {1, 1, 0.5f, 0, 0, -1, 0xFFFFFFFF, 1, 0},
             {-1, -1, 0.5f, 0, 0, -1, 0xFFFFFFFF, 0, 1},
             {1, -1, 0.5f, 0, 0, -1, 0xFFFFFFFF, 1, 1}};
  Light light;
  light.type = 3;
  light.diffuse[0] = 1.0f, light.diffuse[1] = 0.5f, light.diffuse[2] = 0.25f;
  light.direction[0] = 0, light.direction[1] = 0, light.direction[2] = 1;  // into the screen
  device->SetLight(0, light);
  device->LightEnable(0, true);
  device->SetRenderState(RenderState::Lighting, 1);
  device->SetRenderState(RenderState::Ambient, 0);
  device->SetFVF(kFvfXyz | kFvfNormal | kFvfDiffuse | kFvfTex1);
  device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, v, sizeof(NV));
  uint32_t lit = Pixel(4, 4);
  EXPECT_NEAR(static_cast<int>((lit >> 16) & 255), 255, 1);
  EXPECT_NEAR(static_cast<int>((lit >> 8) & 255), 128, 1);
  EXPECT_NEAR(static_cast<int>(lit & 255), 64, 1);
  device->LightEnable(0, false);
  device->SetRenderState(RenderState::Ambient, 0xFF404040);
  device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, v, sizeof(NV));
  EXPECT_EQ(Pixel(4, 4), 0xFF404040u);
}

TEST(GlDeviceWindow, RunsOnAnSdlOffscreenWindow) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  gfx::GlDriver_Prepare();  // as the runner's window does before loading the driver
  SDL_Window* window = SDL_CreateWindow("gfx", 0, 0, 64, 48, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << SDL_GetError();
  }
  {
    GlDeviceOptions options;
    options.window = window;
    options.present.backBufferWidth = 64;
    options.present.backBufferHeight = 48;
    std::string error;
    std::unique_ptr<Device> device = CreateGlDevice(options, &error);
    ASSERT_NE(device, nullptr) << error;
    device->Clear(kClearTarget, 0xFF102030, 1.0f, 0);
    uint32_t p = 0;
    ASSERT_TRUE(device->ReadPixels(device->BackBuffer(), 63, 47, 1, 1, &p, 4));
    EXPECT_EQ(p, 0xFF102030u);
    EXPECT_TRUE(device->Present());
    PresentParams resized;
    resized.backBufferWidth = 80;
    resized.backBufferHeight = 60;
    ASSERT_TRUE(device->Reset(resized));
    EXPECT_EQ(device->GetTextureDesc(device->BackBuffer()).width, 80);
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace kv::gfx
