// Debug drawing through recording primitives: what the world's debug view
// and a body's outline draw, in pixels, and the colours they leave.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/world/physics/physics_debug_draw.h"
#include "tests/engine/world/physics/physics_fixture.h"

namespace kv {
namespace {

std::vector<std::string>& Drawn() {
  static std::vector<std::string> calls;
  return calls;
}
uint32_t& Colour() {
  static uint32_t colour = 0;
  return colour;
}

std::string Text(const char* format, ...) {
  char text[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

class PhysicsDebugDrawTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Drawn().clear();
    Colour() = 0x123456;
    PhysicsDrawHooks& h = Physics_DrawHooks();
    h.setColour = [](uint32_t c) { Colour() = c; };
    h.line = [](float x1, float y1, float x2, float y2) {
      Drawn().push_back(Text("line %.1f,%.1f %.1f,%.1f %06x", x1, y1, x2, y2, Colour()));
    };
    h.triangle = [](float x1, float y1, float x2, float y2, float x3, float y3, bool outline) {
      Drawn().push_back(Text("tri %.1f,%.1f %.1f,%.1f %.1f,%.1f %d %06x", x1, y1, x2, y2, x3, y3, outline, Colour()));
    };
    h.ellipse = [](float x1, float y1, float x2, float y2, bool outline) {
      Drawn().push_back(Text("ellipse %.1f,%.1f %.1f,%.1f %d %06x", x1, y1, x2, y2, outline, Colour()));
    };
    h.makeColour = [](int32_t r, int32_t g, int32_t b) {
      return static_cast<uint32_t>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
    };
    MakeObject(0, "obj_part");
  }
};

TEST_F(PhysicsDebugDrawTest, WorldViewDrawsWhatTheFlagsAskInThePartsColours) {
  Box(0, 100, 50, 10, 5, 0);  // static: green (0.5, 0.9, 0.5) -> 128, 230, 128
  struct Case {
    uint32_t flags;
    std::vector<std::string> calls;
    uint32_t colourAfter;
  } cases[] = {
      {0, {}, 0x123456},
      {16, {}, 0x123456},
      {32, {}, 0x123456},
      {1,
       {"tri 90.0,45.0 110.0,45.0 110.0,55.0 0 80e680", "tri 90.0,45.0 110.0,55.0 90.0,55.0 0 80e680"},
       0x80e680},
      // The centre of mass: 0.4 m (4 px) along each body axis.
      {4, {"line 100.0,50.0 104.0,50.0 0000ff", "line 100.0,50.0 100.0,54.0 ff0000"}, 0xFF0000},
  };
  for (const Case& c : cases) {
    Drawn().clear();
    Colour() = 0x123456;
    Call("physics_world_draw_debug", {double(c.flags)});
    EXPECT_EQ(Drawn(), c.calls) << "flags " << c.flags;
    EXPECT_EQ(Colour(), c.colourAfter) << "flags " << c.flags;
  }
  // Bounding boxes outline each fixture's box in the library's violet.
  Drawn().clear();
  Call("physics_world_draw_debug", {8});
  ASSERT_EQ(Drawn().size(), 4u);
  EXPECT_EQ(Drawn()[0].substr(Drawn()[0].size() - 6), "e64ce6");
}

TEST_F(PhysicsDebugDrawTest, BodyOutlineIsTurnedWithTheBodyAndCirclesSitAtItsOrigin) {
  CInstance* box = Box(0, 100, 50, 10, 5, 0);
  box->physics_object->SetRotation(90);
  // A circle fixture with its centre moved off the origin.
  CInstance* ball = Circle(0, 200, 50, 5, 0);
  static_cast<b2CircleShape*>(BodyOf(ball)->GetFixtureList()->GetShape())->m_p.Set(3, 0);
  Colour() = 0x00FF00;
  Call("physics_draw_debug", {}, box);
  const std::vector<std::string> turned = {
      "line 105.0,40.0 105.0,60.0 00ff00", "line 105.0,60.0 95.0,60.0 00ff00",
      "line 95.0,60.0 95.0,40.0 00ff00", "line 95.0,40.0 105.0,40.0 00ff00"};
  EXPECT_EQ(Drawn(), turned);
  Drawn().clear();
  Call("physics_draw_debug", {}, ball);
  EXPECT_EQ(Drawn(), std::vector<std::string>{"ellipse 195.0,45.0 205.0,55.0 1 00ff00"});
  Drawn().clear();
  Call("physics_draw_debug", {}, Instance_Create(0, 0, 0));  // no body: nothing, no message
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(PhysicsDebugDrawTest, BodyOutlineMarksItsJoints) {
  CInstance* a = Circle(0, 0, 0, 5, 1);
  CInstance* b = Circle(0, 40, 0, 5, 1);
  Call("physics_joint_revolute_create", {double(a->id), double(b->id), 20, 0, 0, 0, 0, 0, 0, 0, 0});
  Call("physics_joint_distance_create", {double(a->id), double(b->id), 0, 0, 40, 0, 0});
  Call("physics_joint_rope_create", {double(a->id), double(b->id), 0, 0, 40, 0, 60, 0});
  Drawn().clear();
  Colour() = 1;
  Call("physics_draw_debug", {}, a);
  // Joints newest first: the rope draws nothing, the distance a line from
  // anchor to anchor, the revolute an X of 2 px about its anchor.
  const std::vector<std::string> want = {
      "ellipse -5.0,-5.0 5.0,5.0 1 000001", "line 0.0,0.0 40.0,0.0 000001",
      "line 18.0,-2.0 22.0,2.0 000001",     "line 18.0,2.0 22.0,-2.0 000001"};
  EXPECT_EQ(Drawn(), want);
}

}  // namespace
}  // namespace kv
