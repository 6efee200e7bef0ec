#include "engine/graphics/vertex_buffer.h"

#include <cstring>

#include "engine/core/error_report.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/graphics/gr_vertex_format.h"
#include "engine/graphics/surface_internal.h"
#include "tests/engine/graphics/draw_fixture.h"

namespace kv::test {
namespace {

class VertexBufferTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    InitVertexBufferFunctions();
  }

  // {position float2, colour}: 12 bytes a vertex.
  static double PosColourFormat() {
    vertex_format_begin();
    vertex_format_add_position();
    vertex_format_add_colour();
    return vertex_format_end();
  }
  // {position 3d, colour, texcoord}: 24 bytes a vertex.
  static double Format24() {
    vertex_format_begin();
    vertex_format_add_position_3d();
    vertex_format_add_colour();
    vertex_format_add_textcoord();
    return vertex_format_end();
  }

  // The last fatal error's report (cleared for the next check).
  static std::string TakeFatal() {
    std::string text = LastErrorText();
    ResetErrorState();
    return text;
  }
  static bool FatalWas(const char* text) { return TakeFatal().find(text) != std::string::npos; }

  // A buffer of `count` 12-byte vertices with colour c.
  double BuildTriangle(double format, const float (*xy)[2], int count, double colour, double alpha) {
    const double vb = Call("vertex_create_buffer");
    Call("vertex_begin", {vb, format});
    for (int i = 0; i < count; ++i) {
      Call("vertex_position", {vb, xy[i][0], xy[i][1]});
      Call("vertex_colour", {vb, colour, alpha});
    }
    Call("vertex_end", {vb});
    return vb;
  }
};

TEST_F(VertexBufferTest, WrittenBytesFollowTheFormatAndTheBufferGrows) {
  const double f = PosColourFormat();
  const double vb = Call("vertex_create_buffer_ext", {10});
  EXPECT_EQ(Call("vertex_get_buffer_size", {vb}), 256);
  Call("vertex_begin", {vb, f});
  // Elements are found by usage and type: colour before position is fine.
  Call("vertex_colour", {vb, 0x0000FF, 0.5});
  Call("vertex_position", {vb, 1.5, -2});
  Call("vertex_position", {vb, 3, 4});
  Call("vertex_argb", {vb, 4278255360.0});  // 0xFF00FF00
  Call("vertex_position", {vb, 0, 0});
  Call("vertex_colour", {vb, 0x00FF00, 7});
  Call("vertex_position", {vb, 0, 0});
  Call("vertex_colour", {vb, 0xFF0000, -1});
  Call("vertex_end", {vb});
  EXPECT_EQ(LastErrorText(), "");
  EXPECT_EQ(Call("vertex_get_number", {vb}), 4);

  const VertexBuffer* b = VertexBuffer_Get(static_cast<int64_t>(vb));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->used, 48);
  float xy[2];
  uint32_t colours[4];
  std::memcpy(xy, b->data.data(), 8);
  for (int i = 0; i < 4; ++i) std::memcpy(&colours[i], b->data.data() + i * 12 + 8, 4);
  EXPECT_EQ(xy[0], 1.5f);
  EXPECT_EQ(xy[1], -2.0f);
  EXPECT_EQ(colours[0], 0x7FFF0000u);  // red 0xBBGGRR, alpha 127 (0.5 x 255 truncated)
  EXPECT_EQ(colours[1], 0xFF00FF00u);  // argb unchanged
  EXPECT_EQ(colours[2], 0xFF00FF00u);  // alpha above 1 -> 255
  EXPECT_EQ(colours[3], 0x000000FFu);  // blue, alpha below 0 -> 0

  // 22 vertices (264 bytes) pass the 256 bytes: 256 + 128 + 12.
  Call("vertex_begin", {vb, f});
  for (int i = 0; i < 22; ++i) {
    Call("vertex_position", {vb, static_cast<double>(i), 0});
    Call("vertex_argb", {vb, static_cast<double>(i)});
  }
  Call("vertex_end", {vb});
  EXPECT_EQ(Call("vertex_get_number", {vb}), 22);
  EXPECT_EQ(Call("vertex_get_buffer_size", {vb}), 396);
  uint32_t last = 0;
  std::memcpy(&last, b->data.data() + 21 * 12 + 8, 4);
  EXPECT_EQ(last, 21u);
}

TEST_F(VertexBufferTest, GenericWritersFillCustomElementsInOrder) {
  vertex_format_begin();
  vertex_format_add_custom(4, 5);  // float4 blend weight
  vertex_format_add_custom(6, 6);  // ubyte4 blend indices
  vertex_format_add_normal();
  vertex_format_add_custom(1, 12);  // float1 fog
  const double f = vertex_format_end();
  const double vb = Call("vertex_create_buffer");
  Call("vertex_begin", {vb, f});
  Call("vertex_float4", {vb, 1, 2, 3, 4});
  Call("vertex_ubyte4", {vb, 1, 258, 255, -1});
  Call("vertex_normal", {vb, 0, 0, 1});
  Call("vertex_float1", {vb, 9});
  Call("vertex_end", {vb});
  EXPECT_EQ(LastErrorText(), "");
  const VertexBuffer* b = VertexBuffer_Get(static_cast<int64_t>(vb));
  ASSERT_EQ(b->used, 36);
  float f4[4], n[3], f1;
  std::memcpy(f4, b->data.data(), 16);
  std::memcpy(n, b->data.data() + 20, 12);
  std::memcpy(&f1, b->data.data() + 32, 4);
  EXPECT_EQ(f4[3], 4.0f);
  EXPECT_EQ(b->data[16], 1);
  EXPECT_EQ(b->data[17], 2);  // low byte of 258
  EXPECT_EQ(b->data[18], 255);
  EXPECT_EQ(b->data[19], 255);  // low byte of -1
  EXPECT_EQ(n[2], 1.0f);
  EXPECT_EQ(f1, 9.0f);
}

TEST_F(VertexBufferTest, BuilderMisuseReportsItsErrors) {
  const double f = PosColourFormat();
  const double vb = Call("vertex_create_buffer");

  Call("vertex_position", {vb, 0, 0});
  EXPECT_TRUE(FatalWas("VERTEX BUILDER: Must use vertex_begin() before writing to buffer"));
  Call("vertex_begin", {vb, 12345});
  Call("vertex_begin", {99, f});
  Call("vertex_begin", {vb, f});
  Call("vertex_position", {vb, 0, 0});
  Call("vertex_position", {vb, 1, 1});
  EXPECT_TRUE(FatalWas("VERTEX BUILDER: element already written, must write the whole vertex first\n\n"));
  Call("vertex_normal", {vb, 0, 0, 1});
  EXPECT_TRUE(FatalWas("VERTEX BUILDER: Vertex format does not contain selected type.\n\n"));
  Call("vertex_float2", {vb, 0, 0});  // float2 matches the position by type: already written
  EXPECT_TRUE(FatalWas("VERTEX BUILDER: element already written"));
  Call("vertex_position", {vb, 0});
  EXPECT_TRUE(FatalWas("VERTEX BUILDER: Illegal argument count"));
  Call("vertex_position", {-1, 0, 0});
  EXPECT_TRUE(FatalWas("VERTEX BUILDER: Illegal vertex buffer specified."));
  Call("vertex_freeze", {vb});
  EXPECT_TRUE(FatalWas("vertex_freeze: must end the vertex builder first"));
  Call("vertex_end", {vb});  // half a vertex written
  EXPECT_EQ(Call("vertex_get_number", {vb}), 0);

  ASSERT_EQ(Capture().errors.size(), 3u);
  EXPECT_EQ(Capture().errors[0], "Illegal vertex format specified");
  EXPECT_EQ(Capture().errors[1], "Illegal vertex buffer specified");
  EXPECT_EQ(Capture().errors[2], "Must finish writing vertex before end.");

  // A format deleted while the buffer is begun is refused, never read.
  vertex_format_delete(static_cast<uint32_t>(f));
  Call("vertex_argb", {vb, 0});
  EXPECT_TRUE(FatalWas("VERTEX BUILDER: vertex format invalid\n\n"));
}

TEST_F(VertexBufferTest, SubmitDeleteAndQueryErrors) {
  const double f = PosColourFormat();
  const double vb = Call("vertex_create_buffer");
  EXPECT_EQ(Call("vertex_submit", {vb, 4, -1}), -1);
  EXPECT_TRUE(FatalWas("vertex_submit: Must finish with vertex_end() before submitting."));
  Call("vertex_begin", {vb, f});
  Call("vertex_end", {vb});
  Call("vertex_submit", {vb, 7, -1});
  EXPECT_TRUE(FatalWas("vertex_submit: Primitive type error."));
  Call("vertex_submit", {vb, 4, 123456});
  EXPECT_EQ(Capture().errors.back(), "Illegal texture supplied.");

  EXPECT_EQ(Call("vertex_delete_buffer", {vb}), -1);
  EXPECT_EQ(LastErrorText(), "");
  Call("vertex_submit", {vb, 4, -1});
  EXPECT_TRUE(FatalWas("vertex_submit: Illegal vertex buffer specified."));
  Call("vertex_delete_buffer", {vb});
  EXPECT_TRUE(FatalWas("vertex_delete_buffer: Invalid vertex buffer specified"));
  EXPECT_EQ(Call("vertex_get_number", {vb}), 0);
  EXPECT_TRUE(FatalWas("vertex_get_number: specified vertex buffer doesn't exists"));
  EXPECT_EQ(Call("vertex_get_buffer_size", {vb}), -1);
  EXPECT_EQ(Capture().errors.back(), "Vertex Buffer index is out of range");
  EXPECT_EQ(Call("vertex_create_buffer", {1}), -1);
  EXPECT_TRUE(FatalWas("vertex_create_buffer: Illegal argument count"));
  // -1 taken as unsigned asks for 4 GiB: refused rather than allocated.
  EXPECT_EQ(Call("vertex_create_buffer_ext", {-1}), -1);
  EXPECT_TRUE(FatalWas("vertex_create_buffer_ext: size too large"));

  // The freed slot is the next one taken.
  EXPECT_EQ(Call("vertex_create_buffer"), vb);
}

TEST_F(VertexBufferTest, SubmitCopiesTheVerticesIntoTheBatch) {
  const double f = PosColourFormat();
  const float xy[3][2] = {{0, 0}, {10, 0}, {0, 10}};
  const double vb = BuildTriangle(f, xy, 3, 0x00FF00, 1);
  Dev().ClearLog();
  Call("vertex_submit", {vb, 4, -1});
  Call("vertex_submit", {vb, 4, -1});  // the same state: one batch of two triangles
  const auto calls = DrawCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_pair(4, 2));
  ASSERT_EQ(Dev().lastVertices.size(), 72u);
  const VertexBuffer* b = VertexBuffer_Get(static_cast<int64_t>(vb));
  EXPECT_EQ(std::memcmp(Dev().lastVertices.data(), b->data.data(), 36), 0);
  EXPECT_EQ(std::memcmp(Dev().lastVertices.data() + 36, b->data.data(), 36), 0);
}

TEST_F(VertexBufferTest, FreezeDrawsFromADeviceBufferAndRefusesFurtherWriting) {
  const double f = PosColourFormat();
  const float xy[3][2] = {{0, 0}, {10, 0}, {0, 10}};
  const double vb = BuildTriangle(f, xy, 3, 0xFF, 1);
  std::vector<uint8_t> bytes(VertexBuffer_Get(static_cast<int64_t>(vb))->data.begin(),
                             VertexBuffer_Get(static_cast<int64_t>(vb))->data.begin() + 36);
  EXPECT_EQ(Call("vertex_freeze", {vb}), -1);
  const VertexBuffer* b = VertexBuffer_Get(static_cast<int64_t>(vb));
  EXPECT_TRUE(b->frozen);
  EXPECT_TRUE(b->data.empty());
  EXPECT_EQ(Call("vertex_get_number", {vb}), 3);

  Dev().ClearLog();
  Call("vertex_submit", {vb, 4, -1});
  const auto calls = DrawCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_pair(4, 1));
  EXPECT_EQ(Dev().lastVertices, bytes);

  Call("vertex_submit", {vb, 6, -1});  // no fans from frozen buffers
  EXPECT_TRUE(FatalWas("vertex_submit: Primitive type error."));
  Call("vertex_freeze", {vb});
  EXPECT_TRUE(FatalWas("vertex_freeze: Illegal vertex buffer specified."));
  Call("vertex_position", {vb, 0, 0});
  EXPECT_TRUE(FatalWas("VERTEX BUILDER: Illegal vertex buffer specified."));
  Call("vertex_begin", {vb, f});
  EXPECT_EQ(Capture().errors.back(), "Illegal vertex buffer specified");

  // The buffer copies see a frozen buffer as frozen.
  RegisterBufferSurfaceBuiltins();
  EXPECT_EQ(Call("buffer_create_from_vertex_buffer", {vb, 0, 1}), -1);
  EXPECT_EQ(Capture().errors.back(), "buffer_create_from_vertex_buffer: Can't create buffer from frozen vertex buffer.");
}

TEST_F(VertexBufferTest, CreatedFromADataBufferAndCopiedBack) {
  const double f = Format24();
  const int32_t source = Buffer_Create(100, BUFFER_FIXED, 1);
  for (int i = 0; i < 100; ++i) Buffer_Get(source)->Data()[i] = static_cast<uint8_t>(i);
  const double vb = Call("vertex_create_buffer_from_buffer", {static_cast<double>(source), f});
  ASSERT_GE(vb, 0);
  EXPECT_EQ(Call("vertex_get_number", {vb}), 4);
  EXPECT_EQ(Call("vertex_get_buffer_size", {vb}), 256);

  // From a wrapping buffer the copy runs round the end: 2 vertices from 90.
  const int32_t wrap = Buffer_Create(100, BUFFER_WRAP, 1);
  std::memcpy(Buffer_Get(wrap)->Data(), Buffer_Get(source)->Data(), 100);
  const double ext = Call("vertex_create_buffer_from_buffer_ext", {static_cast<double>(wrap), f, 90, 2});
  ASSERT_GE(ext, 0);
  const VertexBuffer* e = VertexBuffer_Get(static_cast<int64_t>(ext));
  EXPECT_EQ(e->used, 48);
  EXPECT_EQ(e->data[9], 99);
  EXPECT_EQ(e->data[10], 0);
  EXPECT_EQ(e->data[47], 37);

  // The contents read back through the buffer copies.
  RegisterBufferSurfaceBuiltins();
  const double copy = Call("buffer_create_from_vertex_buffer", {ext, 0, 1});
  ASSERT_GE(copy, 0);
  EXPECT_EQ(Buffer_Get(static_cast<int32_t>(copy))->GetSize(), 48);
  EXPECT_EQ(std::memcmp(Buffer_Get(static_cast<int32_t>(copy))->Data(), e->data.data(), 48), 0);

  struct Bad {
    std::initializer_list<double> args;
    const char* text;
  };
  const Bad bad[] = {
      {{99, f}, "vertex_create_buffer_from_buffer: specified buffer doesn't exists"},
      {{static_cast<double>(source), 5}, "vertex_create_buffer_from_buffer: specified vertex format doesn't exist"},
  };
  for (const Bad& b : bad) {
    EXPECT_EQ(Call("vertex_create_buffer_from_buffer", b.args), -1);
    EXPECT_TRUE(FatalWas(b.text)) << b.text;
  }
  EXPECT_EQ(Call("vertex_create_buffer_from_buffer_ext", {static_cast<double>(source), f, 0, -5}), -1);
  EXPECT_TRUE(FatalWas("vertex_create_buffer_from_buffer_ext: could not create vertex buffer"));
}

TEST_F(VertexBufferTest, LargeListsDrawWholeAndLargeStripsDrawNothing) {
  const double f = Format24();
  const int32_t source = Buffer_Create(70000 * 24, BUFFER_FIXED, 1);
  for (int i = 0; i < 70000 * 24; ++i) Buffer_Get(source)->Data()[i] = static_cast<uint8_t>(i * 7 + i / 251);
  const double vb = Call("vertex_create_buffer_from_buffer_ext", {static_cast<double>(source), f, 0, 70000});
  ASSERT_EQ(Call("vertex_get_number", {vb}), 70000);
  Dev().ClearLog();
  // Past the batch limits the list goes in pieces of whole triangles; every
  // vertex arrives in order.
  Call("vertex_submit", {vb, 4, -1});
  int triangles = 0;
  for (const auto& c : DrawCalls()) triangles += c.first == 4 ? c.second : 0;
  EXPECT_EQ(triangles, 65535 / 3 + 4465 / 3);
  const VertexBuffer* b = VertexBuffer_Get(static_cast<int64_t>(vb));
  ASSERT_GE(Dev().lastVertices.size(), 4465u * 24);
  const size_t tail = Dev().lastVertices.size();
  // The last draw ends at vertex 69,998 (the 70,000th completes no triangle).
  EXPECT_EQ(std::memcmp(Dev().lastVertices.data(), b->data.data() + 69999 * 24 - tail, tail), 0);
  Dev().ClearLog();
  Call("vertex_submit", {vb, 5, -1});
  EXPECT_TRUE(DrawCalls().empty());
}

TEST_F(VertexBufferTest, FastWritersStoreInOrderWithoutOverrunningTheBuffer) {
  vertex_format_begin();
  vertex_format_add_custom(1, 12);  // one float a vertex
  const double f = vertex_format_end();
  const double vb = Call("vertex_create_buffer_ext", {0});
  VertexBuffer_SetValidating(false);
  Call("vertex_begin", {vb, f});
  // Each float4 is 16 bytes against a 4-byte stride: the buffer must still grow to hold them.
  for (int i = 0; i < 100; ++i) Call("vertex_float4", {vb, 1, 2, 3, static_cast<double>(i)});
  Call("vertex_end", {vb});
  Call("vertex_position", {-3, 0, 0});  // a bad id does nothing
  VertexBuffer_SetValidating(true);
  const VertexBuffer* b = VertexBuffer_Get(static_cast<int64_t>(vb));
  EXPECT_EQ(b->used, 1600);
  EXPECT_GE(b->capacity, 1600u);
  EXPECT_EQ(b->data.size(), b->capacity);
  float lastValue = 0;
  std::memcpy(&lastValue, b->data.data() + 1596, 4);
  EXPECT_EQ(lastValue, 99.0f);
  EXPECT_EQ(Call("vertex_get_number", {vb}), 100);
  EXPECT_EQ(LastErrorText(), "");
}

}  // namespace
}  // namespace kv::test
