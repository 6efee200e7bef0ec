#include <cstring>
#include <string>
#include <vector>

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

// Vertices of 24 bytes whose x numbers them, for following them to the draw.
struct NumberedVertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

// Requests of one batch: 'q' a quad (four corners), 't' two triangles of a
// plain request (six vertices). Each draws the triangles its vertices make,
// in request order, however the batch holds them.
struct QuadRequestCase {
  const char* requests;
  int method;
  const char* drawnWith;
};

TEST_F(BatchTest, QuadsAndPlainTrianglesOfOneTextureShareABatchAndDrawTheSameTriangles) {
  const QuadRequestCase cases[] = {
      {"qqq", 0, "DrawIndexedQuads"},  {"qqq", 1, "DrawIndexedQuads"},  {"qqq", 2, "DrawPrimitiveUP"},
      {"tqq", 0, "DrawPrimitive"},     {"qqt", 0, "DrawPrimitive"},     {"qtqtq", 1, "DrawPrimitive"},
      {"qtqtq", 2, "DrawPrimitiveUP"}, {"ttq", 0, "DrawPrimitive"},     {"q", 0, "DrawIndexedQuads"},
  };
  DeviceTexture* texture = MakeTexture();
  for (const QuadRequestCase& c : cases) {
    const std::string label = std::string(c.requests) + " method " + std::to_string(c.method);
    GR_SetVertexBufferMethod(c.method);
    Dev().ClearLog();
    std::vector<NumberedVertex> expected;
    float next = 0;
    for (const char* r = c.requests; *r; ++r) {
      if (*r == 'q') {
        auto* v = static_cast<NumberedVertex*>(GR_AllocQuads(texture, 24, 1));
        NumberedVertex corners[4];
        for (int k = 0; k < 4; ++k) corners[k] = v[k] = {next++, 1, 0, 0xFFFFFFFFu, 0, 0};
        for (int k : {0, 1, 2, 2, 3, 0}) expected.push_back(corners[k]);
      } else {
        auto* v = static_cast<NumberedVertex*>(GR_AllocVerts(4, texture, 24, 6));
        for (int k = 0; k < 6; ++k) expected.push_back(v[k] = {next++, 2, 0, 0xFFFFFFFFu, 0, 0});
      }
    }
    GraphicsFlush();
    EXPECT_EQ(Dev().DrawCalls(), 1) << label;
    EXPECT_EQ(Dev().CountOf(c.drawnWith), 1) << label;
    ASSERT_EQ(Dev().lastVertices.size(), expected.size() * sizeof(NumberedVertex)) << label;
    for (size_t i = 0; i < expected.size(); ++i) {
      NumberedVertex got;
      std::memcpy(&got, Dev().lastVertices.data() + i * sizeof got, sizeof got);
      EXPECT_EQ(got.x, expected[i].x) << label << " vertex " << i;
      EXPECT_EQ(got.y, expected[i].y) << label << " vertex " << i;
    }
  }
}

TEST_F(BatchTest, QuadsBreakBatchesAsTheirTrianglesWould) {
  DeviceTexture* a = MakeTexture();
  DeviceTexture* b = MakeTexture();
  Dev().ClearLog();
  GR_AllocQuads(a, 24, 1);
  GR_AllocQuads(b, 24, 1);
  GR_SetBlendMode(1);
  GR_AllocQuads(b, 24, 1);
  GR_SetBlendMode(0);
  GR_AllocQuads(b, 16, 1);     // another vertex type
  GR_AllocVerts(5, b, 16, 4);  // a strip
  GR_AllocQuads(b, 16, 1);     // never joins a strip
  GraphicsFlush();
  EXPECT_EQ(Dev().DrawCalls(), 6);
}

TEST_F(BatchTest, ABatchOfQuadsWithoutRoomForItsTrianglesStartsAnew) {
  // 3,070 quads (12,280 vertices of 24 bytes) fill 294,720 of the ring's
  // 294,912 bytes: as triangles they would not fit, so the plain request
  // opens a new batch.
  DeviceTexture* t = MakeTexture();
  Dev().ClearLog();
  std::memset(GR_AllocQuads(t, 24, 3070), 0, 3070 * 4 * 24);
  auto* v = static_cast<NumberedVertex*>(GR_AllocVerts(4, t, 24, 6));
  for (int k = 0; k < 6; ++k) v[k] = {static_cast<float>(k + 7), 0, 0, 0, 0, 0};
  GraphicsFlush();
  EXPECT_EQ(Dev().DrawCalls(), 2);
  EXPECT_EQ(Dev().CountOf("DrawIndexedQuads"), 1);
  ASSERT_EQ(Dev().lastVertexCount, 6);
  NumberedVertex first;
  std::memcpy(&first, Dev().lastVertices.data(), sizeof first);
  EXPECT_EQ(first.x, 7.0f);
}

TEST_F(BatchTest, UnallocatingFromABatchOfQuadsCountsSixVerticesAQuad) {
  DeviceTexture* t = MakeTexture();
  Dev().ClearLog();
  std::memset(GR_AllocQuads(t, 24, 3), 0, 3 * 4 * 24);
  GR_UnallocVerts(6);
  GraphicsFlush();
  EXPECT_EQ(Dev().CountOf("DrawIndexedQuads"), 1);
  EXPECT_EQ(Dev().lastVertexCount, 12);  // two quads as triangles
}

}  // namespace
}  // namespace kv::test
