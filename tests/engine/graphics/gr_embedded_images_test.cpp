#include "engine/graphics/gr_embedded_images.h"

#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_texture.h"
#include "tests/engine/graphics/gr_fixture.h"

namespace kv::test {
namespace {

class EmbeddedImagesTest : public GraphicsTest {};

TEST_F(EmbeddedImagesTest, TableHoldsEighteenImagesOfTheirFormatsAndSizes) {
  const uint8_t* table = GR_EmbeddedImages_Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table[0], 18);
  struct Expect {
    int index, width, height, fileFormat;
  } cases[] = {{0, 64, 64, 4}, {7, 64, 64, 4}, {14, 64, 64, 4}, {15, 256, 128, 4}, {16, 1024, 1024, 3}, {17, 1920, 1080, 3}};
  for (const Expect& e : cases) {
    size_t size = 0;
    const uint8_t* data = GR_EmbeddedImage(e.index, &size);
    ASSERT_NE(data, nullptr);
    DecodedImage image;
    ASSERT_TRUE(GR_DecodeImage(data, size, &image)) << e.index;
    EXPECT_EQ(image.width, e.width);
    EXPECT_EQ(image.height, e.height);
    EXPECT_EQ(image.fileFormat, e.fileFormat);
    if (e.fileFormat == 4) {
      EXPECT_EQ(size, 128u + static_cast<size_t>(e.width) * e.height);  // DXT5: 1 byte a pixel
    }
  }
  EXPECT_EQ(GR_EmbeddedImage(18, nullptr), nullptr);
}

TEST_F(EmbeddedImagesTest, TexturesFromTheTableAndPointerOwnership) {
  DeviceTexture* splash = GR_Texture_CreateEmbedded(17);
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(GR_Texture_CreateEmbedded(18), nullptr);
  size_t size0 = 0, size17 = 0;
  const uint8_t* first = GR_EmbeddedImage(0, &size0);
  const uint8_t* last = GR_EmbeddedImage(17, &size17);
  EXPECT_TRUE(GR_EmbeddedImages_Contains(first));
  EXPECT_TRUE(GR_EmbeddedImages_Contains(last + size17 - 1));
  EXPECT_FALSE(GR_EmbeddedImages_Contains(last + size17));
  EXPECT_FALSE(GR_EmbeddedImages_Contains(first - 300));
  size_t total = 0;
  for (int i = 0; i < 18; ++i) {
    size_t s = 0;
    GR_EmbeddedImage(i, &s);
    total += s;
  }
  EXPECT_EQ(GR_EmbeddedImages_TotalSize(), total);
}

TEST_F(EmbeddedImagesTest, FontSheetHasTheGlyphsTheOverlayTableNames) {
  size_t size = 0;
  const uint8_t* data = GR_EmbeddedImage(15, &size);
  DecodedImage sheet;
  ASSERT_TRUE(GR_DecodeImage(data, size, &sheet));
  auto inked = [&](int code) {
    OverlayGlyph g = GR_OverlayGlyph(code);
    int n = 0;
    for (int y = g.y; y < g.y + g.height; ++y)
      for (int x = g.x; x < g.x + g.width && x < 256; ++x) n += (sheet.pixels[static_cast<size_t>(y) * 256 + x] >> 24) > 128;
    return n;
  };
  EXPECT_EQ(GR_OverlayGlyph('@').height, 13);
  EXPECT_GT(inked('@'), 20);
  EXPECT_GT(inked('~'), 0);
  EXPECT_EQ(inked(' '), 0);
  EXPECT_GT(inked('W'), inked('.'));
  EXPECT_GT(inked(136), 20);  // the boxes of 127..136
  // No glyph's art reaches into another glyph's rectangle: every inked
  // pixel lies in exactly one of them, and the rectangles do not overlap.
  std::vector<int> owner(256 * 128, 0);
  for (int code = 33; code <= 136; ++code) {
    const OverlayGlyph g = GR_OverlayGlyph(code);
    for (int y = g.y; y < g.y + g.height; ++y) {
      for (int x = g.x; x < g.x + g.width; ++x) {
        ASSERT_EQ(owner[static_cast<size_t>(y) * 256 + x]++, 0) << code;
      }
    }
  }
  for (size_t i = 0; i < owner.size(); ++i) {
    if ((sheet.pixels[i] >> 24) <= 128) continue;
    ASSERT_EQ(owner[i], 1) << "pixel " << i % 256 << ", " << i / 256;
  }
}

TEST(ImageDecode, DxtBlocksRoundTripApproximately) {
  std::vector<uint32_t> px(8 * 4);
  for (int i = 0; i < 32; ++i) px[i] = (i < 16 ? 0xFF000000u : 0x40000000u) | (i % 2 ? 0xFF0000u : 0x0000FFu);
  std::vector<uint8_t> dds = GR_EncodeDdsDxt5(px.data(), 8, 4);
  DecodedImage image;
  ASSERT_TRUE(GR_DecodeImage(dds.data(), dds.size(), &image));
  for (int i = 0; i < 32; ++i) {
    for (int s = 0; s < 32; s += 8) EXPECT_NEAR(static_cast<int>((image.pixels[i] >> s) & 255), static_cast<int>((px[i] >> s) & 255), 8) << i;
  }
  dds.resize(100);
  EXPECT_FALSE(GR_DecodeImage(dds.data(), dds.size(), &image));
}

}  // namespace
}  // namespace kv::test
