#include "engine/graphics/gr_vertex_format.h"

#include "engine/core/builtin_function.h"

#include "tests/engine/graphics/gr_fixture.h"
#include "tests/support/builtin_call.h"

namespace kv::test {
namespace {

class VertexFormatTest : public GraphicsTest {};

TEST_F(VertexFormatTest, ElementsGetOffsetsBitsAndADeclaration) {
  vertex_format_begin();
  vertex_format_add_position();
  vertex_format_add_colour();
  vertex_format_add_textcoord();
  vertex_format_add_textcoord();
  uint32_t id = static_cast<uint32_t>(vertex_format_end());
  EXPECT_TRUE(id & kVertexFormatIdBit);
  VertexFormat* f = VertexFormat_Find(id);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->stride, 28);
  EXPECT_EQ(f->elements[1].offset, 8);
  EXPECT_EQ(f->elements[2].offset, 12);
  EXPECT_EQ(f->bitMask, 15u);
  EXPECT_EQ(f->usageMask, (1u << 1) | (1u << 2) | (1u << 4));
  auto elements = gfx::RecordingDevice::ElementsOf(f->declaration);
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(elements[2].usage, gfx::VertexUsage::TexCoord);
  EXPECT_EQ(elements[2].usageIndex, 0);
  EXPECT_EQ(elements[3].usageIndex, 1);
  EXPECT_EQ(elements[1].type, gfx::VertexElementType::Colour);

  vertex_format_begin();
  uint32_t empty = static_cast<uint32_t>(vertex_format_end());
  EXPECT_EQ(empty, id + 1);
  EXPECT_EQ(VertexFormat_Find(empty)->stride, 0);
  // The batch knows a format's stride by its id.
  EXPECT_EQ(GR_FVFStride(id), 28);
}

TEST_F(VertexFormatTest, MisuseReportsTheBuiltInsTexts) {
  vertex_format_add_normal();
  EXPECT_DOUBLE_EQ(vertex_format_end(), -1);
  vertex_format_begin(1);
  vertex_format_begin();
  vertex_format_begin();
  vertex_format_add_custom(7, 1);
  vertex_format_add_custom(1, 15);
  ASSERT_EQ(Capture().errors.size(), 6u);
  EXPECT_EQ(Capture().errors[0], "vertex_format_add_normal(): haven't started a new format.");
  EXPECT_EQ(Capture().errors[1], "vertex_format_end(): Can't end format, you haven't started one yet.");
  EXPECT_EQ(Capture().errors[2], "vertex_format_begin(): Illegal argument count");
  EXPECT_EQ(Capture().errors[3], "vertex_format_begin(): Can't start a new format, still creating another one.");
  EXPECT_EQ(Capture().errors[4], "vertex_format_add_custom(): illegal types");
  EXPECT_EQ(Capture().errors[5], "vertex_format_add_custom(): illegal usage");
  vertex_format_end();
}

TEST_F(VertexFormatTest, TheThirtyThirdFixedElementIsRefusedButCustomStillAdds) {
  vertex_format_begin();
  for (int i = 0; i < 32; ++i) vertex_format_add_position_3d();
  vertex_format_add_position_3d();
  ASSERT_EQ(Capture().errors.size(), 1u);
  EXPECT_EQ(Capture().errors[0], "vertex_format_add_position_3d(): Too many elements");
  vertex_format_add_custom(1, 12);
  uint32_t id = static_cast<uint32_t>(vertex_format_end());
  VertexFormat* f = VertexFormat_Find(id);
  ASSERT_EQ(f->elements.size(), 33u);
  EXPECT_EQ(f->elements[32].bit, 0u);
  EXPECT_EQ(f->stride, 32 * 12 + 4);
}

TEST_F(VertexFormatTest, DeletedFormatsAreGoneEvenFromTheCache) {
  vertex_format_begin();
  vertex_format_add_position();
  uint32_t id = static_cast<uint32_t>(vertex_format_end());
  ASSERT_NE(VertexFormat_Find(id), nullptr);
  vertex_format_delete(id);
  EXPECT_EQ(VertexFormat_Find(id), nullptr);
  vertex_format_delete(id);  // unknown id: nothing
  EXPECT_EQ(Dev().CountOf("ReleaseVertexLayout"), 1);
}

TEST_F(VertexFormatTest, BatchDrawsFormatIdsWithTheirDeclaration) {
  vertex_format_begin();
  vertex_format_add_position();
  vertex_format_add_colour();
  uint32_t id = static_cast<uint32_t>(vertex_format_end());
  Dev().ClearLog();
  GR_AllocVerts(4, nullptr, static_cast<int>(id), 3);
  GraphicsFlush();
  EXPECT_EQ(Dev().CountOf("SetVertexLayout"), 1);
  EXPECT_EQ(Dev().lastStride, 12);
}

TEST_F(VertexFormatTest, BuiltInsAreRegisteredAndReturnTheId) {
  Builtin_FreeTable();
  InitVertexFormatFunctions();
  EXPECT_EQ(Builtin_Count(), 11);
  RValue result{};
  auto call = [&](const char* name, int argc, RValue* args) {
    test_support::CallBuiltinInto(&result, name, std::span<RValue>(args, static_cast<size_t>(argc)));
  };
  call("vertex_format_begin", 0, nullptr);
  EXPECT_EQ(KindOf(&result), static_cast<uint32_t>(KIND_NUMBER));
  EXPECT_DOUBLE_EQ(result.real, -1);
  call("vertex_format_add_color", 0, nullptr);
  RValue custom[2];
  MakeReal(&custom[0], 2);
  MakeReal(&custom[1], 4);
  call("vertex_format_add_custom", 2, custom);
  call("vertex_format_end", 0, nullptr);
  ASSERT_EQ(KindOf(&result), static_cast<uint32_t>(KIND_NUMBER));
  VertexFormat* f = VertexFormat_Find(static_cast<uint32_t>(result.real));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->stride, 12);
  Builtin_FreeTable();
}

}  // namespace
}  // namespace kv::test
