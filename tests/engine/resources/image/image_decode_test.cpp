// The decoders on small files made in memory, and on every truncation of
// them (hostile input must fail cleanly, never crash or overrun).
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/graphics/gr_device.h"
#include "engine/resources/image/image_decoders.h"
#include "tests/engine/resources/image/image_samples.h"

namespace kv::test {
namespace {

// 4 x 4 RGB with distinct 2 x 2 blocks.
PngRecipe Rgb4x4() {
  PngRecipe s;
  s.width = s.height = 4;
  s.colourType = PNG_COLOR_TYPE_RGB;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const uint8_t v = static_cast<uint8_t>(x * 40 + y * 8);
      s.rows.insert(s.rows.end(), {v, static_cast<uint8_t>(v + 1), static_cast<uint8_t>(255 - v)});
    }
  return s;
}

PngRecipe Palette(bool withAlpha) {
  PngRecipe s;
  s.width = 2;
  s.height = 1;
  s.colourType = PNG_COLOR_TYPE_PALETTE;
  s.palette = {255, 0, 0, 0, 0, 255};
  if (withAlpha) s.paletteAlpha = {0x40, 0xFF};
  s.rows = {0, 1};
  return s;
}

struct PngCase {
  const char* name;
  PngRecipe recipe;
  std::vector<uint32_t> want;
};

std::vector<PngCase> PngCases() {
  std::vector<PngCase> cases;
  cases.push_back({"palette with tRNS keeps alpha", Palette(true), {0x40FF0000u, 0xFF0000FFu}});
  cases.push_back({"palette without tRNS is opaque", Palette(false), {0xFFFF0000u, 0xFF0000FFu}});
  PngRecipe rgbTrns;
  rgbTrns.width = 2;
  rgbTrns.colourType = PNG_COLOR_TYPE_RGB;
  rgbTrns.rows = {1, 2, 3, 9, 9, 9};
  rgbTrns.transparentRgb[0] = rgbTrns.transparentRgb[1] = rgbTrns.transparentRgb[2] = 9;
  cases.push_back({"RGB with tRNS stays opaque", rgbTrns, {0xFF010203u, 0xFF090909u}});
  PngRecipe greyTrns;
  greyTrns.width = 2;
  greyTrns.colourType = PNG_COLOR_TYPE_GRAY;
  greyTrns.rows = {0x10, 0x80};
  greyTrns.transparentGrey = 0x80;
  cases.push_back({"grey with tRNS stays opaque", greyTrns, {0xFF101010u, 0xFF808080u}});
  PngRecipe grey2;
  grey2.width = 4;
  grey2.colourType = PNG_COLOR_TYPE_GRAY;
  grey2.bitDepth = 2;
  grey2.rows = {0x1B};  // 0, 1, 2, 3
  cases.push_back({"2-bit grey is widened", grey2, {0xFF000000u, 0xFF555555u, 0xFFAAAAAAu, 0xFFFFFFFFu}});
  PngRecipe rgba16;
  rgba16.width = 2;
  rgba16.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
  rgba16.bitDepth = 16;
  rgba16.rows = {0x12, 0x00, 0x34, 0x00, 0x56, 0x00, 0x78, 0x00, 0xFF, 0xFF, 0x00, 0x01, 0x80, 0x80, 0x00, 0x00};
  cases.push_back({"16-bit RGBA is reduced to 8 bits", rgba16, {0x78123456u, 0x00FF0080u}});
  PngRecipe greyAlpha16;
  greyAlpha16.width = 1;
  greyAlpha16.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
  greyAlpha16.bitDepth = 16;
  greyAlpha16.rows = {0x40, 0x00, 0x20, 0x00};
  cases.push_back({"16-bit grey with alpha", greyAlpha16, {0x20404040u}});
  PngRecipe interlaced = Rgb4x4();
  interlaced.interlaced = true;
  std::vector<uint32_t> rgbWant;
  for (size_t i = 0; i < interlaced.rows.size(); i += 3)
    rgbWant.push_back(0xFF000000u | (interlaced.rows[i] << 16) | (interlaced.rows[i + 1] << 8) | interlaced.rows[i + 2]);
  cases.push_back({"interlaced RGB", interlaced, rgbWant});
  return cases;
}

TEST(ImageDecodeTest, PngColourTypesGiveFourBytesPerPixel) {
  for (const PngCase& c : PngCases()) {
    const std::vector<uint8_t> file = MakePng(c.recipe);
    ASSERT_FALSE(file.empty()) << c.name;
    DecodedImage image;
    ASSERT_TRUE(Image_DecodeFile(file.data(), file.size(), false, &image)) << c.name;
    EXPECT_EQ(image.width, c.recipe.width) << c.name;
    EXPECT_EQ(image.height, c.recipe.height) << c.name;
    EXPECT_EQ(image.pixels, c.want) << c.name;
  }
}

TEST(ImageDecodeTest, ScaleHalvesPngByTheGlobalScaleWithBoxAverages) {
  const PngRecipe recipe = Rgb4x4();
  const std::vector<uint8_t> file = MakePng(recipe);
  DecodedImage full;
  ASSERT_TRUE(Image_DecodeFile(file.data(), file.size(), false, &full));
  ASSERT_EQ(full.pixels.size(), 16u);
  for (uint32_t p : full.pixels) EXPECT_EQ(p >> 24, 255u);

  GR_State().textureGlobalScale = 2;
  DecodedImage half;
  ASSERT_TRUE(Image_DecodeFile(file.data(), file.size(), true, &half));
  GR_State().textureGlobalScale = 1;
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      uint32_t want = 0;
      for (int s = 0; s < 32; s += 8) {
        uint32_t sum = 0;
        for (int k = 0; k < 4; ++k) sum += (full.pixels[(2 * y + k / 2) * 4 + 2 * x + k % 2] >> s) & 255;
        want |= (sum >> 2) << s;
      }
      EXPECT_EQ(half.pixels[y * 2 + x], want) << x << "," << y;
    }
}

TEST(ImageDecodeTest, PngGetSizeDividesByTheScaleAndTheKeptImageIsReleased) {
  PngRecipe recipe;
  recipe.width = 130;
  recipe.height = 66;
  recipe.colourType = PNG_COLOR_TYPE_GRAY;
  recipe.rows.assign(130 * 66, 7);
  const std::vector<uint8_t> file = MakePng(recipe);
  GR_State().textureGlobalScale = 4;
  int w = 0, h = 0;
  EXPECT_TRUE(PNG_GetSize(file.data(), file.size(), &w, &h, 1));
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 16);
  const uint32_t* px = PNG_DecodeFromMemory(file.data(), file.size(), &w, &h, 1);
  GR_State().textureGlobalScale = 1;
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 32);  // 130 x 66 -> 65 x 33 -> 32 x 16
  EXPECT_EQ(h, 16);
  EXPECT_EQ(px[0], 0xFF070707u);
  PNG_ReleaseReader();
  const uint8_t junk[16] = {1, 2, 3};
  EXPECT_EQ(PNG_DecodeFromMemory(junk, sizeof junk, &w, &h, 0), nullptr);
  EXPECT_EQ(w, -1);
  EXPECT_EQ(h, -1);
  EXPECT_FALSE(PNG_GetSize(junk, sizeof junk, &w, &h, 0));
}

TEST(ImageDecodeTest, GreyJpegIsOpaqueGrey) {
  const std::vector<uint8_t> file = MakeGreyJpeg(8, 8, 0x40);
  DecodedImage image;
  ASSERT_TRUE(Image_DecodeFile(file.data(), file.size(), false, &image));
  ASSERT_EQ(image.pixels.size(), 64u);
  for (uint32_t p : image.pixels) EXPECT_EQ(p, 0xFF404040u);
}

TEST(ImageDecodeTest, GifTransparentIndexAndOutOfTableIndices) {
  GifRecipe recipe;
  recipe.width = 4;
  recipe.height = 1;
  recipe.screenColours = {10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3};
  recipe.screenColours.resize(12);
  recipe.transparent = 3;
  recipe.indices = {0, 1, 2, 3};
  std::vector<uint8_t> file = MakeGif(recipe);
  DecodedImage image;
  ASSERT_TRUE(Image_DecodeFile(file.data(), file.size(), false, &image));
  EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF0A141Eu, 0xFF28323Cu, 0xFF46505Au, 0x00010203u}));

  // The frame's own table has four entries, the file's global table two:
  // indices past the global table become transparent black.
  GifRecipe past;
  past.width = 2;
  past.height = 2;
  past.screenColours = {255, 0, 0, 0, 255, 0};
  past.frameColours = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  past.interlaced = true;
  past.indices = {1, 3, 2, 0};
  file = MakeGif(past);
  ASSERT_TRUE(GIF_Decode(file.data(), file.size(), &image));
  EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF00FF00u, 0u, 0u, 0xFFFF0000u}));

  // A frame smaller than the screen: the rest stays transparent.
  GifRecipe small;
  small.width = 3;
  small.height = 2;
  small.screenColours = {9, 9, 9, 8, 8, 8};
  small.frameWidth = small.frameHeight = 1;
  small.indices = {1};
  file = MakeGif(small);
  ASSERT_TRUE(GIF_Decode(file.data(), file.size(), &image));
  EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF080808u, 0, 0, 0, 0, 0}));
}

TEST(ImageDecodeTest, TruncatedAndCorruptFilesFailCleanly) {
  PngRecipe big = Rgb4x4();
  std::vector<std::vector<uint8_t>> files = {MakePng(big), MakePng(Palette(true)), MakeGreyJpeg(16, 16, 0x80)};
  GifRecipe gif;
  gif.width = 2;
  gif.screenColours = {1, 2, 3, 4, 5, 6};
  gif.indices = {0, 1};
  files.push_back(MakeGif(gif));
  for (const std::vector<uint8_t>& file : files) {
    for (size_t n = 0; n < file.size(); ++n) {
      std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
      DecodedImage image;
      // A JPEG cut after its header decodes (the rest is filled); all that
      // matters is a clean result of the right size.
      if (Image_DecodeFile(cut.data(), cut.size(), true, &image)) {
        EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height);
      }
    }
    std::vector<uint8_t> flipped = file;
    for (size_t i = 8; i < flipped.size(); i += 7) flipped[i] ^= 0x5A;
    DecodedImage image;
    if (Image_DecodeFile(flipped.data(), flipped.size(), false, &image)) {
      EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height);
    }
  }
  const uint8_t notGif[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
  DecodedImage image;
  EXPECT_FALSE(Image_DecodeFile(notGif, sizeof notGif, false, &image));
  EXPECT_FALSE(Image_DecodeFile(nullptr, 0, false, &image));
}

TEST(ImageDecodeTest, TinyFilesClaimingHugeImagesAreRefusedBeforeAllocating) {
  // A valid header for 16384 x 16384 followed by almost nothing.
  PngRecipe recipe;
  recipe.width = 8;
  recipe.colourType = PNG_COLOR_TYPE_GRAY;
  recipe.rows.assign(8, 0);
  std::vector<uint8_t> file = MakePng(recipe);
  // IHDR data at bytes 16..28, its CRC at 29..32 (kept valid).
  file[16] = file[17] = file[20] = file[21] = 0;
  file[18] = file[22] = 0x40;
  file[19] = file[23] = 0;
  const uLong crc = crc32(crc32(0, nullptr, 0), file.data() + 12, 17);
  for (int i = 0; i < 4; ++i) file[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  int w = 0, h = 0;
  ASSERT_TRUE(PNG_GetSize(file.data(), file.size(), &w, &h, 0));  // the header itself is fine
  EXPECT_EQ(w, 16384);
  DecodedImage image;
  EXPECT_FALSE(Image_DecodeFile(file.data(), file.size(), false, &image));
}

TEST(ImageDecodeTest, InstalledDecodersLetTexturesReadJpegAndGif) {
  const std::vector<uint8_t> jpeg = MakeGreyJpeg(4, 4, 0x40);
  DecodedImage image;
  GR_SetExtraImageDecoder(nullptr);
  EXPECT_FALSE(GR_DecodeImage(jpeg.data(), jpeg.size(), &image));
  ImageDecoders_Install();
  EXPECT_TRUE(GR_DecodeImage(jpeg.data(), jpeg.size(), &image));
  int w = 0, h = 0;
  EXPECT_TRUE(GR_ReadImageSize(jpeg.data(), jpeg.size(), &w, &h));
  EXPECT_EQ(w, 4);
  GR_SetExtraImageDecoder(nullptr);
}

}  // namespace
}  // namespace kv::test
