// Sprites, backgrounds, fonts, paths, scripts, time lines, sounds, shaders,
// texture pages and the registries' table rules.
#include "engine/audio/assets/archive_sounds.h"
#include "engine/graphics/archive_records.h"
#include "engine/resources/background_registry.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/path_registry.h"
#include "engine/world/script_registry.h"
#include "engine/world/timeline_registry.h"
#include "loader_fixture.h"

namespace kv::loader_test {
namespace {

TEST_F(LoaderTest, SpriteRecordOf16x16With4FramesAnd1MaskIs112Bytes) {
  ArchiveDesc d = FullDesc();
  d.sprites.push_back(d.sprites[0]);
  d.sprites.back().name = "spr_copy";
  BuiltArchive built = BuildArchive(d);
  const uint32_t sprt = FindChunk(built, "SPRT")->offset + 8;
  const uint32_t first = ReadU32(built.data, sprt + 4);
  ASSERT_TRUE(Load(built.data)) << error_;
  const CSprite* s = Sprite_Get(0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->frameCount, 4);
  ASSERT_EQ(s->frames.size(), 4u);
  for (const TexturePageEntry* f : s->frames) ASSERT_NE(f, nullptr);
  EXPECT_EQ(s->maskCount, 1u);
  EXPECT_EQ(s->MaskBytes(), 32u);
  // 60 bytes of fields, 16 of frame offsets, 4 of mask count, then the mask.
  EXPECT_EQ(s->masks, Loader_Archive().base() + first + 80);
  EXPECT_EQ(first + 112, ReadU32(built.data, sprt + 8)) << "the next record follows without padding";
  EXPECT_EQ(s->index, 0);
  EXPECT_STREQ(s->registryName, "spr_a");
  EXPECT_EQ(s->boundingRadius, 15);  // corner (8, 12): ceil(sqrt(64 + 144))
  EXPECT_EQ(Sprite_Find("spr_copy"), 2);
  EXPECT_EQ(Sprite_Find("nope"), -1);
}

TEST_F(LoaderTest, MaskRowsAndPixelBits) {
  CSprite s;
  s.width = 20;
  s.height = 2;
  s.maskCount = 1;
  EXPECT_EQ(s.MaskRowBytes(), 3u);
  s.ownMasks = {0x80, 0x00, 0x10, 0x00, 0x00, 0x00};
  s.masks = s.ownMasks.data();
  EXPECT_TRUE(s.MaskPixel(0, 0, 0));
  EXPECT_TRUE(s.MaskPixel(0, 19, 0));  // bit 4 of byte 2
  EXPECT_FALSE(s.MaskPixel(0, 18, 0));
  EXPECT_FALSE(s.MaskPixel(0, 20, 0));
  EXPECT_FALSE(s.MaskPixel(1, 0, 0));
}

TEST_F(LoaderTest, SkeletonTextScramblingRoundTrips) {
  std::string text = "skeleton";
  Skeleton_Scramble(reinterpret_cast<uint8_t*>(text.data()), text.size());
  EXPECT_NE(text, "skeleton");
  Skeleton_Descramble(reinterpret_cast<uint8_t*>(text.data()), text.size());
  EXPECT_EQ(text, "skeleton");
}

TEST_F(LoaderTest, BackgroundFontPathScriptAndTimeLineRecords) {
  ASSERT_TRUE(LoadDesc(FullDesc())) << error_;
  const CBackground* bg = Background_Get(0);
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->width, 32);
  EXPECT_EQ(bg->height, 16);
  EXPECT_EQ(Background_Find("bg_sky"), 0);

  const CFontKV* f = Font_Get(0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->first, 32u);
  EXPECT_EQ(f->last, 40u);
  EXPECT_EQ(f->charset, 1u);
  EXPECT_EQ(f->antialias, CFontKV().antialias);
  EXPECT_EQ(f->glyphs.size(), 9u);
  EXPECT_EQ(f->height, 8);
  EXPECT_GT(f->textureWidth, 0);

  const CPath* p = Path_Get(0);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->points.size(), 3u);
  EXPECT_FLOAT_EQ(p->points[2].speed, 50);
  EXPECT_DOUBLE_EQ(p->length, 70.0);
  EXPECT_FLOAT_EQ(p->PointAt(0.5).x, 30);
  EXPECT_FLOAT_EQ(p->PointAt(0.5).y, 5);

  EXPECT_EQ(Script_Count(), 2);
  EXPECT_EQ(Script_Find("scr_move"), 1);
  EXPECT_EQ(Script_GlobalInitCodes().size(), 1u);

  ASSERT_EQ(TimeLine_Count(), 1);
  ASSERT_EQ(TimeLine_Get(0)->moments.size(), 2u);
  EXPECT_EQ(TimeLine_Get(0)->moments[1].step, 30);
  EXPECT_GE(TimeLine_Get(0)->moments[1].event->codeIndex, 0);
}

TEST_F(LoaderTest, FontPackedFieldAndKerning) {
  ArchiveDesc d = FullDesc();
  FontDesc& font = d.fonts[0];
  font.antialias = 2;  // stored as level + 1 = 3 in the top byte
  font.image_width = font.image_height = 32;
  font.glyphs = {{'A', 0, 0, 8, 10, 9, 0, {{'V', -1}, {'W', -1}, {'Y', -2}}}, {'B', 8, 0, 8, 12, 9, 1, {}}};
  BuiltArchive built = BuildArchive(d);
  ASSERT_TRUE(Load(built.data)) << error_;
  const CFontKV* f = Font_Get(0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->antialias, 2);
  ASSERT_EQ(f->glyphs.size(), 2u);
  EXPECT_EQ(f->glyphs[0].kerning.size(), 3u);
  EXPECT_EQ(f->glyphs[0].kerning[2], (std::pair<int16_t, int16_t>{'Y', -2}));
  EXPECT_EQ(f->height, 12);
  // A glyph with three kerning pairs is 28 bytes long.
  const uint32_t fontAt = ReadU32(built.data, FindChunk(built, "FONT")->offset + 12);
  EXPECT_EQ(ReadU32(built.data, fontAt + 48) - ReadU32(built.data, fontAt + 44), 28u);
}

TEST_F(LoaderTest, SmoothPathsRunThroughMidpoints) {
  CPath open;
  open.SetPoints(1, false, 3, {{0, 0, 100}, {10, 0, 100}, {10, 10, 0}});
  // The start, the curve's middle and one split each side (legs of 2.5 are
  // not split again), the end.
  ASSERT_EQ(open.curve.size(), 5u);
  EXPECT_FLOAT_EQ(open.curve.front().x, 0);
  EXPECT_FLOAT_EQ(open.curve.back().x, 10);
  EXPECT_FLOAT_EQ(open.curve.back().y, 10);
  EXPECT_FLOAT_EQ(open.curve.back().speed, 0);
  EXPECT_GT(open.length, 14.0);  // shorter than the corner (20), longer than the chord
  EXPECT_LT(open.length, 20.0);

  CPath closed;
  closed.SetPoints(1, true, 2, {{0, 0, 100}, {10, 0, 100}, {10, 10, 100}, {0, 10, 100}});
  ASSERT_EQ(closed.curve.size(), 4u * 3 + 1);  // three points per corner, then the first again
  EXPECT_FLOAT_EQ(closed.curve.front().x, closed.curve.back().x);  // closes on itself
  EXPECT_FLOAT_EQ(closed.curve.front().y, closed.curve.back().y);
}

TEST_F(LoaderTest, EmptySlotsAndEmptyChunks) {
  ArchiveDesc d = FullDesc();
  d.timelines.clear();
  BuiltArchive built = BuildArchive(d);
  // Null the first script's list entry.
  WriteU32(built.data, FindChunk(built, "SCPT")->offset + 12, 0);
  ASSERT_TRUE(Load(built.data)) << error_;
  EXPECT_EQ(Script_Count(), 2);
  EXPECT_FALSE(Script_Exists(0));
  EXPECT_STREQ(Script_GetName(0), "<undefined>");
  EXPECT_EQ(TimeLine_Count(), 0);
}

TEST_F(LoaderTest, SoundsGroupsShadersAndTextures) {
  ArchiveDesc d = FullDesc();
  d.options.new_audio = true;
  ASSERT_TRUE(LoadDesc(d)) << error_;
  const ArchiveSoundTables& t = ArchiveSounds();
  ASSERT_EQ(t.sounds.size(), 3u);
  EXPECT_EQ(t.sounds[0].name, "snd_jump");
  EXPECT_EQ(t.sounds[0].flags, 101u);
  EXPECT_FALSE(t.sounds[0].streamFlag);
  EXPECT_EQ(t.sounds[1].name, "snd_theme");
  EXPECT_EQ(t.sounds[1].group, 1u);  // its data is in the group's own file
  EXPECT_TRUE(t.sounds[2].streamFlag);  // 100: streamed
  EXPECT_EQ(t.sounds[2].audoIndex, -1);
  ASSERT_EQ(t.audio.size(), 1u);
  EXPECT_EQ(std::memcmp(t.audio[0].data, "RIFF", 4), 0);
  EXPECT_EQ(t.groups, (std::vector<std::string>{"audiogroup_default", "music"}));

  ASSERT_EQ(ArchiveShaders().size(), 1u);
  const ShaderRecord& sh = ArchiveShaders()[0];
  EXPECT_TRUE(sh.extended);
  EXPECT_EQ(sh.version, 2u);
  EXPECT_TRUE(sh.present[0]);
  EXPECT_FALSE(sh.present[2]);
  EXPECT_EQ(sh.attributes.size(), 3u);
  EXPECT_EQ(sh.blobs.size(), 6u);

  ASSERT_FALSE(ArchiveTextures().empty());
  EXPECT_EQ(std::memcmp(ArchiveTextures()[0].png, "\x89PNG", 4), 0);
}

TEST_F(LoaderTest, TexturesComeFromTheCreatorAndBadPagesAreReported) {
  static int created = 0;
  created = 0;
  ArchiveTextureHooks hooks;
  hooks.createFromPng = [](const uint8_t*, size_t, int) { return 40 + created++; };
  ArchiveTextures_SetHooks(hooks);
  BuiltArchive built = BuildArchive(FullDesc());
  const uint32_t tpag = FindChunk(built, "TPAG")->offset + 8;
  const uint32_t entry = ReadU32(built.data, tpag + 4);
  const uint32_t textures = ReadU32(built.data, FindChunk(built, "TXTR")->offset + 8);
  built.data[entry + 20] = static_cast<uint8_t>(textures);  // page == texture count
  built.data[entry + 21] = 0;
  const bool ok = Load(built.data);
  ArchiveTextures_SetHooks({});
  ASSERT_TRUE(ok) << error_;
  EXPECT_EQ(Captured(), "what!!!!\n");
  const TexturePageEntry* bad = TexturePages().Find(entry);
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->page, static_cast<int16_t>(textures));  // left unchanged
  const TexturePageEntry* good = TexturePages().Find(ReadU32(built.data, tpag + 8));
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->page, 40 + good->archivePage);
}

TEST_F(LoaderTest, RegistryTableRules) {
  Path_ResetSlots(5);
  for (int i = 0; i < 5; ++i) Path_SetSlot(i, ("p" + std::to_string(i)).c_str());
  EXPECT_TRUE(Path_Delete(3));
  EXPECT_FALSE(Path_Delete(3));
  EXPECT_EQ(Path_Count(), 5);
  EXPECT_FALSE(Path_Exists(3));
  EXPECT_STREQ(Path_GetName(3), "<undefined>");
  EXPECT_EQ(Path_Add(), 5);
  EXPECT_STREQ(Path_GetName(5), "__newpath5");
  EXPECT_EQ(Path_Find("__newpath5"), 5);
  EXPECT_FALSE(Path_Assign(1, 1));
  EXPECT_TRUE(Path_Assign(3, 1));  // an empty destination gets a new record
  EXPECT_TRUE(Path_Exists(3));
  EXPECT_EQ(Path_Duplicate(4), 6);
  EXPECT_EQ(Path_Duplicate(40), -1);

  Sprite_ResetSlots(2);
  Sprite_SetSlot(0, "s0");
  Sprite_SetSlot(1, "s1");
  EXPECT_TRUE(Sprite_Delete(1));
  for (int bad : {-1, 2, 1}) EXPECT_STREQ(Sprite_GetName(bad), "<undefined>");
  EXPECT_EQ(Sprite_Find("s1"), -1);
  EXPECT_EQ(Sprite_Find("s0"), 0);
  EXPECT_EQ(Sprite_Duplicate(0), 2);
  EXPECT_EQ(Sprite_Get(2)->index, 2);
  EXPECT_STREQ(Sprite_Get(2)->registryName, "__newsprite2");

  Script_ResetSlots(3);
  Script_SetSlot(0, "twice");
  Script_SetSlot(2, "twice");
  EXPECT_EQ(Script_Find("twice"), 2);

  Font_ResetSlots(2);
  EXPECT_EQ(Font_Capacity(), 2);
  EXPECT_EQ(Font_Add(), 2);
  EXPECT_EQ(Font_Capacity(), 7);
  EXPECT_STREQ(Font_GetName(2), "__newfont2");
}

}  // namespace
}  // namespace kv::loader_test
