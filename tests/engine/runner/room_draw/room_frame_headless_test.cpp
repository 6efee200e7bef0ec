// One frame of a builder-made room drawn by headless OpenGL through the
// runner's wiring, read back from the back buffer, written as PNG for
// inspection and compared with the expected pixels.
#include "engine/graphics/gr_image_decode.h"
#include "tests/engine/runner/room_draw/room_frame_fixture.h"

namespace kv::room_frame_test {
namespace {

TEST_F(RoomFrameTest, BackgroundTilesInstanceViewAndGuiTextAtTheirPixels) {
  std::string why;
  if (!Start(nullptr, &why)) {
    if (why == "no OpenGL device") GTEST_SKIP() << why;
    FAIL() << why;
  }
  const std::vector<uint32_t> px = DrawFrame(false);
  ASSERT_EQ(px.size(), static_cast<size_t>(kWindowWidth) * kWindowHeight);
  EXPECT_TRUE(GR_WritePngFile("room_frame_headless.png", px.data(), kWindowWidth, kWindowHeight, 1));
  ExpectFrame(px, 2);
}

}  // namespace
}  // namespace kv::room_frame_test
