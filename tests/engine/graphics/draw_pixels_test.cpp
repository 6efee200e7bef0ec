// Shapes and quads drawn on headless OpenGL and read back; PNG files.
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/base/atomic_write.h"

#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_colour.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_png.h"
#include "engine/graphics/gr_primitive.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_view_area.h"
#include "tests/engine/graphics/draw_fixture.h"
#include "tests/engine/graphics/pixel_frame.h"
#include "tests/engine/services/scratch_save_area.h"

namespace kv::test {
namespace {

using DrawPixelsTest = ScreenFrameTest<DrawGlTest>;

TEST_F(DrawPixelsTest, FilledRectangleCoversItsCornersInclusive) {
  Call("draw_set_colour", {0xFFFFFF});
  Call("draw_rectangle", {0, 0, 9, 9, 0});
  const std::vector<uint32_t> px = Screen();
  for (int i = 0; i <= 9; ++i) {
    EXPECT_EQ(px[i], 0xFFFFFFFFu) << i;           // row 0
    EXPECT_EQ(px[i * 64 + 9], 0xFFFFFFFFu) << i;  // column 9
  }
  EXPECT_EQ(px[10], 0xFF000000u);
  EXPECT_EQ(px[10 * 64], 0xFF000000u);
}

TEST_F(DrawPixelsTest, OutlineRectangleAndTexturedEntry) {
  Call("draw_set_colour", {0x0000FF});
  Call("draw_rectangle", {20, 20, 30, 25, 1});
  const uint32_t texels[4] = {0xFF00FF00u, 0xFF0000FFu, 0xFFFF0000u, 0xFFFFFFFFu};
  const int texture = GR_Texture_Create(2, 2, texels, sizeof texels);
  TexturePageEntry e;
  e.sourceWidth = e.sourceHeight = e.targetWidth = e.targetHeight = 2;
  e.page = static_cast<int16_t>(texture);
  GR_Texture_DrawEntry(&e, 0, 0, 40, 40, 4, 4, 0, 0xFFFFFF, 1);  // 8 x 8, each texel 4 x 4
  const std::vector<uint32_t> px = Screen();
  EXPECT_EQ(px[20 * 64 + 20], 0xFFFF0000u);  // corners of the outline
  EXPECT_EQ(px[25 * 64 + 30], 0xFFFF0000u);
  EXPECT_EQ(px[22 * 64 + 25], 0xFF000000u);  // inside stays clear
  EXPECT_EQ(px[41 * 64 + 41], 0xFF00FF00u);
  EXPECT_EQ(px[41 * 64 + 45], 0xFF0000FFu);
  EXPECT_EQ(px[45 * 64 + 41], 0xFFFF0000u);
  EXPECT_EQ(px[47 * 64 + 47], 0xFFFFFFFFu);
  EXPECT_EQ(px[48 * 64 + 48], 0xFF000000u);
  EXPECT_EQ(Screen_GetPixel(41, 41), Colour_SwapRB(0xFF00FF00u));
}

TEST(DrawPngTest, WritePngFileCreatesFoldersInTheSaveArea) {
  ScratchSaveArea area;
  ASSERT_TRUE(area.ok());
  const uint8_t rgba[8] = {0x11, 0x22, 0x33, 0x44, 0xFF, 0x00, 0x80, 0xFF};
  ASSERT_TRUE(write_png_file("shots/a/b.png", rgba, 2, 1));
  const std::string bytes = ScratchSaveArea::Read(area.Save("shots/a/b.png"));
  DecodedImage image;
  ASSERT_TRUE(GR_DecodePng(bytes.data(), bytes.size(), false, &image));
  ASSERT_EQ(image.pixels.size(), 2u);
  EXPECT_EQ(image.pixels[0], 0x44112233u);
  EXPECT_EQ(image.pixels[1], 0xFFFF0080u);
  EXPECT_FALSE(write_png_file("/etc/kv_not_allowed.png", rgba, 2, 1));
  EXPECT_FALSE(write_png_file("empty.png", rgba, 0, 1));
}

TEST(DrawPngTest, APngFileIsReplacedWholeThroughATemporaryFile) {
  // The frame dumps wrote straight into the target: a crash left a cut PNG.
  ScratchSaveArea area;
  ASSERT_TRUE(area.ok());
  const std::string path = area.Save("frame.png");
  { std::ofstream(path) << "old frame"; }
  static std::string seen;
  seen.clear();
  AtomicWrite_SetBeforeRenameHook(+[](const char*, const char* finalPath) {
    seen = ScratchSaveArea::Read(finalPath);  // the old file is still whole here
  });
  const uint32_t pixels[2] = {0xFF0000FFu, 0xFF00FF00u};
  const bool written = GR_WritePngFile(path.c_str(), pixels, 2, 1, 1);
  AtomicWrite_SetBeforeRenameHook(nullptr);
  ASSERT_TRUE(written);
  EXPECT_EQ(seen, "old frame");
  const std::string bytes = ScratchSaveArea::Read(path);
  DecodedImage image;
  ASSERT_TRUE(GR_DecodePng(bytes.data(), bytes.size(), false, &image));
  EXPECT_EQ(image.pixels.size(), 2u);
}

}  // namespace
}  // namespace kv::test
