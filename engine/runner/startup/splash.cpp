#include "engine/runner/startup/splash.h"

#include <optional>

#include "engine/base/file_io.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_view_area.h"
#include "engine/runner/loop/main_loop.h"
#include "engine/runner/loop/timing.h"

namespace kv {

namespace {

constexpr int kSplashFrames = 5;
constexpr int64_t kSplashPauseMicroseconds = 500000;

void DrawSplashFrame(int texture, int windowWidth, int windowHeight) {
  const TextureSlot* slot = GR_Texture_GetSlot(texture);
  if (slot == nullptr || slot->width == 0 || slot->height == 0) return;
  GR_D3D_SetViewport(0, 0, windowWidth, windowHeight);
  GR_SetViewArea(0, 0, static_cast<float>(windowWidth), static_cast<float>(windowHeight), 0);
  const SplashRect r = Splash_Fit(slot->width, slot->height, static_cast<float>(windowWidth),
                                  static_cast<float>(windowHeight));
  Draw_SetVertexDepth(1.0f);
  GR_Texture_DrawPart(texture, 0, 0, slot->width, slot->height, r.x, r.y, r.width / slot->width,
                      r.height / slot->height, 0, 0xFFFFFF, 1.0f);
}

}  // namespace

SplashRect Splash_Fit(float imageWidth, float imageHeight, float windowWidth, float windowHeight) {
  SplashRect r{0, 0, windowWidth, windowHeight};
  if (imageWidth <= 0 || imageHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return r;
  const float imageAspect = imageWidth / imageHeight;
  const float windowAspect = windowWidth / windowHeight;
  if (windowAspect > imageAspect) {  // wider: margins left and right
    const float margin = (1.0f - imageAspect / windowAspect) / 2.0f * windowWidth;
    r.x = margin;
    r.width = windowWidth - 2.0f * margin;
  } else if (windowAspect < imageAspect) {  // narrower: margins above and below
    const float margin = (1.0f - windowAspect / imageAspect) / 2.0f * windowHeight;
    r.y = margin;
    r.height = windowHeight - 2.0f * margin;
  }
  return r;
}

bool ShowSplash(const std::string& folder, bool headless) {
  if (headless || GR_Device() == nullptr) return false;
  const std::optional<FileBytes> png = LoadSave_ReadFile(folder + "splash.png");
  if (!png) return false;
  const int texture = GR_Texture_CreateFromImage(png->data(), png->size(), 0);
  if (texture < 0) return false;
  const bool filtering = GR_GetTextureInterpolation();
  GR_SetTextureInterpolation(true);
  int width = 0, height = 0;
  GR_GetDisplaySize(&width, &height);
  for (int frame = 0; frame < kSplashFrames; ++frame) {
    if (frame > 0) Timing_Sleep(kSplashPauseMicroseconds);
    Start_Frame();
    GR_D3D_Clear(0xFF000000u, 1.0f, 0, 1);
    DrawSplashFrame(texture, width, height);
    End_Frame(true);
    ProcessMessages();
  }
  GR_SetTextureInterpolation(filtering);
  GR_Texture_Free(texture);
  return true;
}

}  // namespace kv
