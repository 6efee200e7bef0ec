// The sprite and surface drawing built-ins: frame choice (instance default,
// wrapping, the direct entries' truncation) and the error reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/value.h"
#include "engine/graphics/archive_records.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/gr_batch.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/surface.h"
#include "engine/resources/room_draw/draw_image_builtins.h"
#include "engine/resources/sprite_registry.h"
#include "engine/world/instance.h"
#include "tests/engine/resources/resources_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv::test {
namespace {

class DrawImageBuiltins : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    StartBackEnd(true);
    if (!GR_Device()) GTEST_SKIP() << "no graphics device";
    InitDrawImageFunctions();
    const uint32_t texels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    MakeStripSprite(texels, entries);
    self = new CInstance(0, 0, 100001, -1, false);
  }
  void TearDown() override {
    delete self;
    ResourcesTest::TearDown();
  }
  // The frame the last quad came from (its smallest u times 4).
  static int DrawnFrame() {
    const std::vector<TexturedVertex> v = RecordedTexturedVertices(true);
    if (v.empty()) return -100;
    float u = 1;
    for (const auto& t : v) u = std::min(u, t.u);
    return static_cast<int>(u * 4 + 0.5f);
  }
  void Call(const char* name, std::vector<double> args) {
    RValue result = test_support::CallBuiltinNamed(name, test_support::NumberArgs(args), self, self);
    FreeValue(&result);
  }
  std::vector<TexturePageEntry> entries;
  CInstance* self = nullptr;
};

TEST_F(DrawImageBuiltins, FrameChoice) {
  self->image_index = 2.7f;
  Call("draw_sprite", {0, -1, 0, 0});
  EXPECT_EQ(DrawnFrame(), 2);
  Call("draw_sprite", {0, 7, 0, 0});  // wraps
  EXPECT_EQ(DrawnFrame(), 3);
  // The built-in floors a negative image_index; the direct entry truncates it.
  self->image_index = -0.5f;
  Call("draw_sprite", {0, -1, 0, 0});
  EXPECT_EQ(DrawnFrame(), 3);
  Draw_Sprite(self, 0, -1, 0, 0);
  EXPECT_EQ(DrawnFrame(), 0);
}

TEST_F(DrawImageBuiltins, MissingResourcesAreReportedAndDrawNothing) {
  Capture().errors.clear();
  Call("draw_sprite", {5, 0, 0, 0});
  Call("draw_surface", {77, 0, 0});
  Call("draw_surface_part", {77, 0, 0, 1, 1, 0, 0});
  EXPECT_EQ(DrawnFrame(), -100);
  ASSERT_EQ(Capture().errors.size(), 3u);
  EXPECT_EQ(Capture().errors[0], "Trying to draw non-existing sprite.");
  EXPECT_EQ(Capture().errors[1], "Trying to use non-existing surface.");
  EXPECT_EQ(Capture().errors[2], "Trying to use non-existing surface.");
  Sprite_Get(0)->spriteType = kSpriteVector;
  Call("draw_sprite_part", {0, 0, 0, 0, 1, 1, 0, 0});
  ASSERT_EQ(Capture().errors.size(), 4u);
  EXPECT_EQ(Capture().errors[3], "draw_sprite_part: not supported for vector sprites");
}

}  // namespace
}  // namespace kv::test
