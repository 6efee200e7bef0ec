// Textured quads, tiling, and texture arguments (indices and page handles).
#include "engine/graphics/archive_records.h"
#include "engine/graphics/gr_quad.h"
#include "engine/graphics/gr_texture_page.h"
#include "engine/graphics/gr_texture_table.h"
#include "engine/graphics/gr_view_area.h"
#include "tests/engine/graphics/draw_fixture.h"

namespace kv::test {
namespace {

class DrawQuadTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    std::vector<uint32_t> px(64 * 64, 0xFFFFFFFFu);
    page_ = GR_Texture_Create(64, 64, px.data(), px.size() * 4);
    TexturePageEntry e;
    e.sourceX = 8;
    e.sourceY = 16;
    e.sourceWidth = e.targetWidth = 10;
    e.sourceHeight = e.targetHeight = 20;
    e.targetX = 2;
    e.targetY = 3;
    e.boundingWidth = 32;
    e.boundingHeight = 32;
    e.page = static_cast<int16_t>(page_);
    entry_ = TexturePages().Add(100, e);
  }

  int page_ = -1;
  TexturePageEntry* entry_ = nullptr;
};

TEST_F(DrawQuadTest, EntryDrawPlacesTheCroppedImageWithSourceCoordinates) {
  ASSERT_TRUE(GR_Texture_DrawEntry(entry_, 1, 1, 100, 50, 2, 1, 0, 0xFFFFFF, 1));
  std::vector<TexturedVertex> v = Drawn<TexturedVertex>();
  ASSERT_EQ(v.size(), 6u);
  EXPECT_FLOAT_EQ(v[0].x, 102);  // (tx - xo) * xscale from x
  EXPECT_FLOAT_EQ(v[0].y, 52);
  EXPECT_FLOAT_EQ(v[2].x, 122);
  EXPECT_FLOAT_EQ(v[2].y, 72);
  EXPECT_FLOAT_EQ(v[0].u, 8.0f / 64);
  EXPECT_FLOAT_EQ(v[2].v, 36.0f / 64);
  EXPECT_EQ(v[0].colour, 0xFFFFFFFFu);
  EXPECT_FALSE(GR_Texture_DrawEntry(nullptr, 0, 0, 0, 0, 1, 1, 0, 0, 1));
  TexturePageEntry bad = *entry_;
  bad.page = 77;
  EXPECT_FALSE(GR_Texture_DrawEntry(&bad, 0, 0, 0, 0, 1, 1, 0, 0, 1));
}

TEST_F(DrawQuadTest, ZeroTargetSizeDrawsOnePixelAndKeepsIt) {
  entry_->targetWidth = 0;
  ASSERT_TRUE(GR_Texture_DrawEntrySimple(entry_, 0, 0));
  std::vector<TexturedVertex> v = Drawn<TexturedVertex>();
  EXPECT_FLOAT_EQ(v[1].x - v[0].x, 1);
  EXPECT_EQ(entry_->targetWidth, 1);
}

TEST_F(DrawQuadTest, RotationThresholdsDifferBetweenDrawAndGeneral) {
  GR_Texture_DrawEntry(entry_, 0, 0, 0, 0, 1, 1, 0.0009f, 0xFFFFFF, 1);
  std::vector<TexturedVertex> v = Drawn<TexturedVertex>();
  EXPECT_FLOAT_EQ(v[1].y, v[0].y);  // unrotated
  GR_Texture_DrawEntryGeneral(entry_, 2, 3, 10, 20, 0, 0, 1, 1, 0.0009f, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1);
  v = Drawn<TexturedVertex>();
  EXPECT_NE(v[1].y, v[0].y);  // rotated
}

TEST_F(DrawQuadTest, PartsInTheCroppedBorderDrawNothingButSucceed) {
  Dev().ClearLog();
  EXPECT_TRUE(GR_Texture_DrawEntryPart(entry_, 0, 0, 2, 3, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
  EXPECT_TRUE(DrawCalls().empty());
  // A part overlapping the content is clipped to it and moved by the skip.
  EXPECT_TRUE(GR_Texture_DrawEntryPart(entry_, 0, 0, 5, 5, 100, 100, 1, 1, 0, 0xFFFFFF, 1));
  std::vector<TexturedVertex> v = Drawn<TexturedVertex>();
  ASSERT_EQ(v.size(), 6u);
  EXPECT_FLOAT_EQ(v[0].x, 102);
  EXPECT_FLOAT_EQ(v[0].y, 103);
  EXPECT_FLOAT_EQ(v[2].x, 105);  // 3 wide, 2 high remain
  EXPECT_FLOAT_EQ(v[2].y, 105);
  EXPECT_FLOAT_EQ(v[0].u, 8.0f / 64);
}

TEST_F(DrawQuadTest, CornerIdsMarkTheCornersOfEntryDraws) {
  Draw().cornerIds = true;
  GR_Texture_DrawEntry(entry_, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
  std::vector<TexturedVertex> v = Drawn<TexturedVertex>();
  const uint32_t want[6] = {0xFFFEFFFEu, 0xFFFEFFFFu, 0xFFFFFFFEu, 0xFFFFFFFEu, 0xFFFFFFFFu, 0xFFFEFFFEu};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i].colour, want[i]) << i;
  GR_Texture_Draw(page_, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);  // not an entry draw: unmarked
  v = Drawn<TexturedVertex>();
  EXPECT_EQ(v[1].colour, 0xFFFFFFFFu);
}

TEST_F(DrawQuadTest, TiledEntryCoversTheViewRectangle) {
  GR_SetViewArea(0, 0, 100, 100, 0);
  Dev().ClearLog();
  ASSERT_TRUE(GR_Texture_DrawEntryTiled(entry_, 0, 0, 10, 0, 1, 1, true, false, 0, 0, 0, 0, 0xFFFFFF, 1));
  std::vector<TexturedVertex> v = Drawn<TexturedVertex>();
  ASSERT_EQ(v.size(), 36u);  // 6 columns
  EXPECT_FLOAT_EQ(v[0].x, -22 + 2);  // first column 22 left of the edge, plus the target offset
  EXPECT_FLOAT_EQ(v[6].x, 10 + 2);
  EXPECT_FALSE(GR_Texture_DrawEntryTiled(entry_, 0, 0, 0, 0, 0.00001f, 1, true, false, 0, 0, 0, 0, 0, 1));
  // A tile so small that the view would need millions is refused.
  entry_->boundingWidth = 1;
  EXPECT_FALSE(GR_Texture_DrawEntryTiled(entry_, 0, 0, 0, 0, 0.0001f, 1, true, true, 0, 0, 0, 0, 0, 1));
}

TEST_F(DrawQuadTest, TiledTextureColumnsStartAtOrLeftOfTheArea) {
  Dev().ClearLog();
  // 64-pixel tiles from x = 10 over the area 100 .. 300: columns at 74, 138,
  // 202, 266; one row at y = 0.
  ASSERT_TRUE(GR_Texture_DrawTiled(page_, 0, 0, 10, 0, 1, 1, true, false, 100, 0, 200, 50, 0xFFFFFF, 0.5f));
  const auto calls = DrawCalls();
  EXPECT_EQ(calls.size(), 4u);  // each tile a fan of its own
  std::vector<TexturedVertex> v = Drawn<TexturedVertex>();
  EXPECT_FLOAT_EQ(v[0].x, 266);
  EXPECT_EQ(v[0].colour >> 24, 128u);  // alpha rounded, not truncated
}

TEST_F(DrawQuadTest, TextureArgumentsAreIndicesOrPageHandles) {
  EXPECT_EQ(GR_ResolveTextureArg(page_).kind, TextureArgKind::Index);
  EXPECT_EQ(GR_ResolveTextureArg(-1).kind, TextureArgKind::None);
  EXPECT_EQ(GR_ResolveTextureArg(5000).kind, TextureArgKind::Illegal);
  EXPECT_EQ(GR_ResolveTextureArg(0x7FFFFFF0).kind, TextureArgKind::Illegal);
  const int64_t handle = GR_PageEntry_Handle(entry_);
  EXPECT_GT(handle, kPageHandleMin);
  TextureArg arg = GR_ResolveTextureArg(handle);
  EXPECT_EQ(arg.kind, TextureArgKind::Entry);
  EXPECT_EQ(arg.entry, entry_);
  EXPECT_EQ(arg.index, page_);

  TexturePageEntry runtime = *entry_;
  const int64_t own = GR_PageEntry_Handle(&runtime);
  EXPECT_EQ(GR_PageEntry_Handle(&runtime), own);
  EXPECT_EQ(GR_PageEntry_FromHandle(own), &runtime);
  GR_PageEntry_Forget(&runtime);
  EXPECT_EQ(GR_ResolveTextureArg(own).kind, TextureArgKind::Illegal);

  // Handles of archive entries end with the archive.
  ArchiveGraphics_Clear();
  EXPECT_EQ(GR_ResolveTextureArg(handle).kind, TextureArgKind::Illegal);
}

TEST_F(DrawQuadTest, PrimitivesTexturedByAPageHandleMapIntoTheEntry) {
  const double handle = static_cast<double>(GR_PageEntry_Handle(entry_));
  Call("draw_primitive_begin_texture", {kPrimTriangleList, handle});
  Call("draw_vertex_texture", {0, 0, 1, 0.5});
  EXPECT_FLOAT_EQ(Draw().primitive[0].u, (10 * 1 + 8) / 64.0f);
  EXPECT_FLOAT_EQ(Draw().primitive[0].v, (20 * 0.5f + 16) / 64.0f);
}

TEST_F(DrawQuadTest, EmbeddedImagesByNameOrPart) {
  ArchiveEmbeddedImages().push_back({"pt_shape_star", entry_});
  ArchiveEmbeddedImages().push_back({"splash_logo", nullptr});
  EXPECT_EQ(GR_EmbeddedImage_Find("pt_shape_star", false), entry_);
  EXPECT_EQ(GR_EmbeddedImage_Find("star", false), nullptr);
  EXPECT_EQ(GR_EmbeddedImage_Find("star", true), entry_);
  EXPECT_EQ(GR_EmbeddedImage_Find(nullptr, true), nullptr);
}

}  // namespace
}  // namespace kv::test
