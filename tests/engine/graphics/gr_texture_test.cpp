#include <cstring>
#include <vector>

#include "engine/graphics/gr_image_decode.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "tests/engine/graphics/gr_fixture.h"

namespace kv::test {
namespace {

class TextureTest : public GraphicsTest {};

std::vector<uint8_t> RawBlock(uint32_t w, uint32_t h, uint32_t format, const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> block = {'R', 'A', 'W', ' '};
  for (uint32_t v : {w, h, format})
    for (int i = 0; i < 4; ++i) block.push_back(static_cast<uint8_t>(v >> (8 * i)));
  block.insert(block.end(), pixels.begin(), pixels.end());
  return block;
}

TEST_F(TextureTest, PixelsAreRoundedToPowersOfTwoAndSitTopLeft) {
  std::vector<uint32_t> px(100 * 60);
  for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | static_cast<uint32_t>(i);
  int index = GR_Texture_Create(100, 60, px.data(), px.size() * 4);
  DeviceTexture* t = GR_Texture_GetDeviceTexture(index);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 128);
  EXPECT_EQ(t->height, 64);
  EXPECT_FLOAT_EQ(GR_Texture_GetUScale(index), 0.78125f);
  EXPECT_FLOAT_EQ(GR_Texture_GetVScale(index), 0.9375f);
  EXPECT_FLOAT_EQ(GR_Texture_GetUScale(index + 100), 1.0f);
  std::vector<uint32_t> back = GR_GetTexturePixels(t, 0, 0, 128, 64);
  ASSERT_EQ(back.size(), 128u * 64u);
  EXPECT_EQ(back[0], px[0]);
  EXPECT_EQ(back[59 * 128 + 99], px[59 * 100 + 99]);
  EXPECT_EQ(back[59 * 128 + 100], 0u);
  EXPECT_EQ(back[60 * 128], 0u);
}

TEST_F(TextureTest, SizesAboveTheDeviceLimitStopAtTheLimit) {
  StopBackEnd();
  NextRecordingCaps().maxTextureWidth = 256;
  StartBackEnd(true);
  EXPECT_EQ(GR_RoundTextureSize(300), 256);
  EXPECT_EQ(GR_RoundTextureSize(129), 256);
  EXPECT_EQ(GR_RoundTextureSize(1), 1);
}

TEST_F(TextureTest, RawBlocksSwapChannelsIntoACopy) {
  std::vector<uint8_t> block = RawBlock(1, 1, 0, {0x11, 0x22, 0x33, 0x44});
  const std::vector<uint8_t> original = block;
  TextureInfo info;
  DeviceTexture* t = GR_D3D_CreateTexture(block.data(), block.size(), &info, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(block, original);
  EXPECT_EQ(info.width, 1);
  EXPECT_EQ(info.depth, 32);
  std::vector<uint32_t> back = GR_GetTexturePixels(t, 0, 0, 1, 1);
  ASSERT_EQ(back.size(), 1u);
  uint8_t bytes[4];
  std::memcpy(bytes, back.data(), 4);
  EXPECT_EQ(bytes[0], 0x33);
  EXPECT_EQ(bytes[1], 0x22);
  EXPECT_EQ(bytes[2], 0x11);
  EXPECT_EQ(bytes[3], 0x44);

  std::vector<uint8_t> block16 = RawBlock(1, 1, 1, {0xCD, 0xAB});
  DeviceTexture* t16 = GR_D3D_CreateTexture(block16.data(), block16.size(), &info, 0);
  ASSERT_NE(t16, nullptr);
  EXPECT_EQ(t16->kind, 11);
  uint16_t v;
  std::memcpy(&v, t16->pixels, 2);
  EXPECT_EQ(v, 0xDCBA);

  std::vector<uint8_t> bad = RawBlock(1, 1, 2, {1, 2, 3, 4});
  EXPECT_EQ(GR_D3D_CreateTexture(bad.data(), bad.size(), &info, 0), nullptr);
  std::vector<uint8_t> truncated = RawBlock(4, 4, 0, {1, 2, 3, 4});
  EXPECT_EQ(GR_D3D_CreateTexture(truncated.data(), truncated.size(), &info, 0), nullptr);
}

TEST_F(TextureTest, FreedSlotsAreReused) {
  const uint32_t px = 0xFFFFFFFF;
  GR_Texture_ClearTable();  // the table starts empty (the white texture's slot goes too)
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GR_Texture_Create(1, 1, &px, 4), i);
  GR_Texture_Free(3);
  EXPECT_FALSE(GR_Texture_Exists(3));
  EXPECT_EQ(GR_Texture_GetDeviceTexture(3), nullptr);
  EXPECT_EQ(GR_Texture_Create(1, 1, &px, 4), 3);
  EXPECT_EQ(GR_Texture_Create(1, 1, &px, 4), 5);
  EXPECT_EQ(GR_Texture_Free(-1), nullptr);
  GR_State().whiteTextureIndex = -1;
}

TEST_F(TextureTest, RawSizedDataIsNeverReadAsAFile) {
  // Sixteen bytes that start like a PNG, given as 2 x 2 raw pixels.
  uint8_t data[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3, 4, 5, 6, 7, 8};
  int index = GR_Texture_Create(2, 2, data, sizeof data);
  ASSERT_NE(GR_Texture_GetDeviceTexture(index), nullptr);
  EXPECT_EQ(GR_Texture_GetDeviceTexture(index)->pixels[1], 'P');
}

TEST_F(TextureTest, OnDemandTexturesAreMadeAtFirstUseAndCanBeFlushed) {
  GR_State().createTexturesOnDemand = true;
  std::vector<uint32_t> px(100 * 60, 0xFF00FF00);
  TextureInfo info;
  DeviceTexture* t = GR_D3D_CreateTextureFromPixels(px.data(), 100, 60, &info);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 100);
  EXPECT_EQ(t->height, 60);
  ASSERT_NE(t->texture, nullptr);  // the upload made it
  GR_Texture_Flush(t);
  EXPECT_EQ(t->texture, nullptr);
  GR_D3D_SetTexture(0, t);
  ASSERT_NE(t->texture, nullptr);
  EXPECT_EQ(GR_GetTexturePixels(t, 99, 59, 1, 1)[0], 0xFF00FF00u);
  GR_State().createTexturesOnDemand = false;
  GR_Texture_Flush(t);  // outside on-demand mode: nothing
  EXPECT_NE(t->texture, nullptr);
  GR_D3D_FreeTexture(t);
}

TEST_F(TextureTest, TextureHeldByTheTargetStackIsNotFreed) {
  DeviceTexture* target = GR_D3D_CreateTextureEmpty(32, 32, 0, 2, 6);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->width, 32);
  ASSERT_TRUE(GR_D3D_SetRenderTarget(0, target));
  ASSERT_TRUE(GR_D3D_PushTargets());
  int live = Dev().LiveTextures();
  GR_D3D_FreeTexture(target);
  ASSERT_EQ(Capture().errors.size(), 1u);
  EXPECT_EQ(Capture().errors[0], "Cannot free this surface - call surface_reset_target before calling surface_free\n");
  EXPECT_EQ(Dev().LiveTextures(), live);
  ASSERT_TRUE(GR_D3D_PopTargets());
  GR_D3D_FreeTexture(target);
  EXPECT_EQ(Dev().LiveTextures(), live - 1);
  EXPECT_EQ(GR_BoundTarget(0), nullptr);
}

TEST_F(TextureTest, ImageFilesAreDecodedAndStretchedToPowersOfTwo) {
  std::vector<uint32_t> px(3 * 2, 0xFF0000FFu);
  px[0] = 0x80FF0000u;
  std::vector<uint8_t> png;
  ASSERT_TRUE(GR_EncodePng(px.data(), 3, 2, 1, &png));
  int index = GR_Texture_Create(3, 2, png.data(), png.size());
  DeviceTexture* t = GR_Texture_GetDeviceTexture(index);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 4);
  EXPECT_EQ(t->height, 2);
  EXPECT_FLOAT_EQ(GR_Texture_GetUScale(index), 1.0f);
  EXPECT_EQ(GR_GetTexturePixels(t, 3, 1, 1, 1)[0], 0xFF0000FFu);
  const uint8_t junk[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(GR_D3D_CreateTexture(junk, sizeof junk, nullptr, 6), nullptr);
}

}  // namespace
}  // namespace kv::test
