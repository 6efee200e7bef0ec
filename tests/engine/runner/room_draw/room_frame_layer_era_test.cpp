// The same room in the layer-era runtime: its view gets a camera from the
// room record when the archive is read, the live room a copy of it, and the
// frame is drawn through that camera (the view's own rectangle is ignored).
#include "engine/resources/room_draw/camera.h"
#include "engine/world/room_record.h"
#include "engine/world/world_state.h"
#include "tests/engine/runner/room_draw/room_frame_fixture.h"

namespace kv::room_frame_test {
namespace {

TEST_F(RoomFrameTest, LayerEraViewDrawsThroughItsCamera) {
  std::string why;
  if (!Start(nullptr, &why, true)) {
    if (why == "no OpenGL device") GTEST_SKIP() << why;
    FAIL() << why;
  }
  ASSERT_TRUE(World_Modes().layerEra);
  CCameraManager& m = Camera_Manager();
  ASSERT_NE(m.Find(Camera_DefaultId()), nullptr);

  const CRoom* definition = Room_Get(0);
  CRoom* room = World_CurrentRoom();
  ASSERT_NE(definition, nullptr);
  const int recordCamera = definition->views[0].camera;
  const int liveCamera = room->views[0].camera;
  ASSERT_NE(m.Find(recordCamera), nullptr);
  ASSERT_NE(liveCamera, recordCamera);
  CCamera* c = m.Find(liveCamera);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(m.QuickEntry(1), c);
  EXPECT_NE(m.ScriptInstance(), nullptr);
  EXPECT_FLOAT_EQ(c->ViewX(), 40);
  EXPECT_FLOAT_EQ(c->ViewY(), 30);
  EXPECT_FLOAT_EQ(c->ViewWidth(), 100);
  EXPECT_FLOAT_EQ(c->ViewHeight(), 75);
  EXPECT_FLOAT_EQ(c->BorderX(), 12);
  EXPECT_FLOAT_EQ(c->BorderY(), 14);
  EXPECT_FLOAT_EQ(c->SpeedX(), 3);
  EXPECT_FLOAT_EQ(c->SpeedY(), 5);
  EXPECT_EQ(c->Target(), -1);

  // Only the camera says what the view shows.
  room->views[0].viewX = 900;
  room->views[0].viewY = 700;
  const std::vector<uint32_t> px = DrawFrame(false);
  ExpectFrame(px, 2);
}

}  // namespace
}  // namespace kv::room_frame_test
