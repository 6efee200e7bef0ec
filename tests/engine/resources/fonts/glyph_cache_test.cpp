// Font files and their glyph caches: sizing, slot reuse, clipping and
// drawing more characters in one frame than the cache holds.
#include "engine/core/builtin_function.h"
#include "engine/resources/fonts/glyph_cache.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_clear.h"
#include "engine/graphics/gr_frame.h"
#include "engine/graphics/gr_render_state.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_texture.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_transform.h"
#include "engine/resources/font_registry.h"
#include "engine/resources/fonts/font_builtins.h"
#include "engine/resources/fonts/font_file.h"
#include "engine/resources/fonts/text_draw.h"
#include "engine/resources/fonts/text_layout.h"
#include "tests/engine/graphics/gr_fixture.h"
#include "tests/engine/resources/particles/particle_fixture.h"

namespace kv::test {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(GlyphCacheSizing, RoundingTextureSideAndSlotCount) {
  struct Round {
    long fixed;
    int pixels;
  } rounds[] = {{0, 0}, {1, 1}, {64, 1}, {65, 2}, {-1, 0}, {-64, -1}, {-65, -1}, {-129, -2}};
  for (const Round& r : rounds) EXPECT_EQ(FixedToPixels(r.fixed), r.pixels) << r.fixed;

  // Cells of 20 x 24 (slots 16 x 20), 96 slots wanted: 1024 halves to 256,
  // where 256 x 256 / 480 = 136 is no more than 4 x 96.
  EXPECT_EQ(GlyphCache_TextureSide(1024, 20, 24, 96), 256);
  EXPECT_EQ(GlyphCache_SlotCount(256, 256, 16, 20, 96), 96);  // 11 x 14 = 154 fit
  EXPECT_EQ(GlyphCache_SlotCount(256, 256, 16, 20, 500), 154);
  EXPECT_EQ(GlyphCache_TextureSide(1024, 20, 24, 10000), 1024);  // wants more than fits: no halving
  EXPECT_EQ(GlyphCache_SlotCount(8, 8, 16, 20, 5), 1);            // nothing fits: still one slot
  EXPECT_EQ(GlyphCache_TextureSide(0, 20, 24, 96), 0);
  EXPECT_EQ(GlyphCache_TextureSide(1 << 20, 20, 24, 1), 32);  // no overflow on large sides

  EXPECT_EQ(Font_SlotsWanted(3000, 32, 127), 96);
  EXPECT_EQ(Font_SlotsWanted(3000, 0, 0), 3000);
  EXPECT_EQ(Font_SlotsWanted(50, 32, 255), 50);
  EXPECT_EQ(Font_SlotsWanted(3000, 200, 100), 3000);
}

class FontFileCache : public ParticleTest {
 protected:
  void SetUp() override {
    ParticleTest::SetUp();
    if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "no DejaVu Sans";
    InitFontFunctions();
    GraphicsTest::StartBackEnd(true);
  }
  static CFontKV& Add(int size, int first, int last, const char* file = kDejaVu) {
    const double f = CallBuiltin("font_add", {file, size, 0, 0, first, last});
    EXPECT_GE(f, 0);
    return *Font_Get(static_cast<int>(f));
  }
  static GlyphCache& Cache(CFontKV& font) { return font.file->cache; }
};

TEST_F(FontFileCache, SlotsWantedFollowTheCharacterRange) {
  CFontKV& ascii = Add(12, 32, 127);
  ASSERT_TRUE(ascii.file);
  EXPECT_EQ(Cache(ascii).SlotCount(), 96);
  EXPECT_GT(ascii.glyphs.size(), 1000u);  // every character of the file has a record
  const FontGlyph* w = ascii.FindGlyph(0x0416);  // far outside the range, still there
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->character, 0x0416);

  const double capped = CallBuiltin("font_add", {kDejaVu, 12, 0, 0, 32, 300});
  EXPECT_EQ(CallBuiltin("font_get_last", {capped}), 255);
  EXPECT_EQ(Cache(*Font_Get(static_cast<int>(capped))).SlotCount(), 255 - 32 + 1);

  // 0..0: a slot per character, given a texture that holds them all.
  CallBuiltin("font_set_dynamic_texture_size", {4096});
  CFontKV& all = Add(6, 0, 0);
  EXPECT_EQ(Cache(all).SlotCount(), static_cast<int>(all.glyphs.size()));
}

TEST_F(FontFileCache, SlotsLieInsideTheTextureWithoutOverlap) {
  CFontKV& font = Add(12, 32, 127);
  GlyphCache& c = Cache(font);
  const TextureSlot* tex = GR_Texture_GetSlot(c.Texture());
  ASSERT_NE(tex, nullptr);
  const int w = c.SlotWidth(), h = c.SlotHeight();
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  std::vector<const GlyphCacheSlot*> slots;
  for (int i = c.Head(); i >= 0; i = c.Slot(i)->next) slots.push_back(c.Slot(i));
  ASSERT_EQ(static_cast<int>(slots.size()), c.SlotCount());
  for (size_t i = 0; i < slots.size(); ++i) {
    EXPECT_GE(slots[i]->x, 2);
    EXPECT_GE(slots[i]->y, 2);
    EXPECT_LE(slots[i]->x + w, tex->width);
    EXPECT_LE(slots[i]->y + h, tex->height);
    for (size_t j = i + 1; j < slots.size(); ++j) {
      const bool apart = slots[i]->x + w <= slots[j]->x || slots[j]->x + w <= slots[i]->x ||
                         slots[i]->y + h <= slots[j]->y || slots[j]->y + h <= slots[i]->y;
      EXPECT_TRUE(apart) << "slots " << i << " and " << j;
    }
  }
}

TEST_F(FontFileCache, ReusesTheSlotFilledLongestAgo) {
  CFontKV& font = Add(12, 65, 70);  // a texture of a few slots
  const int n = Cache(font).SlotCount();
  ASSERT_GE(n, 3);
  ASSERT_LE(n, 6);
  using Pos = std::pair<int, int>;
  const Pos uncached{-1, -1};
  auto pos = [&](char16_t c) {  // looked up: rendered when not cached
    const FontGlyph* g = font.FindGlyph(c);
    return Pos{g->x, g->y};
  };
  auto peek = [&](char16_t c) {  // the record as it is
    for (const FontGlyph& g : font.glyphs)
      if (g.character == c) return Pos{g.x, g.y};
    return Pos{-2, -2};
  };
  const std::u16string chars = u"ABCDEFGHIJ";
  EXPECT_EQ(peek('A'), uncached);
  std::vector<Pos> slot;
  for (int i = 0; i < n; ++i) slot.push_back(pos(chars[i]));
  for (int i = 0; i < n; ++i) {
    EXPECT_GE(slot[i].first, 0);
    for (int j = 0; j < i; ++j) EXPECT_NE(slot[i], slot[j]);
  }
  EXPECT_EQ(pos(chars[n]), slot[0]);  // A's slot was filled first
  EXPECT_EQ(peek('A'), uncached);
  EXPECT_EQ(pos('B'), slot[1]);           // a lookup does not refresh the order...
  EXPECT_EQ(pos(chars[n + 1]), slot[1]);  // ...so B's slot goes next
  EXPECT_EQ(peek('B'), uncached);
  EXPECT_EQ(peek('C'), slot[2]);
  EXPECT_EQ(pos('A'), slot[2]);
  EXPECT_EQ(peek('C'), uncached);
}

TEST_F(FontFileCache, GlyphsLargerThanTheSlotAreClippedToIt) {
  CFontKV& font = Add(16, 65, 66);  // two slots
  GlyphCache& c = Cache(font);
  DeviceTexture* t = GR_Texture_GetDeviceTexture(c.Texture());
  ASSERT_NE(t, nullptr);
  // Glyphs that reach past their slot (wider than the widest advance or
  // lower than the line), and a plain one.
  std::vector<char16_t> chars = {'W'};
  for (const FontGlyph& g : font.glyphs)
    if (g.character != ' ' && (g.width > c.SlotWidth() || g.height > c.SlotHeight())) chars.push_back(g.character);
  ASSERT_GT(chars.size(), 1u) << "the face has no glyph larger than its slot";
  auto inSlot = [&](int x, int y, const GlyphCacheSlot* s) {
    return x >= s->x && x < s->x + c.SlotWidth() && y >= s->y && y < s->y + c.SlotHeight();
  };
  for (char16_t ch : chars) {
    const FontGlyph* g = font.FindGlyph(ch);
    ASSERT_GE(g->x, 0);
    int covered = 0;
    for (int y = 0; y < t->height; ++y)
      for (int x = 0; x < t->width; ++x) {
        const uint8_t* p = t->pixels + (static_cast<size_t>(y) * t->width + x) * 4;
        ASSERT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << "pixel " << x << "," << y;
        if (inSlot(x, y, c.Slot(c.Head()))) {
          covered += p[3] != 0;
        } else if (!inSlot(x, y, c.Slot(c.Tail()))) {
          ASSERT_EQ(p[3], 0) << "written outside the slots at " << x << "," << y << " by U+" << std::hex
                             << static_cast<int>(ch);
        }
      }
    EXPECT_EQ(c.Slot(c.Head())->x, g->x);
    if (ch == 'W') {
      EXPECT_GT(covered, 20);
    }
  }
}

TEST_F(FontFileCache, MissingCharacterTakesTheBoxGlyph) {
  CFontKV& font = Add(12, 32, 127);
  const FontGlyph* box = font.FindGlyph(0x25AF);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->character, 0x25AF);
  EXPECT_EQ(font.FindGlyph(0x4E00), box);  // no CJK in DejaVu Sans
  EXPECT_GE(box->x, 0);                    // rendered on the lookup
  EXPECT_EQ(font.GetShift(0x4E00), box->shift);
}

TEST_F(FontFileCache, BadSizesAndDamagedFilesGiveEmptyFontsWithAMessage) {
  for (int size : {-5, 100000}) {
    ParticleConsoleText().clear();
    CFontKV& font = Add(size, 32, 127);
    EXPECT_TRUE(font.glyphs.empty()) << size;
    EXPECT_EQ(font.FindGlyph('A'), nullptr);
    EXPECT_EQ(CountOf(Console(), "Unable to set font pixel size"), 1) << size;
  }

  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string garbage = (dir / ("kv_font_garbage_" + std::to_string(::getpid()) + ".ttf")).string();
  const std::string truncated = (dir / ("kv_font_truncated_" + std::to_string(::getpid()) + ".ttf")).string();
  std::ifstream in(kDejaVu, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(garbage, std::ios::binary) << std::string(4096, '\x5A');
  std::ofstream(truncated, std::ios::binary) << whole.substr(0, whole.size() / 3);

  ParticleConsoleText().clear();
  EXPECT_TRUE(Add(12, 32, 127, garbage.c_str()).glyphs.empty());
  EXPECT_EQ(CountOf(Console(), "Unable to open font file " + garbage), 1);

  // A file cut short may open; whatever FreeType can still read is drawn,
  // the rest reads as empty glyphs.
  ParticleConsoleText().clear();
  CFontKV& cut = Add(12, 32, 127, truncated.c_str());
  const int f = Font_Count() - 1;
  GR_Text_SetFont(f);
  GR_Text_Draw(0, 0, "The quick brown fox \xE2\x96\xAF", -1, -1);
  GraphicsFlush();
  EXPECT_TRUE(!cut.glyphs.empty() || CountOf(Console(), "FreeType :: error") == 1);
  std::filesystem::remove(garbage);
  std::filesystem::remove(truncated);
}

}  // namespace
}  // namespace kv::test
