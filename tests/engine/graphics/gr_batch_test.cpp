#include <cstring>

#include "engine/graphics/gr_texture.h"
#include "tests/engine/graphics/gr_fixture.h"

namespace kv::test {
namespace {

class BatchTest : public GraphicsTest {
 protected:
  DeviceTexture* MakeTexture() {
    const uint32_t px = 0xFFFFFFFF;
    return GR_D3D_CreateTextureFromPixels(&px, 1, 1, nullptr);
  }
  // One quad as two triangles of textured vertices.
  static void Quad(DeviceTexture* t) {
    auto* v = static_cast<float*>(GR_AllocVerts(4, t, 24, 6));
    std::memset(v, 0, 6 * 24);
  }
};

TEST_F(BatchTest, SpritesJoinUntilStateOrTextureChanges) {
  DeviceTexture* a = MakeTexture();
  DeviceTexture* b = MakeTexture();
  Dev().ClearLog();
  Quad(a);
  Quad(a);
  GraphicsFlush();
  EXPECT_EQ(Dev().DrawCalls(), 1);
  EXPECT_EQ(Dev().calls.back().name, "DrawPrimitive");
  EXPECT_EQ(Dev().lastVertexCount, 12);

  Dev().ClearLog();
  Quad(a);
  GR_SetBlendMode(1);
  Quad(a);
  GR_SetBlendMode(0);
  Quad(a);
  GraphicsFlush();
  EXPECT_EQ(Dev().DrawCalls(), 3);

  Dev().ClearLog();
  Quad(a);
  Quad(b);
  Quad(a);
  GraphicsFlush();
  EXPECT_EQ(Dev().DrawCalls(), 3);

  Dev().ClearLog();
  Quad(a);
  GraphicsFlush();
  Quad(a);  // equal arguments after a flush still open a new batch
  GraphicsFlush();
  EXPECT_EQ(Dev().DrawCalls(), 2);
}

TEST_F(BatchTest, StripsAndFansNeverJoin) {
  for (int type : {3, 5, 6}) {
    Dev().ClearLog();
    GR_AllocVerts(type, nullptr, 16, 4);
    GR_AllocVerts(type, nullptr, 16, 4);
    GraphicsFlush();
    EXPECT_EQ(Dev().DrawCalls(), 2) << "type " << type;
  }
}

TEST_F(BatchTest, RingGrowsByDoublingAndWrapsWithDiscard) {
  EXPECT_EQ(GR_RingCapacity(), 294912);
  Dev().ClearLog();
  GR_AllocVerts(4, nullptr, 24, 12288 + 3);  // 295,0xx bytes: more than the ring
  GraphicsFlush();
  EXPECT_EQ(GR_RingCapacity(), 589824);
  EXPECT_EQ(Dev().CountOf("CreateVertexBuffer"), 1);
  EXPECT_EQ(Dev().lastVertexCount, 12291);

  // Fill to just below the end, then ask for more than is left.
  GR_AllocVerts(4, nullptr, 24, 24570 - 12291 - 3);
  GraphicsFlush();
  Dev().ClearLog();
  GR_AllocVerts(4, nullptr, 24, 12);  // 288 bytes; 216 are left
  GraphicsFlush();
  ASSERT_EQ(Dev().CountOf("LockVertexBuffer"), 1);
  for (const auto& c : Dev().calls)
    if (c.name == "LockVertexBuffer") {
      EXPECT_EQ(c.a, 0);                 // offset
      EXPECT_EQ(c.c, gfx::kLockDiscard);  // flags
    }
}

TEST_F(BatchTest, LocksBehindTheStartDoNotOverwrite) {
  GR_AllocVerts(4, nullptr, 16, 3);
  GraphicsFlush();
  Dev().ClearLog();
  GR_AllocVerts(4, nullptr, 16, 3);
  GraphicsFlush();
  for (const auto& c : Dev().calls)
    if (c.name == "LockVertexBuffer") {
      EXPECT_EQ(c.a, 48);
      EXPECT_EQ(c.c, gfx::kLockNoOverwrite);
    }
}

TEST_F(BatchTest, SystemMemoryMethodTruncatesPartialPrimitivesAndGrows) {
  GR_SetVertexBufferMethod(2);
  Dev().ClearLog();
  GR_AllocVerts(4, nullptr, 16, 7);
  GraphicsFlush();
  ASSERT_EQ(Dev().CountOf("DrawPrimitiveUP"), 1);
  EXPECT_EQ(Dev().calls.back().b, 2);  // two triangles

  Dev().ClearLog();
  GR_AllocVerts(4, nullptr, 24, 20000);  // 480,000 bytes
  GraphicsFlush();
  EXPECT_EQ(Dev().lastVertexCount, 19998);
  GR_SetVertexBufferMethod(7);  // ignored
  EXPECT_EQ(GR_GetVertexBufferMethod(), 2);
}

TEST_F(BatchTest, UnallocatedVerticesAreNotDrawn) {
  for (int method : {0, 1, 2}) {
    GR_SetVertexBufferMethod(method);
    Dev().ClearLog();
    GR_AllocVerts(4, nullptr, 16, 12);
    GR_UnallocVerts(6);
    GraphicsFlush();
    EXPECT_EQ(Dev().lastVertexCount, 6) << "method " << method;
  }
}

TEST_F(BatchTest, PooledBuffersRestFourFramesAfterUse) {
  GR_SetVertexBufferMethod(1);
  Dev().ClearLog();
  GR_AllocVerts(4, nullptr, 16, 3);
  GraphicsFlush();
  GR_AllocVerts(4, nullptr, 24, 3);
  GraphicsFlush();
  GR_AllocVerts(4, nullptr, 16, 3);  // same frame: the first buffer again
  GraphicsFlush();
  EXPECT_EQ(Dev().CountOf("CreateVertexBuffer"), 2);
  for (int frame = 0; frame < 4; ++frame) {
    GR_VertexBuffers_EndFrame();
    GR_AllocVerts(4, nullptr, 16, 3);
    GraphicsFlush();
  }
  // Frames 1..4 after use each needed a buffer while the used ones rested.
  EXPECT_GT(Dev().CountOf("CreateVertexBuffer"), 2);
}

TEST_F(BatchTest, FailingBufferCreationRaisesTheFatalErrorAndDrawsNothing) {
  Dev().refuseVertexBuffers = true;
  void* p = GR_AllocVerts(4, nullptr, 16, 3);
  ASSERT_NE(p, nullptr);  // writable scratch memory
  std::memset(p, 0, 48);
  GraphicsFlush();
  ASSERT_EQ(Capture().errors.size(), 1u);
  EXPECT_EQ(Capture().errors[0],
            "Fatal Error: Can not create vertex buffer of size 294912 bytes\n0 vertex buffers allocated with total "
            "size of 0 KB\n");
  EXPECT_EQ(Dev().DrawCalls(), 0);
}

}  // namespace
}  // namespace kv::test
