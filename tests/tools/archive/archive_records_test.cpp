// Byte layout of single records: sprite records and masks, the object's
// sprite field, texture-page entries against their TXTR pages, shaders.
#include <gtest/gtest.h>

#include "tests/tools/archive/archive_fixture.h"
#include "tools/archive/archive_writer.h"
#include "tools/archive/png_codec.h"

namespace kv::archive::test {
namespace {

TEST(ArchiveRecords, SpriteRecordsHoldFramesMasksAndNoPadding) {
  ArchiveDesc d;
  SpriteDesc s;
  s.name = "spr_4";
  s.width = s.height = 16;
  s.frames.assign(4, Solid(0xFFFFFFFF));
  d.sprites.push_back(s);
  // 20 pixels wide: mask rows of 3 bytes; only pixels 0 and 19 of row 0 solid.
  SpriteDesc w;
  w.name = "spr_20";
  ImageDesc px;
  px.kind = ImageDesc::Kind::Pixels;
  px.width = 20;
  px.height = 2;
  px.rgba.assign(20 * 2 * 4, 0);
  px.rgba[3] = 255;
  px.rgba[19 * 4 + 3] = 255;
  w.frames = {px, px};
  w.precise = true;  // one mask per frame
  d.sprites.push_back(w);
  const std::vector<uint8_t> data = WriteArchive(d);
  const ArchiveInfo info = InspectArchive(data);
  ASSERT_TRUE(info.ok()) << FormatProblem(*info.problem);
  ASSERT_EQ(info.sprites.size(), 2u);

  // 60 bytes of fields, 16 for 4 frame offsets, 4 for the mask count, 32 for one mask.
  const InfoSprite& s4 = info.sprites[0];
  EXPECT_EQ(s4.frame_count, 4);
  EXPECT_EQ(s4.mask_count, 1u);
  EXPECT_EQ(s4.record_size, 112u);
  EXPECT_EQ(info.sprites[1].offset - s4.offset, 112u) << "no padding after a 112-byte record";
  for (size_t i = 0; i < 32; ++i) EXPECT_EQ(data[s4.mask_offset + i], 0xFF);

  const InfoSprite& s20 = info.sprites[1];
  EXPECT_EQ(s20.width, 20u);
  EXPECT_EQ(s20.mask_count, 2u);
  EXPECT_EQ(s20.record_size, 60u + 8u + 4u + 2u * 6u);
  const uint8_t row0[3] = {data[s20.mask_offset], data[s20.mask_offset + 1], data[s20.mask_offset + 2]};
  EXPECT_EQ(row0[0], 0x80);  // pixel 0: bit 7 of byte 0
  EXPECT_EQ(row0[1], 0x00);
  EXPECT_EQ(row0[2], 0x10);  // pixel 19: bit 4 of byte 2
  EXPECT_EQ(data[s20.mask_offset + 3], 0x00);  // row 1 empty
  EXPECT_EQ(ReadU32(data, s20.offset + 12), 0u);   // bbox left
  EXPECT_EQ(ReadU32(data, s20.offset + 16), 19u);  // bbox right
  EXPECT_EQ(ReadU32(data, s20.offset + 20), 1u);   // bbox bottom
  EXPECT_EQ(ReadU32(data, s20.offset + 24), 0u);   // bbox top
  EXPECT_EQ(ReadU32(data, s20.offset + 44), 1u);   // precise: collision kind 1
}

TEST(ArchiveRecords, ObjectSpriteFieldIsWrittenAsGiven) {
  ArchiveDesc d;
  ObjectDesc o;
  o.name = "obj_marked";
  o.sprite = 0x80000005u;  // sprite 5 with the marker bit
  d.objects.push_back(o);
  o.name = "obj_plain";
  o.sprite = Ref();        // -1: no sprite
  d.objects.push_back(o);
  const std::vector<uint8_t> data = WriteArchive(d);
  const ArchiveInfo info = InspectArchive(data);
  ASSERT_TRUE(info.ok()) << FormatProblem(*info.problem);
  ASSERT_EQ(info.objects.size(), 2u);
  EXPECT_EQ(info.objects[0].sprite_raw, 0x80000005u);
  EXPECT_EQ(info.objects[1].sprite_raw, 0xFFFFFFFFu);
  EXPECT_EQ(info.objects[0].parent, -100);
  // 13 event types, each an empty list, after the physics block of format 16.
  const uint32_t rec = ListElement(data, info, "OBJT", 0);
  EXPECT_EQ(ReadU32(data, rec + 80), 13u);
}

TEST(ArchiveRecords, PageEntriesPointAtTheTexturesHoldingTheirImages) {
  ArchiveDesc d;
  d.pages.size = 32;  // four 16x16 images per page
  d.pages.padding = 0;
  const uint32_t colours[] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF, 0x808080FF, 0x10203040};
  for (size_t i = 0; i < std::size(colours); ++i) {
    SpriteDesc s;
    s.name = "spr_" + std::to_string(i);
    s.width = s.height = 16;
    s.frames = {Solid(colours[i])};
    d.sprites.push_back(s);
  }
  BackgroundDesc big;  // larger than a page: a page of its own
  big.name = "bg_big";
  big.width = 40;
  big.height = 20;
  big.image = Solid(0x00FFFFFF);
  d.backgrounds.push_back(big);
  const std::vector<uint8_t> data = WriteArchive(d);
  const ArchiveInfo info = InspectArchive(data);
  ASSERT_TRUE(info.ok()) << FormatProblem(*info.problem);
  ASSERT_EQ(info.textures.size(), 3u);
  ASSERT_EQ(info.page_entries.size(), 7u);

  std::vector<RgbaImage> pages;
  for (const InfoTexture& t : info.textures) {
    RgbaImage img;
    std::string err;
    ASSERT_TRUE(DecodePng(&data[t.png_offset], t.png_size, &img, &err)) << err;
    EXPECT_EQ(img.width, t.width);
    pages.push_back(std::move(img));
  }
  auto entry_at = [&](uint32_t offset) -> const InfoPageEntry& {
    for (const InfoPageEntry& e : info.page_entries) {
      if (e.offset == offset) return e;
    }
    ADD_FAILURE() << "no entry at " << offset;
    return info.page_entries[0];
  };
  auto pixel = [&](const InfoPageEntry& e, uint32_t x, uint32_t y) {
    const uint8_t* p = pages.at(size_t(e.page)).At(e.src_x + x, e.src_y + y);
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
  };
  for (size_t i = 0; i < std::size(colours); ++i) {
    SCOPED_TRACE(i);
    const InfoPageEntry& e = entry_at(info.sprites[i].frames.at(0));
    EXPECT_EQ(e.page, i < 4 ? 0 : 1);
    EXPECT_EQ(e.src_w, 16);
    EXPECT_EQ(e.bound_w, 16);
    EXPECT_EQ(pixel(e, 0, 0), colours[i]);
    EXPECT_EQ(pixel(e, 15, 15), colours[i]);
  }
  // The background's entry: +16 of its record, on the third page, 40x20.
  const InfoPageEntry& bg = entry_at(ReadU32(data, ListElement(data, info, "BGND", 0) + 16));
  EXPECT_EQ(bg.page, 2);
  EXPECT_EQ(bg.bound_w, 40);
  EXPECT_EQ(bg.bound_h, 20);
  EXPECT_EQ(pixel(bg, 39, 19), 0x00FFFFFFu);
}

TEST(ArchiveRecords, ShaderRecordsListTheirSourcesAndAttributes) {
  ArchiveDesc d;
  ShaderDesc s;
  s.name = "sh_full";
  for (auto& src : s.sources) src = "text";
  s.sources[6] = std::nullopt;
  s.attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
  d.shaders.push_back(s);
  ShaderDesc plain;
  plain.name = "sh_plain";
  plain.extended = false;
  plain.type = 3;
  plain.sources[4] = "vs";
  d.shaders.push_back(plain);
  const std::vector<uint8_t> data = WriteArchive(d);
  const ArchiveInfo info = InspectArchive(data);
  ASSERT_TRUE(info.ok()) << FormatProblem(*info.problem);
  ASSERT_EQ(info.shaders.size(), 2u);
  const InfoShader& a = info.shaders[0];
  EXPECT_TRUE(a.extended);
  EXPECT_EQ(a.version, 2u);
  EXPECT_EQ(a.type, 1u);
  EXPECT_EQ(a.sources, (std::array<bool, 8>{true, true, true, true, true, true, false, true}));
  EXPECT_EQ(a.attributes, s.attributes);
  // An extended version-2 record with three attributes is 108 bytes.
  EXPECT_EQ(ListElement(data, info, "SHDR", 1) - ListElement(data, info, "SHDR", 0), 108u);
  const InfoShader& b = info.shaders[1];
  EXPECT_FALSE(b.extended);
  EXPECT_EQ(b.type, 3u);
  EXPECT_EQ(b.sources, (std::array<bool, 8>{false, false, false, false, true, false, false, false}));
  EXPECT_TRUE(b.attributes.empty());
}

}  // namespace
}  // namespace kv::archive::test
