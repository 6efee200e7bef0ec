// Frames drawn on headless OpenGL and read back, for the pixel and golden
// tests of the graphics and resource layers. Pixels read back are
// 0xAARRGGBB, rows from the top.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_frame.h"

namespace kv::test {

// The 2D projection of a width x height target: (0, 0) is the top-left
// pixel. With `halfPixelShift` the shift is folded in as the drawing code
// does it (the device takes it out again); without, the plain projection.
void SetPixelProjection(int width, int height, bool halfPixelShift = true);

// A frame drawn into a render target of its own.
struct TargetFrame {
  int width = 64;
  int height = 64;
  uint32_t clear = 0xFF000000;   // as GR_D3D_Clear takes it (0xAABBGGRR)
  bool halfPixelShift = true;    // see SetPixelProjection
  const char* png = nullptr;     // written to the working directory for a look
};

// Makes a render target of the frame's size and, inside Start_Frame and
// End_Frame, pushes it, sets its viewport and projection, clears it and runs
// `draw`; the target's pixels after the batch is flushed. A target that
// cannot be made, or pixels that cannot be read, fail the test and read as
// zeros.
std::vector<uint32_t> DrawInTarget(const TargetFrame& frame, const std::function<void()>& draw);

// The screen's top-left width x height pixels after the batch is flushed
// (zeros, and a failure, when they cannot be read).
std::vector<uint32_t> ScreenPixels(int width, int height);

// A pixel a frame should have.
struct PixelProbe {
  int x, y;
  uint32_t want;  // 0xAARRGGBB
};
// Each probe's pixel of `px` (rows `width` long) within `tolerance` in each
// channel; alpha is compared only with `withAlpha`.
void ExpectPixels(const std::vector<uint32_t>& px, int width, std::span<const PixelProbe> probes, int tolerance = 2,
                  bool withAlpha = true);
inline void ExpectPixel(const std::vector<uint32_t>& px, int width, int x, int y, uint32_t want) {
  const PixelProbe probe{x, y, want};
  ExpectPixels(px, width, {&probe, 1});
}

// Starts a frame on the screen with the viewport and 2D view of its
// top-left size x size pixels, cleared to opaque black.
void BeginScreenFrame(int size);

// A test whose every case draws on the screen of headless OpenGL: `Base`'s
// SetUp starts the back end on a kScreenFrameSize square screen (skipping
// without OpenGL); each case runs inside a frame BeginScreenFrame started.
constexpr int kScreenFrameSize = 64;
template <class Base>
class ScreenFrameTest : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    if (GR_Device()) BeginScreenFrame(kScreenFrameSize);
  }
  void TearDown() override {
    if (GR_Device()) End_Frame(false);
    Base::TearDown();
  }
  static std::vector<uint32_t> Screen() { return ScreenPixels(kScreenFrameSize, kScreenFrameSize); }
};

}  // namespace kv::test
