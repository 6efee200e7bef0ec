// 3D models and their draw cache: the recorder's unrolling and recolouring,
// the commands the built-ins append, the text format in buffers and files
// (round trips, hand-made files, refused input) and what a draw sends to
// the device.
#include <cstring>
#include <string>

#include "engine/data/buffer/buffer_table.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/graphics_recorder.h"
#include "engine/graphics/matrix.h"
#include "engine/graphics/model.h"
#include "engine/graphics/model_format.h"
#include "tests/engine/graphics/surf_fixture.h"
#include "tests/engine/services/scratch_save_area.h"

namespace kv::test {
namespace {

Vertex3D V(float x, uint32_t colour = 0) { return Vertex3D{x, 0, 0, 0, 0, 0, colour, 0, 0}; }

std::vector<float> Xs(const std::vector<Vertex3D>& v) {
  std::vector<float> xs;
  for (const Vertex3D& p : v) xs.push_back(p.x);
  return xs;
}

TEST(GraphicsRecorderTest, UnrollsStripsAndFansIntoLists) {
  const Vertex3D five[5] = {V(0), V(1), V(2), V(3), V(4)};
  struct Case {
    int type, n;
    std::vector<float> triangles, lines, points;
  };
  const Case cases[] = {
      {kPrimTriangleStrip, 5, {0, 1, 2, 3, 2, 1, 2, 3, 4}, {}, {}},
      {kPrimTriangleFan, 4, {0, 1, 2, 0, 2, 3}, {}, {}},
      {kPrimTriangleStrip, 2, {}, {}, {}},
      {kPrimTriangleList, 3, {0, 1, 2}, {}, {}},
      {kPrimLineStrip, 3, {}, {0, 1, 1, 2}, {}},
      {kPrimLineStrip, 1, {}, {}, {}},
      {kPrimLineList, 4, {}, {0, 1, 2, 3}, {}},
      {kPrimPointList, 2, {}, {}, {0, 1}},
      {9, 2, {}, {}, {0, 1}},  // unknown types are kept as points
  };
  for (const Case& c : cases) {
    GraphicsRecorder r;
    r.Record(c.type, c.n, five);
    EXPECT_EQ(Xs(r.triangles.vertices), c.triangles) << c.type << "/" << c.n;
    EXPECT_EQ(Xs(r.lines.vertices), c.lines) << c.type << "/" << c.n;
    EXPECT_EQ(Xs(r.points.vertices), c.points) << c.type << "/" << c.n;
  }
}

TEST(GraphicsRecorderTest, RecolourChangesOnlyDrawColourVertices) {
  const uint32_t white = 0xFFFFFFFEu, explicitRed = 0xFFFF0001u;
  GraphicsRecorder r;
  r.colour = white;
  const Vertex3D tri[3] = {V(0, white), V(1, explicitRed), V(2, white)};
  r.Record(kPrimTriangleList, 3, tri);
  r.Record(kPrimPointList, 1, tri);
  r.Recolour(0xFF0000FFu);  // bit 0 is cleared on the way
  EXPECT_EQ(r.colour, 0xFF0000FEu);
  EXPECT_EQ(r.triangles.vertices[0].colour, 0xFF0000FEu);
  EXPECT_EQ(r.triangles.vertices[1].colour, explicitRed);
  EXPECT_EQ(r.triangles.vertices[2].colour, 0xFF0000FEu);
  EXPECT_EQ(r.points.vertices[0].colour, 0xFF0000FEu);

  r.colour = 1;  // bit 0 set: left alone
  r.Recolour(0xFF00FF00u);
  EXPECT_EQ(r.colour, 1u);
  EXPECT_EQ(r.triangles.vertices[0].colour, 0xFF0000FEu);
}

class ModelTest : public ScriptGraphicsTest {
 protected:
  void SetUp() override {
    ScriptGraphicsTest::SetUp();
    Draw().colour = 0xFFFFFFFFu;
    model_ = static_cast<int>(Call("d3d_model_create").real);
  }
  const std::vector<ModelCommand>& Commands(int index) { return D3DModel_Get(index)->Commands(); }
  // A model using every kind of value: a coloured strip, a closed cylinder
  // with 24 steps and an ellipsoid.
  void Build(int m) {
    Call("d3d_model_primitive_begin", {m, kPrimTriangleStrip});
    Call("d3d_model_vertex", {m, 1, 2.5, -3});
    Call("d3d_model_vertex_colour", {m, 4, 5, 6, 255, 0.5});
    Call("d3d_model_vertex_normal_texture_colour", {m, 0, 1, 0, 0, 0, 1, 0.25, 0.75, 16777215, 1});
    Call("d3d_model_primitive_end", {m});
    Call("d3d_model_cylinder", {m, 0, 0, 0, 10, 10, 20, 1, 2, 1, 24});
    Call("d3d_model_ellipsoid", {m, 0, 0, 0, 8, 8, 8, 1, 1, 12});
  }
  bool Logged(const std::string& part) const {
    for (const std::string& l : Capture().log)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  int model_ = -1;
};

bool SameCommands(const std::vector<ModelCommand>& a, const std::vector<ModelCommand>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind || std::memcmp(a[i].value, b[i].value, sizeof a[i].value) != 0) return false;
  return true;
}

TEST_F(ModelTest, BuiltinsAppendCommandsWithIntegerFields) {
  Build(model_);
  const auto& c = Commands(model_);
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[0].kind, kModelPrimitiveBegin);
  EXPECT_EQ(c[0].F(0), 5.0f);  // the primitive kind as a float
  EXPECT_EQ(c[1].F(1), 2.5f);
  EXPECT_EQ(c[2].kind, kModelVertexColour);
  EXPECT_EQ(c[2].I(3), 255);
  EXPECT_EQ(c[2].F(4), 0.5f);
  EXPECT_EQ(c[3].I(8), 16777215);
  EXPECT_EQ(c[5].kind, kModelCylinder);
  EXPECT_EQ(c[5].I(8), 1);
  EXPECT_EQ(c[5].I(9), 24);
  EXPECT_EQ(c[6].I(8), 12);
  // Bad indices change nothing and report nothing.
  Call("d3d_model_vertex", {model_ + 1, 1, 1, 1});
  Call("d3d_model_vertex", {-1, 1, 1, 1});
  EXPECT_EQ(Commands(model_).size(), 7u);
  EXPECT_TRUE(Capture().errors.empty());
}

TEST_F(ModelTest, BufferRoundTripKeepsEveryValue) {
  Build(model_);
  const int32_t b = Buffer_Create(64, BUFFER_GROW, 1);
  Buffer_Get(b)->Seek(BUFFER_SEEK_START, 3);  // loading ignores the cursor
  Call("d3d_model_save_buffer", {model_, b});
  Buffer* buffer = Buffer_Get(b);
  EXPECT_EQ(buffer->Tell(), 0);
  const std::string bytes(reinterpret_cast<const char*>(buffer->Data()), static_cast<size_t>(buffer->UsedSize()));
  EXPECT_EQ(bytes.substr(3, 5), std::string("100\n\0", 5));
  EXPECT_NE(bytes.find(std::string("7\n\0", 3)), std::string::npos);
  const char kLine[] = "3 4.0000 5.0000 6.0000 255.0000 0.5000 0.0000 0.0000 0.0000 0.0000 0.0000\n";
  EXPECT_NE(bytes.find(std::string(kLine, sizeof kLine)), std::string::npos);  // with its zero byte

  const int other = static_cast<int>(Call("d3d_model_create").real);
  EXPECT_NE(other, model_);
  Call("d3d_model_load_buffer", {other, b});
  EXPECT_TRUE(Capture().CountLine("Calling d3d_model_load_buffer\n", 1));
  EXPECT_TRUE(SameCommands(Commands(other), Commands(model_)));
  Buffer_Delete(b);
}

TEST_F(ModelTest, FileRoundTripUsesTheSaveAreaAndTheFileLayout) {
  ScratchSaveArea area;
  ASSERT_TRUE(area.ok());
  Call("d3d_model_save", {model_, "models/empty.txt"});
  EXPECT_EQ(ScratchSaveArea::Read(area.Save("models/empty.txt")), "100\r\n0\r\n");
  EXPECT_EQ(Call("d3d_model_load", {model_, "models/empty.txt"}).real, 1);
  EXPECT_TRUE(Commands(model_).empty());

  Call("d3d_model_vertex_colour", {model_, 1, 2.5, -3, 255, 0.5});
  Call("d3d_model_save", {model_, "m.txt"});
  EXPECT_EQ(ScratchSaveArea::Read(area.Save("m.txt")),
            "100\r\n1\r\n3     1.0000     2.5000    -3.0000   255.0000     0.5000     0.0000     0.0000     0.0000"
            "     0.0000     0.0000\r\n");

  Build(model_);
  Call("d3d_model_save", {model_, "m.txt"});
  const int other = static_cast<int>(Call("d3d_model_create").real);
  EXPECT_EQ(Call("d3d_model_load", {other, "m.txt"}).real, 1);
  EXPECT_TRUE(SameCommands(Commands(other), Commands(model_)));

  EXPECT_EQ(Call("d3d_model_load", {other, "nothere.txt"}).real, 0);
  EXPECT_TRUE(Capture().CountLine("d3d_model_load - unable to find file nothere.txt\n", 1));
  EXPECT_EQ(Commands(other).size(), Commands(model_).size());
}

TEST_F(ModelTest, HandMadeFileWithMixedLineEndsLoads) {
  ScratchSaveArea area;
  ASSERT_TRUE(area.ok());
  // A zero byte ends the first command's line; the text is taken whole
  // (its length from the array, not past the literal's end).
  const char kText[] =
      "\n100\r\n\r\n2\n"
      "11 0 0 0 10 10 20 1 2 1.9 24.7\0"
      "3 1 2 3 255.9 0.25 0 0 0 0 0";
  const std::string text(kText, sizeof kText - 1);
  ScratchSaveArea::Write(area.Game("hand.txt"), text);  // found through the read mapping
  EXPECT_EQ(Call("d3d_model_load", {model_, "hand.txt"}).real, 1);
  const auto& c = Commands(model_);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].kind, kModelCylinder);
  EXPECT_EQ(c[0].F(5), 20.0f);
  EXPECT_EQ(c[0].I(8), 1);   // integer fields are truncated
  EXPECT_EQ(c[0].I(9), 24);
  EXPECT_EQ(c[1].I(3), 255);
  EXPECT_EQ(c[1].F(4), 0.25f);
}

TEST_F(ModelTest, CorruptInputIsRefusedAndLeavesTheModelAlone) {
  ScratchSaveArea area;
  ASSERT_TRUE(area.ok());
  Call("d3d_model_vertex", {model_, 7, 8, 9});
  const std::vector<ModelCommand> before = Commands(model_);
  struct Case {
    std::string text, reason;
  };
  const Case cases[] = {
      {"", "unsupported version line"},
      {"101\n0\n", "unsupported version line"},
      {"100 \n0\n", "unsupported version line"},
      {"100\n", "bad command count"},
      {"100\nmany\n", "bad command count"},
      {"100\n-1\n", "bad command count"},
      {"100\n99999999999\n", "bad command count"},
      {"100\n3\n2 1 1 1 0 0 0 0 0 0 0\n", "data ends after 1 of 3 commands"},
      {"100\n2000000000\n2 1 1 1 0 0 0 0 0 0 0\n", "data ends after 1 of 2000000000 commands"},
      {"100\n1\n2 1 1 1 0 0 0 0 0 0\n", "command 1: fewer than eleven numbers"},
      {"100\n1\n2 1 1 1 0 0 0 0 0 0 x\n", "command 1: fewer than eleven numbers"},
      {"100\n1\n2 1 1 1 0 0 0 0 0 0 0 5\n", "command 1: text after the eleventh number"},
      {"100\n1\n16 1 1 1 0 0 0 0 0 0 0\n", "command 1: unknown command kind 16"},
      {"100\n1\nx\n", "command 1: no command kind"},
  };
  const int32_t b = Buffer_Create(16, BUFFER_GROW, 1);
  for (const Case& c : cases) {
    Capture().log.clear();
    ScratchSaveArea::Write(area.Save("bad.txt"), c.text);
    EXPECT_EQ(Call("d3d_model_load", {model_, "bad.txt"}).real, 1) << c.text;
    EXPECT_TRUE(Capture().CountLine("d3d_model_load - " + c.reason + " in file bad.txt; model left unchanged\n", 1))
        << c.text << (Capture().log.empty() ? "" : Capture().log.back());
    EXPECT_TRUE(SameCommands(Commands(model_), before)) << c.text;

    Buffer_Get(b)->Resize(0);
    Buffer_Get(b)->WriteBlock(c.text.data(), 1, static_cast<int64_t>(c.text.size()));
    Call("d3d_model_load_buffer", {model_, b});
    EXPECT_TRUE(Logged("d3d_model_load_buffer - " + c.reason + " in buffer")) << c.text;
    EXPECT_TRUE(SameCommands(Commands(model_), before)) << c.text;
  }
  Buffer_Delete(b);
  Capture().log.clear();
  Call("d3d_model_load_buffer", {model_, b});
  EXPECT_TRUE(Logged("buffer " + std::to_string(b) + " does not exist"));
  EXPECT_TRUE(SameCommands(Commands(model_), before));
  Call("d3d_model_save_buffer", {model_, b});  // nothing to write to: no effect, no crash
}

class ModelDrawTest : public ModelTest {
 protected:
  // A triangle strip of five draw-colour vertices and one explicit red one.
  void Strip(int m) {
    Call("d3d_model_primitive_begin", {m, kPrimTriangleStrip});
    for (int i = 0; i < 4; ++i) Call("d3d_model_vertex", {m, i, i * 2, 0});
    Call("d3d_model_vertex_colour", {m, 9, 9, 0, 255, 1});
    Call("d3d_model_primitive_end", {m});
  }
  std::vector<gfx::RecordingDevice::Call> Draws() {
    std::vector<gfx::RecordingDevice::Call> out;
    for (const auto& c : Dev().calls)
      if (c.name == "DrawPrimitive") out.push_back(c);
    return out;
  }
  std::vector<Vertex3D> LastVertices() {
    std::vector<Vertex3D> v(Dev().lastVertices.size() / sizeof(Vertex3D));
    std::memcpy(v.data(), Dev().lastVertices.data(), v.size() * sizeof(Vertex3D));
    return v;
  }
};

TEST_F(ModelDrawTest, FirstDrawRecordsLaterDrawsReuseTheBuffers) {
  Strip(model_);
  Call("d3d_model_wall", {model_, 0, 0, 0, 4, 0, 4, 1, 1});
  Matrix44 before;
  GR_GetMatrix(kMatrixWorld, &before);
  Dev().ClearLog();
  Call("d3d_model_draw", {model_, 10, 0, 0, -1});
  auto draws = Draws();
  ASSERT_EQ(draws.size(), 1u);  // the strip and the wall both end up as one triangle list
  EXPECT_EQ(draws[0].a, kPrimTriangleList);
  EXPECT_EQ(draws[0].c, 3 + 2);
  const std::vector<Vertex3D> v = LastVertices();
  ASSERT_EQ(v.size(), 15u);
  EXPECT_EQ(v[3].x, 3.0f);  // second strip triangle turned round: (3, 2, 1)
  EXPECT_EQ(v[5].x, 1.0f);
  EXPECT_EQ(v[0].colour, 0xFFFFFFFEu);
  EXPECT_EQ(Dev().CountOf("CreateVertexBuffer"), 1);
  Matrix44 after;
  GR_GetMatrix(kMatrixWorld, &after);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);

  // Commands added after the first draw do not show until a reload.
  Call("d3d_model_vertex", {model_, 1, 1, 1});
  Dev().ClearLog();
  Call("d3d_model_draw", {model_, 0, 0, 0, -1});
  draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].c, 5);
  EXPECT_EQ(Dev().CountOf("CreateVertexBuffer"), 0);
  EXPECT_EQ(D3DModel_Get(model_)->Recordings().size(), 1u);
}

TEST_F(ModelDrawTest, DrawColourChangeRecoloursOnlyDrawColourVertices) {
  Strip(model_);
  Call("d3d_model_draw", {model_, 0, 0, 0, -1});
  Draw().colour = 0xFF00FF00u;
  Dev().ClearLog();
  Call("d3d_model_draw", {model_, 0, 0, 0, -1});
  EXPECT_EQ(Dev().CountOf("CreateVertexBuffer"), 1);  // rebuilt, not recorded again
  int green = 0, red = 0;
  for (const Vertex3D& p : LastVertices()) {
    green += p.colour == 0xFF00FF00u;
    red += p.colour == 0xFFFF0000u;  // script red 255, red's low bit already set
  }
  EXPECT_EQ(red, 1);  // vertex 4 appears in one triangle
  EXPECT_EQ(green, 8);
}

TEST_F(ModelDrawTest, EachTextureKeepsItsOwnRecordingUntilItsTextureChanges) {
  Strip(model_);
  const uint32_t px[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  const int t = GR_Texture_Create(2, 2, px, sizeof px);
  ASSERT_GE(t, 0);
  Call("d3d_model_draw", {model_, 0, 0, 0, -1});
  Call("d3d_model_draw", {model_, 0, 0, 0, t});
  const D3DModel* m = D3DModel_Get(model_);
  ASSERT_EQ(m->Recordings().size(), 2u);
  const GraphicsRecorder* textured = m->Recordings()[1].get();
  EXPECT_EQ(textured->deviceTexture, GR_Texture_GetDeviceTexture(t));
  Dev().ClearLog();
  Call("d3d_model_draw", {model_, 0, 0, 0, -1});
  EXPECT_EQ(Dev().CountOf("CreateVertexBuffer"), 0);

  // The texture goes away: its recording is dropped and made again.
  GR_Texture_Free(t);
  Call("d3d_model_draw", {model_, 0, 0, 0, t});
  ASSERT_EQ(m->Recordings().size(), 2u);
  EXPECT_EQ(m->Recordings()[1]->deviceTexture, nullptr);

  Call("d3d_model_clear", {model_});
  EXPECT_TRUE(m->Recordings().empty());
  EXPECT_TRUE(m->Commands().empty());
}

TEST_F(ModelDrawTest, ModelWithoutDrawColourVerticesKeepsColourZero) {
  Call("d3d_model_primitive_begin", {model_, kPrimLineList});
  Call("d3d_model_vertex_colour", {model_, 0, 0, 0, 255, 1});
  Call("d3d_model_vertex_colour", {model_, 1, 0, 0, 255, 1});
  Call("d3d_model_primitive_end", {model_});
  Call("d3d_model_draw", {model_, 0, 0, 0, -1});
  const D3DModel* m = D3DModel_Get(model_);
  EXPECT_EQ(m->Recordings()[0]->colour, 0u);
  const auto draws = Draws();
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws.back().a, kPrimLineList);
  EXPECT_EQ(draws.back().c, 1);
  EXPECT_EQ(GraphicsRecorder_Active(), nullptr);
}

TEST_F(ModelDrawTest, DestroyFreesTheSlotForReuseAndBuffersGoBack) {
  Strip(model_);
  Call("d3d_model_draw", {model_, 0, 0, 0, -1});
  const int live = Dev().LiveVertexBuffers();
  const int second = static_cast<int>(Call("d3d_model_create").real);
  Call("d3d_model_destroy", {model_});
  EXPECT_EQ(D3DModel_Get(model_), nullptr);
  EXPECT_EQ(Dev().LiveVertexBuffers(), live - 1);
  Call("d3d_model_draw", {model_, 0, 0, 0, -1});  // a free slot does nothing
  Call("d3d_model_destroy", {model_});
  EXPECT_EQ(static_cast<int>(Call("d3d_model_create").real), model_);
  EXPECT_NE(second, model_);
}

}  // namespace
}  // namespace kv::test
