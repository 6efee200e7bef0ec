#include <gtest/gtest.h>

#include <cstring>

#include "engine/resources/image/bitmap.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/image/bitmap32.h"
#include "engine/resources/image/bitmap_texture.h"

namespace kv::test {
namespace {

std::unique_ptr<TBitmap> Rows(int format, int width, int height, const std::vector<uint8_t>& bytes) {
  auto b = TBitmap_New();
  b->SetFormat(format);
  b->SetWidth(width);
  b->SetHeight(height);
  uint8_t* data = b->Lock(0, nullptr, nullptr);
  std::memcpy(data, bytes.data(), bytes.size());
  return b;
}

TEST(BitmapTest, LockAllocatesAZeroFilledBlockOfTheRowLayout) {
  auto b = TBitmap_New();
  EXPECT_EQ(b->GetFormat(), 7);
  b->SetWidth(3);
  b->SetHeight(2);
  uint8_t* row1 = nullptr;
  int rowLength = 0;
  uint8_t* data = b->Lock(1, &row1, &rowLength);
  EXPECT_EQ(rowLength, 12);
  EXPECT_EQ(row1, data + 12);
  EXPECT_EQ(b->Block().size(), 52u + 24u);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(data[i], 0);
  // Growing the image after the lock re-allocates instead of overrunning.
  b->SetHeight(4);
  uint8_t* row3 = nullptr;
  b->Lock(3, &row3, nullptr);
  ASSERT_NE(row3, nullptr);
  EXPECT_GE(b->Block().size(), 52u + 48u);
  uint8_t* outside = data;
  b->Lock(4, &outside, nullptr);
  EXPECT_EQ(outside, nullptr);
}

TEST(BitmapTest, CopiesAndLoaderCopiesKeepThePixels) {
  const uint32_t px[2] = {0x80112233u, 0xFF445566u};
  BitmapLoader loader(px, 2, 1);
  EXPECT_FALSE(loader.IsMultiFrame());
  EXPECT_EQ(loader.CreateBitmap(1), nullptr);
  std::unique_ptr<TBitmap> a = loader.CreateBitmap(0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetWidth(), 2);
  TBitmap copy;
  copy.CopyFrom(*a);
  EXPECT_EQ(copy.GetFormat(), 7);
  uint32_t back[2];
  std::memcpy(back, copy.Lock(0, nullptr, nullptr), 8);
  EXPECT_EQ(back[0], px[0]);
  EXPECT_EQ(back[1], px[1]);
  // A block whose header claims more pixels than it holds is refused.
  std::vector<uint8_t> bad = Bitmap_MakeBlock32(px, 2, 1);
  bad[16] = 200;
  TBitmap t;
  EXPECT_FALSE(t.Attach(bad));
  EXPECT_FALSE(t.HasBlock());
}

TEST(Bitmap32Test, ConstructorsFromTBitmaps) {
  auto rgb = Rows(6, 1, 1, {10, 20, 30});
  EXPECT_EQ(CBitmap32::FromBitmapOpaque(rgb.get(), false, false).Pixel(0, 0), 0xFF1E140Au);
  auto rgba = Rows(7, 2, 1, {1, 2, 3, 0, 4, 5, 6, 0x80});
  CBitmap32 opaque = CBitmap32::FromBitmap(rgba.get(), false, false, false);
  CBitmap32 kept = CBitmap32::FromBitmap(rgba.get(), false, false, true);
  EXPECT_EQ(opaque.Pixel(0, 0), 0xFF030201u);
  EXPECT_EQ(kept.Pixel(0, 0), 0x00030201u);
  EXPECT_EQ(kept.Pixel(1, 0), 0x80060504u);
  auto grey = Rows(3, 2, 1, {1, 2});
  EXPECT_FALSE(CBitmap32::FromBitmapAny(grey.get(), false, false).IsValid());
  EXPECT_FALSE(CBitmap32::FromBitmapKeepAlpha(rgb.get(), false, false).IsValid());
  EXPECT_FALSE(CBitmap32(opaque, 1, 0, 2, 1).IsValid());
  EXPECT_FALSE(CBitmap32(opaque, -1, 0, 1, 1).IsValid());
  EXPECT_EQ(CBitmap32(kept, 1, 0, 1, 1).Pixel(0, 0), 0x80060504u);
}

TEST(Bitmap32Test, ColourKeyMakesEveryMatchTransparentAndExtendsEdges) {
  const uint32_t M = 0xFFFF00FFu, R = 0xFFFF0000u, G = 0xFF00FF00u;
  const uint32_t px[9] = {R, M, G,  //
                          M, M, M,  //
                          M, G, M};
  CBitmap32 b(px, 3, 3);
  b.RemoveBackground();
  EXPECT_EQ(b.Pixel(0, 0), R);
  EXPECT_EQ(b.Pixel(1, 0), 0x00FF0000u);  // left neighbour's colour, alpha 0
  EXPECT_EQ(b.Pixel(0, 1), 0x00FF0000u);  // the pixel above
  EXPECT_EQ(b.Pixel(1, 1), 0x0000FF00u);  // left and right are transparent; below is green
  EXPECT_EQ(b.Pixel(0, 2), 0x0000FF00u);
  CBitmap32::Rect r = b.GetOpaqueBounds();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 2);
  EXPECT_EQ(r.bottom, 2);
  CBitmap32 clear(8, 4, 0);
  for (int i = 0; i < 32; ++i) clear.Pixels()[i] = 0;
  r = clear.GetOpaqueBounds();
  EXPECT_EQ(r.left, 7);
  EXPECT_EQ(r.top, 3);
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(r.bottom, 0);
}

TEST(Bitmap32Test, SmoothingAlphaFromImageAndResize) {
  const uint32_t px[3] = {0x00000000u, 0xFF102030u, 0x40102030u};
  CBitmap32 b(px, 3, 1);
  b.SmoothEdges();
  EXPECT_EQ(b.Pixel(1, 0) >> 24, 0xDFu);
  EXPECT_EQ(b.Pixel(2, 0) >> 24, 0x40u);  // not next to a transparent pixel
  const uint32_t mask[2] = {0xFFFFFFFFu, 0xFF303030u};
  CBitmap32 m(mask, 2, 1);
  b.AlphaFromBitmap(&m);
  EXPECT_EQ(b.Pixel(0, 0) >> 24, 0u);
  EXPECT_EQ(b.Pixel(1, 0) >> 24, 0x30u);
  EXPECT_EQ(b.Pixel(2, 0) >> 24, 0x40u);  // outside the other image
  b.Resize(6, 2);
  EXPECT_EQ(b.GetWidth(), 6);
  EXPECT_EQ(b.Pixel(3, 1), b.Pixel(2, 0));
}

TEST(Bitmap32Test, CreateTBitmapWritesRgbaBytesAndGradientsMixEvenly) {
  const uint32_t px = 0x80112233u;
  std::unique_ptr<TBitmap> t = CBitmap32(&px, 1, 1).CreateTBitmap();
  ASSERT_NE(t, nullptr);
  const uint8_t* d = t->Lock(0, nullptr, nullptr);
  EXPECT_EQ(d[0], 0x11);
  EXPECT_EQ(d[1], 0x22);
  EXPECT_EQ(d[2], 0x33);
  EXPECT_EQ(d[3], 0x80);
  EXPECT_EQ(CBitmap32().CreateTBitmap(), nullptr);

  CBitmap32 v = CBitmap32::Gradient(1, 2, 0x0000FF, 0xFF0000, kGradientVertical);
  EXPECT_EQ(v.Pixel(0, 0), 0xFFFF0000u);  // colour1, red
  EXPECT_EQ(v.Pixel(0, 1), 0xFF800080u);  // 127.5 rounds to 128 on both
  CBitmap32 e = CBitmap32::Gradient(9, 9, 0x000000, 0xFFFFFF, kGradientEllipse);
  EXPECT_EQ(e.Pixel(0, 0), 0xFF000000u);
  EXPECT_GT(e.Pixel(4, 4) & 0xFF, e.Pixel(4, 1) & 0xFF);  // brighter towards the middle
  EXPECT_EQ(CBitmap32::Gradient(2, 2, 0xFFFFFF, 0, 9).Pixel(1, 1), 0xFF000000u);
}

TEST(Bitmap32Test, TexturesFromBitmapsNeedAValidBitmap) {
  EXPECT_EQ(GR_Texture_CreateFromBitmap(nullptr), -1);
  CBitmap32 invalid;
  EXPECT_EQ(GR_Texture_CreateFromBitmap(&invalid), -1);
  // Without a device the slot is still taken, with the bitmap's size.
  CBitmap32 b(3, 2, 0x0000FF);
  const int index = GR_Texture_CreateFromBitmap(&b);
  ASSERT_GE(index, 0);
  const TextureSlot* slot = GR_Texture_GetSlot(index);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->width, 3);
  EXPECT_EQ(slot->height, 2);
  GR_Texture_ClearTable();
}

}  // namespace
}  // namespace kv::test
