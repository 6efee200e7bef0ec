// Rooms and physics: a live copy of a room with physics gets its world and
// its instances their bodies; objects change bodies; paths move
// kinematic bodies; instances of a room without physics have none.
#include "engine/world/room_live.h"
#include "tests/engine/world/physics/physics_fixture.h"

namespace kv {
namespace {

class PhysicsRoomTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    World_InstanceServices().spriteFrameCount = [](int sprite) { return sprite == 0 ? 1 : -1; };
  }
  // An object using physics with a 20 x 20 box shape (points clockwise on
  // the screen) and a sprite.
  CObject* PhysicsObject(int index, const char* name, uint32_t shape = 1) {
    CObject* o = MakeObject(index, name, -1, 0);
    o->uses_physics = true;
    o->physics.shape = shape;
    o->physics.density = 1;
    o->physics.points = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    return o;
  }
};

TEST_F(PhysicsRoomTest, LiveCopyOfAPhysicsRoomMakesTheWorldFromItsFields) {
  PhysicsObject(0, "obj_crate");
  MakeObject(1, "obj_plain", -1, 0);
  CRoom def;
  def.speed = 30;
  def.physicsWorld = true;
  def.pixelsToMetres = 0.05f;
  def.gravityX = 0;
  def.gravityY = 9;
  def.instances = {{10, 20, 0, 100001}, {0, 0, 1, 100002}};
  std::unique_ptr<CRoom> live = Room_MakeLive(def);
  ASSERT_NE(live->physics, nullptr);
  EXPECT_EQ(live->physics->scale, 0.05f);
  EXPECT_EQ(live->physics->updateSpeed, 30);
  EXPECT_EQ(live->physics->World().GetGravity().y, 9);
  CInstance* crate = Instance_Find(100001);
  ASSERT_NE(crate->physics_object, nullptr);
  EXPECT_EQ(crate->physics_object->World(), live->physics);
  EXPECT_EQ(BodyOf(crate)->GetType(), b2_dynamicBody);
  EXPECT_EQ(Instance_Find(100002)->physics_object, nullptr);
  live.reset();  // instances, then the world

  CRoom flat;
  flat.instances = {{10, 20, 0, 100003}};
  std::unique_ptr<CRoom> none = Room_MakeLive(flat);
  EXPECT_EQ(none->physics, nullptr);
  EXPECT_EQ(Instance_Find(100003)->physics_object, nullptr);
}

TEST_F(PhysicsRoomTest, ObjectShapesBecomeFixtures) {
  CObject* circle = PhysicsObject(0, "obj_ball", 0);
  circle->physics.points = {{8, 8}, {8, 0}};  // centre, then the radius in x
  PhysicsObject(1, "obj_mirror");
  CInstance* ball = Instance_Create(100, 100, 0);
  ball->image_xscale = 2;
  ball->image_yscale = 2;
  ball->CreatePhysicsObject(&room_);
  const b2Fixture* f = BodyOf(ball)->GetFixtureList();
  EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 8 * 0.1f * 2);
  EXPECT_FLOAT_EQ(ball->physics_object->offsetX, -16);  // from the centre point
  // Mirrored in x: the points go in reverse so that they stay clockwise.
  CInstance* mirror = Instance_Create(0, 0, 1);
  mirror->image_xscale = -1;
  mirror->CreatePhysicsObject(&room_);
  ASSERT_NE(mirror->physics_object, nullptr);
  EXPECT_EQ(static_cast<const b2PolygonShape*>(BodyOf(mirror)->GetFixtureList()->GetShape())->m_count, 4);
  // A circle without its two points, or scaled unevenly, is reported.
  circle->physics.points.resize(1);
  ResetErrorState();
  CInstance* corrupt = Instance_Create(0, 0, 0);
  corrupt->CreatePhysicsObject(&room_);
  EXPECT_TRUE(ErrorSaid("Corrupt shape data for obj_ball"));
  EXPECT_EQ(corrupt->physics_object, nullptr);
  circle->physics.points = {{0, 0}, {4, 0}};
  CInstance* uneven = Instance_Create(0, 0, 0);
  uneven->image_yscale = 3;
  uneven->CreatePhysicsObject(&room_);
  EXPECT_TRUE(ErrorSaid("Image scale for physics object using circle collision should not vary across axes: obj_ball"));
  EXPECT_FLOAT_EQ(BodyOf(uneven)->GetFixtureList()->GetShape()->m_radius, 0.4f);
}

TEST_F(PhysicsRoomTest, ChangingObjectMakesANewBodyAndDropsTheJoints) {
  PhysicsObject(0, "obj_crate");
  MakeObject(1, "obj_ghost", -1, 0);
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(50, 0, 0);
  a->CreatePhysicsObject(&room_);
  b->CreatePhysicsObject(&room_);
  ASSERT_GT(PhysicsJoint_CreateDistance(W(), BodyOf(a), BodyOf(b), b2Vec2(0, 0), b2Vec2(5, 0), false), 0);
  World_CurrentRoom() = &room_;
  a->SetObjectIndex(1);  // an object without physics
  EXPECT_EQ(a->physics_object, nullptr);
  EXPECT_EQ(PhysicsJoint_Count(), 0);
  EXPECT_EQ(W().World().GetBodyCount(), 1);
}

TEST_F(PhysicsRoomTest, PathsMoveKinematicBodiesAndDynamicOnesStayWithTheirBody) {
  MakeObject(0, "obj_lift");
  World_InstanceServices().pathLength = [](int, double* length) {
    *length = 100;
    return true;
  };
  World_InstanceServices().pathPoint = [](int, double position, PathPoint* out) {
    out->x = 100 * position;
    out->y = 0;
    out->speed = 100;
    return true;
  };
  CInstance* lift = Box(0, 0, 0, 10, 10, 0);
  CInstance* crate = Box(0, 0, 50, 10, 10, 1);
  W().SetGravity(0, 0);
  for (CInstance* i : {lift, crate}) i->StartPath(0, 10, 1, 0, false, 0);
  W().Update(60, true);
  EXPECT_NEAR(BodyOf(lift)->GetPosition().x, 1.0f, 1e-5);
  EXPECT_NEAR(lift->x, 10, 1e-4);
  EXPECT_NEAR(crate->x, 0, 1e-4);  // the write-back put it back on its body
}

}  // namespace
}  // namespace kv
