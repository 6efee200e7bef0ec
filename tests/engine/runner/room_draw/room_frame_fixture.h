// A builder-made room loaded through the real loader and code link and
// started by the runner's start-up wiring: a tiled checker background, a
// view that doubles the room, two tiles at depths either side of a sprite
// instance, and a Draw GUI event (a compiled function) writing text in
// block glyphs; in the layer era the same room is made of layers. One frame is drawn by DrawRoom; the expected pixels of that
// frame are listed once for the headless and the windowed tests.
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/object_base.h"
#include "tools/archive/archive_desc.h"

namespace kv::room_frame_test {

constexpr int kWindowWidth = 200, kWindowHeight = 150;

// 0xRRGGBB at a window pixel.
struct ExpectedPixel {
  int x, y;
  uint32_t rgb;
  const char* what;
};
const std::vector<ExpectedPixel>& ExpectedPixels();

class RoomFrameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the archive (major version 2 with `layerEra`), starts the
  // graphics on `window` (null: headless) and enters the room; false (with
  // a reason) when OpenGL is missing.
  bool Start(SDL_Window* window, std::string* why, bool layerEra = false);
  // The same with another archive (its window kWindowWidth x kWindowHeight;
  // obj_gui's Draw GUI event is the only compiled function linked).
  bool StartWith(const archive::ArchiveDesc& desc, SDL_Window* window, std::string* why);
  // Draws one frame through DrawRoom and reads the back buffer (0xAARRGGBB
  // rows, top first) before the frame ends; `present` shows it in the window.
  std::vector<uint32_t> DrawFrame(bool present);
  // Compares every expected pixel, each channel within `tolerance`.
  static void ExpectFrame(const std::vector<uint32_t>& px, int tolerance);
  static uint32_t At(const std::vector<uint32_t>& px, int x, int y) {
    return px.at(static_cast<size_t>(y) * kWindowWidth + x) & 0xFFFFFFu;
  }
};

}  // namespace kv::room_frame_test
