// Text from font files and the default font drawn on headless OpenGL and
// read back.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/builtin_function.h"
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
#include "engine/resources/fonts/default_font.h"
#include "engine/resources/fonts/font_builtins.h"
#include "engine/resources/fonts/font_file.h"
#include "engine/resources/fonts/text_draw.h"
#include "engine/resources/fonts/text_layout.h"
#include "tests/engine/graphics/gr_fixture.h"
#include "tests/engine/graphics/pixel_frame.h"
#include "tests/engine/resources/particles/particle_fixture.h"

namespace kv::test {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kW = 640, kH = 32;

class FontPixels : public ParticleTest {
 protected:
  void SetUp() override {
    ParticleTest::SetUp();
    InitFontFunctions();
    GraphicsTest::StartBackEnd(false);
    if (!GR_Device()) GTEST_SKIP() << "no graphics device";
    Draw_SetColour(0xFFFFFF);
  }
  // The text in white on black at (2, 2); the frame's pixels 0xAARRGGBB.
  static std::vector<uint32_t> Render(const char* text) {
    TargetFrame frame;
    frame.width = kW;
    frame.height = kH;
    return DrawInTarget(frame, [&] {
      GR_SetTextureInterpolation(false);
      GR_Text_Draw(2, 2, text, -1, -1);
    });
  }
  static int Lit(const std::vector<uint32_t>& px, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = x0; x < x1; ++x) n += (px[static_cast<size_t>(y) * kW + x] & 0xFF) > 128;
    return n;
  }
};

TEST_F(FontPixels, MoreCharactersInAFrameThanSlotsStillDrawAll) {
  if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "no DejaVu Sans";
  const int small = static_cast<int>(CallBuiltin("font_add", {kDejaVu, 12, 0, 0, 65, 67}));
  const int large = static_cast<int>(CallBuiltin("font_add", {kDejaVu, 12, 0, 0, 32, 127}));
  ASSERT_LT(Font_Get(small)->file->cache.SlotCount(), 4);
  // Tall and short glyphs take each other's slots.
  const char* text = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz";
  GR_Text_SetFont(large);
  const std::vector<uint32_t> want = Render(text);
  GR_Text_SetFont(small);
  const std::vector<uint32_t> got = Render(text);
  ASSERT_EQ(got.size(), want.size());
  // Every letter drew something: the ink reaches the end of the line.
  const int width = Font_Get(large)->TextWidth(u"AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz");
  ASSERT_LT(width + 2, kW);
  EXPECT_GT(Lit(want, 2 + width - 12, 2 + width), 10);
  int differing = 0;
  for (size_t i = 0; i < got.size(); ++i) differing += got[i] != want[i];
  EXPECT_EQ(differing, 0);
}

TEST_F(FontPixels, DefaultFontDrawsWhenNoFontIsSelected) {
  GR_Text_SetFont(-1);
  const std::vector<uint32_t> px = Render("HH");
  const int advance = GR_Text_Width("H", -1, -1);
  ASSERT_GT(advance, 0);
  EXPECT_GT(Lit(px, 2, 2 + advance), 10);
  EXPECT_GT(Lit(px, 2 + advance, 2 + 2 * advance), 10);
  EXPECT_EQ(Lit(px, 2 + 2 * advance + 1, kW), 0);
}

TEST_F(FontPixels, MissingFontFileDrawsNothing) {
  const double f = CallBuiltin("font_add", {"/no/such/font.ttf", 12, 0, 0, 32, 127});
  ASSERT_GE(f, 0);
  GR_Text_SetFont(static_cast<int>(f));
  EXPECT_EQ(GR_Text_Width("Hello", -1, -1), 0);
  EXPECT_EQ(Lit(Render("Hello"), 0, kW), 0);
}

}  // namespace
}  // namespace kv::test
