#include "tests/engine/graphics/pixel_frame.h"

#include <cstring>

#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_primitive.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_transform.h"
#include "engine/graphics/gr_view_area.h"

namespace kv::test {
namespace {

// `px` as width x height pixels: a wrong count fails the test and reads as zeros.
std::vector<uint32_t> Sized(std::vector<uint32_t> px, int width, int height, const char* what) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (px.size() != count) {
    ADD_FAILURE() << what << ": " << px.size() << " pixels read, " << count << " expected";
    px.assign(count, 0);
  }
  return px;
}

}  // namespace

void SetPixelProjection(int width, int height, bool halfPixelShift) {
  const float dx = halfPixelShift ? -1.0f / static_cast<float>(width) : 0.0f;
  const float dy = halfPixelShift ? 1.0f / static_cast<float>(height) : 0.0f;
  Matrix44 p;
  const float m[16] = {2.0f / static_cast<float>(width), 0, 0, 0, 0, -2.0f / static_cast<float>(height), 0, 0, 0, 0, 1, 0,
                       -1 + dx, 1 + dy, 0, 1};
  std::memcpy(p.m, m, sizeof m);
  GR_D3D_SetTransform(1, p);
  if (halfPixelShift) GR_D3D_SetProjectionShift(dx, dy);
  GR_D3D_SetTransform(0, Matrix44{});
  GR_D3D_SetTransform(2, Matrix44{});
}

std::vector<uint32_t> DrawInTarget(const TargetFrame& frame, const std::function<void()>& draw) {
  DeviceTexture* target =
      GR_Texture_GetDeviceTexture(GR_Texture_CreateRenderTarget(frame.width, frame.height, true, false, 0));
  if (target == nullptr) return Sized({}, frame.width, frame.height, "no render target");
  Start_Frame();
  EXPECT_TRUE(GR_D3D_PushTargets());
  EXPECT_TRUE(GR_D3D_SetRenderTarget(0, target));
  GR_D3D_SetViewport(0, 0, frame.width, frame.height);
  SetPixelProjection(frame.width, frame.height, frame.halfPixelShift);
  GR_D3D_Clear(frame.clear, 1.0f, 0, 7);
  draw();
  GraphicsFlush();
  EXPECT_TRUE(GR_D3D_PopTargets());
  std::vector<uint32_t> px = GR_GetTexturePixels(target, 0, 0, frame.width, frame.height);
  End_Frame(false);
  px = Sized(std::move(px), frame.width, frame.height, "the render target");
  if (frame.png != nullptr) {
    EXPECT_TRUE(GR_WritePngFile(frame.png, px.data(), frame.width, frame.height, 1));
  }
  return px;
}

std::vector<uint32_t> ScreenPixels(int width, int height) {
  GraphicsFlush();
  int w = width, h = height;
  return Sized(GR_D3D_GrabScreenRect(width, height, 0, 0, &w, &h), width, height, "the screen");
}

void ExpectPixels(const std::vector<uint32_t>& px, int width, std::span<const PixelProbe> probes, int tolerance,
                  bool withAlpha) {
  const int channels = withAlpha ? 32 : 24;
  for (const PixelProbe& p : probes) {
    const uint32_t got = px.at(static_cast<size_t>(p.y) * static_cast<size_t>(width) + static_cast<size_t>(p.x));
    for (int s = 0; s < channels; s += 8)
      EXPECT_NEAR(static_cast<int>((got >> s) & 255), static_cast<int>((p.want >> s) & 255), tolerance)
          << "pixel (" << p.x << ", " << p.y << ") = " << std::hex << got << " want " << p.want;
  }
}

void BeginScreenFrame(int size) {
  Start_Frame();
  GR_D3D_SetViewport(0, 0, size, size);
  GR_SetViewArea(0, 0, size, size, 0);
  Draw_Clear(0xFF000000u);
}

}  // namespace kv::test
