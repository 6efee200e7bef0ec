// Fixture definitions, binding, bodies and collision categories.
#include <string>

#include "tests/engine/world/physics/physics_fixture.h"

namespace kv {
namespace {

using PhysicsBodiesTest = PhysicsTest;

TEST_F(PhysicsBodiesTest, DefinitionIdsStartAtOneAndPerObjectIdsAtZero) {
  MakeObject(0, "obj_crate");
  CPhysicsFixture* first = PhysicsFixture_New();
  CPhysicsFixture* second = PhysicsFixture_New();
  EXPECT_EQ(first->id, 1);
  EXPECT_EQ(second->id, 2);
  first->SetCircleShape(1);
  CInstance* a = Instance_Create(0, 0, 0);
  CInstance* b = Instance_Create(50, 0, 0);
  EXPECT_EQ(W().BindFixture(*first, a, 0, 0), 0);
  EXPECT_EQ(W().BindFixture(*first, b, 0, 0), 0);  // its own body
  EXPECT_EQ(W().BindFixture(*first, a, 0, 0), 1);
  EXPECT_NE(BodyOf(a), BodyOf(b));
  EXPECT_TRUE(PhysicsFixture_Delete(1));
  EXPECT_FALSE(PhysicsFixture_Delete(1));
  EXPECT_EQ(PhysicsFixture_New()->id, 3);  // never reused
  EXPECT_EQ(BodyOf(a)->GetFixtureList()->GetNext()->GetShape()->m_radius, 1);  // bound fixtures stay
}

TEST_F(PhysicsBodiesTest, BodyTypeComesFromTheFirstBindAndVelocity) {
  MakeObject(0, "obj_crate");
  CPhysicsFixture* d = PhysicsFixture_New();
  d->SetBoxShape(1, 1);
  CInstance* i = Instance_Create(0, 0, 0);
  ASSERT_EQ(W().BindFixture(*d, i, 0, 0), 0);
  EXPECT_EQ(BodyOf(i)->GetType(), b2_staticBody);
  d->definition.density = 1;
  ASSERT_EQ(W().BindFixture(*d, i, 0, 0), 1);
  EXPECT_EQ(BodyOf(i)->GetType(), b2_staticBody);  // a body with fixtures keeps its type
  // All fixtures gone: the next bind decides again.
  ASSERT_TRUE(i->physics_object->RemoveFixture(0));
  ASSERT_TRUE(i->physics_object->RemoveFixture(1));
  EXPECT_FALSE(i->physics_object->RemoveFixture(1));
  ASSERT_EQ(W().BindFixture(*d, i, 0, 0), 2);
  EXPECT_EQ(BodyOf(i)->GetType(), b2_dynamicBody);

  d->definition.density = 0;
  d->kinematic = true;
  CInstance* k = Instance_Create(0, 0, 0);
  W().BindFixture(*d, k, 0, 0);
  EXPECT_EQ(BodyOf(k)->GetType(), b2_kinematicBody);

  d->kinematic = false;
  CInstance* s = Instance_Create(0, 0, 0);
  W().BindFixture(*d, s, 0, 0);
  s->physics_object->SetLinearVelocity(0, 0);
  EXPECT_EQ(BodyOf(s)->GetType(), b2_staticBody);
  s->physics_object->SetLinearVelocity(1, 0);
  EXPECT_EQ(BodyOf(s)->GetType(), b2_kinematicBody);
  EXPECT_EQ(BodyOf(s)->GetLinearVelocity().x, 1);
}

TEST_F(PhysicsBodiesTest, PolygonPointsMustBeConvexAndClockwiseOnScreen) {
  CPhysicsFixture* d = PhysicsFixture_New();
  d->BeginPolygonShape();
  EXPECT_TRUE(d->AddPoint(0, 0));
  EXPECT_TRUE(d->AddPoint(10, 0));
  EXPECT_TRUE(d->AddPoint(10, 10));
  d->BeginPolygonShape();  // starts from an empty list
  EXPECT_TRUE(d->Points().empty());
  d->AddPoint(0, 0);
  d->AddPoint(10, 10);
  try {
    d->AddPoint(10, 0);
    ADD_FAILURE() << "no error";
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), "ERROR: The polygon shape for fixture 1 is concave or ordered anti-clockwise");
  }
  EXPECT_EQ(d->Points().size(), 3u);  // the point stays

  CPhysicsFixture* octagon = PhysicsFixture_New();
  octagon->BeginPolygonShape();
  for (int k = 0; k < 8; ++k) {
    const float a = k * kPhysicsPi / 4;  // clockwise on the screen (y down)
    EXPECT_TRUE(octagon->AddPoint(std::cos(a), std::sin(a))) << k;
  }
  EXPECT_FALSE(octagon->AddPoint(0, 0));  // a ninth point
  CPhysicsFixture* circle = PhysicsFixture_New();
  circle->SetCircleShape(1);
  EXPECT_FALSE(circle->AddPoint(0, 0));
  CPhysicsFixture* chain = PhysicsFixture_New();
  chain->BeginChainShape(false);
  for (int k = 0; k < 20; ++k) EXPECT_TRUE(chain->AddPoint(static_cast<float>(k), 0));
}

TEST_F(PhysicsBodiesTest, ShapesTheLibraryWouldRefuseAreReportedAndReplaced) {
  MakeObject(0, "obj_odd");
  // Three points on a line: the library's answer, a 1 x 1 metre box.
  CPhysicsFixture* line = PhysicsFixture_New();
  line->BeginPolygonShape();
  for (float x : {0.0f, 1.0f, 2.0f}) line->AddPoint(x, 0);
  line->definition.density = 1;
  CInstance* a = Instance_Create(0, 0, 0);
  EXPECT_EQ(W().BindFixture(*line, a, 0, 0), 0);
  EXPECT_TRUE(ErrorSaid("Polygon is degenerate"));
  EXPECT_EQ(static_cast<const b2PolygonShape*>(BodyOf(a)->GetFixtureList()->GetShape())->m_count, 4);
  // A box without size keeps the library's smallest length.
  CPhysicsFixture* flat = PhysicsFixture_New();
  flat->SetBoxShape(0, -2);
  flat->definition.density = 1;
  CInstance* b = Instance_Create(0, 0, 0);
  EXPECT_EQ(W().BindFixture(*flat, b, 0, 0), 0);
  EXPECT_GT(BodyOf(b)->GetMass(), 0);
  // Too few polygon points end the game.
  CPhysicsFixture* two = PhysicsFixture_New();
  two->BeginPolygonShape();
  two->AddPoint(0, 0);
  two->AddPoint(1, 0);
  ResetErrorState();
  EXPECT_EQ(W().BindFixture(*two, Instance_Create(0, 0, 0), 0, 0), -1);
  EXPECT_TRUE(ErrorSaid("Too few vertices in polygon shape fixture for obj_odd"));
  EXPECT_EQ(LastRequestedRoomCode(), -400);
  // No shape at all.
  ResetErrorState();
  EXPECT_EQ(W().BindFixture(*PhysicsFixture_New(), Instance_Create(0, 0, 0), 0, 0), -1);
  EXPECT_TRUE(ErrorSaid("No fixture shape data present for obj_odd"));
  ResetErrorState();
}

TEST_F(PhysicsBodiesTest, ChainsAreMadeAgainOnEveryBindAndCloseLoops) {
  MakeObject(0, "obj_track");
  CPhysicsFixture* d = PhysicsFixture_New();
  d->BeginChainShape(true);
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 4.0f}, {4.0f, 4.0f}}) d->AddPoint(x, y);
  CInstance* i = Instance_Create(0, 0, 0);
  EXPECT_EQ(W().BindFixture(*d, i, 0, 0), 0);
  EXPECT_EQ(W().BindFixture(*d, i, 0, 0), 1);
  // The repeated point is dropped; the loop closes back to the first.
  const auto* chain = static_cast<const b2ChainShape*>(BodyOf(i)->GetFixtureList()->GetShape());
  EXPECT_EQ(chain->m_count, 4);
  EXPECT_EQ(chain->m_vertices[3].x, 0);
}

TEST_F(PhysicsBodiesTest, ForcesImpulsesAndSettersMoveOnlyDynamicBodies) {
  MakeObject(0, "obj_ball");
  W().SetGravity(0, 0);
  CInstance* ball = Circle(0, 0, 0, 10, 1);
  CInstance* wall = Box(0, 100, 0, 10, 10, 0);
  const float mass = BodyOf(ball)->GetMass();
  ball->physics_object->ApplyImpulse(b2Vec2(0, 0), b2Vec2(mass * 2, 0));
  wall->physics_object->ApplyImpulse(b2Vec2(10, 0), b2Vec2(5, 0));
  EXPECT_FLOAT_EQ(BodyOf(ball)->GetLinearVelocity().x, 2);
  EXPECT_EQ(BodyOf(wall)->GetLinearVelocity().x, 0);
  ball->physics_object->ApplyLocalImpulse(b2Vec2(0, 1), b2Vec2(mass, 0));  // above the centre: turns it
  EXPECT_NE(BodyOf(ball)->GetAngularVelocity(), 0);
  ball->physics_object->SetAngularVelocity(90);
  EXPECT_FLOAT_EQ(BodyOf(ball)->GetAngularVelocity(), kPhysicsPi / 2);
  ball->physics_object->SetRotation(180);
  EXPECT_FLOAT_EQ(BodyOf(ball)->GetAngle(), kPhysicsPi);
  ball->physics_object->SetPosition(3, 4);
  EXPECT_EQ(BodyOf(ball)->GetPosition(), b2Vec2(3, 4));
  ball->physics_object->SetPosition(NAN, 4);  // not finite: nothing changes
  EXPECT_EQ(BodyOf(ball)->GetPosition(), b2Vec2(3, 4));
  // An inertia the library cannot use about the centre: the body stops turning.
  ball->physics_object->SetMassData(2, 1, 0, 1);
  EXPECT_TRUE(ErrorSaid("m_I > 0.0f"));
  EXPECT_FLOAT_EQ(BodyOf(ball)->GetMass(), 2);
  ball->physics_object->SetMassData(2, 0, 0, 3);
  EXPECT_FLOAT_EQ(BodyOf(ball)->GetInertia(), 3);
}

TEST_F(PhysicsBodiesTest, FixtureMaterialsByPerObjectId) {
  MakeObject(0, "obj_crate");
  CInstance* i = Box(0, 0, 0, 10, 10, 1, 0.5f);
  CPhysicsObject* o = i->physics_object;
  EXPECT_FLOAT_EQ(o->GetFixtureFriction(0), 0.5f);
  EXPECT_EQ(o->GetFixtureDensity(7), 0);  // no such fixture
  o->SetFixtureDensity(0, 4);
  EXPECT_FLOAT_EQ(BodyOf(i)->GetMass(), 16);  // 2 x 2 metres
  o->SetFixtureDensity(0, -1);                // refused by the library's rule
  EXPECT_FLOAT_EQ(o->GetFixtureDensity(0), 4);
  o->SetFixtureRestitution(0, 0.75f);
  EXPECT_FLOAT_EQ(o->GetFixtureRestitution(0), 0.75f);
}

TEST_F(PhysicsBodiesTest, OverlapTestPlacesTheInstanceBodyWhereAsked) {
  MakeObject(0, "obj_crate");
  CInstance* a = Box(0, 0, 0, 10, 10, 1);
  CInstance* b = Box(0, 100, 0, 10, 10, 0);
  EXPECT_FALSE(W().TestOverlap(a, b, 0, 0, 0));
  EXPECT_TRUE(W().TestOverlap(a, b, 8.5f, 0, 0));
  EXPECT_FALSE(W().TestOverlap(a, b, 7.8f, 0, 0));
  EXPECT_TRUE(W().TestOverlap(a, b, 7.8f, 0, kPhysicsPi / 4));  // the corner reaches
  EXPECT_FALSE(W().TestOverlap(a, Instance_Create(0, 0, 0), 0, 0, 0));
}

// --- collision categories ------------------------------------------------------

class PhysicsCategoriesTest : public PhysicsTest {
 protected:
  int32_t SlotOf(int object) { return W().GetCategoryForObject(object); }
};

TEST_F(PhysicsCategoriesTest, OneWayEventsMakeBothSlotsNameEachOther) {
  MakeObject(0, "obj_a");
  MakeObject(1, "obj_b");
  MakeObject(2, "obj_loner");
  Bind(0, EVENT_COLLISION, 1, [](CInstance*, CInstance*) {});
  ObjectLists_Rebuild();
  const int32_t a = SlotOf(0), b = SlotOf(1);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(W().Category(a).mask & W().Category(b).category, W().Category(b).category);
  EXPECT_EQ(W().Category(b).mask & W().Category(a).category, W().Category(a).category);
  EXPECT_EQ(SlotOf(2), -1);
  EXPECT_EQ(SlotOf(0), a);  // kept
}

TEST_F(PhysicsCategoriesTest, ChildrenWithTheSameCollisionsShareTheirParentsSlot) {
  MakeObject(0, "obj_enemy");
  MakeObject(1, "obj_wall");
  MakeObject(2, "obj_grunt", 0);    // inherits the event only
  MakeObject(3, "obj_captain", 0);  // one collision more
  Bind(0, EVENT_COLLISION, 1, [](CInstance*, CInstance*) {});
  Bind(3, EVENT_COLLISION, 3, [](CInstance*, CInstance*) {});
  ObjectLists_Rebuild();
  EXPECT_EQ(SlotOf(2), SlotOf(0));
  EXPECT_NE(SlotOf(3), SlotOf(0));
}

TEST_F(PhysicsCategoriesTest, TheThirtyThirdOwnerCollidesWithNothing) {
  constexpr int kObjects = 34;
  for (int o = 0; o < kObjects; ++o) MakeObject(o, ("obj_" + std::to_string(o)).c_str());
  for (int o = 1; o < kObjects; ++o) Bind(o, EVENT_COLLISION, 0, [](CInstance*, CInstance*) {});
  ObjectLists_Rebuild();
  for (int o = 0; o < 32; ++o) EXPECT_GE(SlotOf(o), 0) << o;
  EXPECT_EQ(SlotOf(32), -1);
  EXPECT_TRUE(ErrorSaid("Unable to assign a collision category for object obj_32.\nConsider using parenting"));
}

TEST_F(PhysicsCategoriesTest, CollisionGroupsOverrideCategories) {
  MakeObject(0, "obj_link");
  Bind(0, EVENT_COLLISION, 0, [](CInstance*, CInstance*) {});
  ObjectLists_Rebuild();
  W().SetGravity(0, 0);
  struct Case {
    int16_t group;
    bool collide;
  } cases[] = {{0, true}, {-1, false}, {2, true}};
  for (const Case& c : cases) {
    CInstance* parts[2];
    for (int k = 0; k < 2; ++k) {
      parts[k] = Instance_Create(k * 15.0f, 0, 0);
      CPhysicsFixture* d = PhysicsFixture_New();
      d->SetCircleShape(1);
      d->definition.density = 1;
      d->definition.filter.groupIndex = c.group;
      W().BindFixture(*d, parts[k], 0, 0);
    }
    parts[0]->physics_object->SetLinearVelocity(30, 0);
    Frames(30);
    EXPECT_EQ(parts[0]->x < parts[1]->x, c.collide) << "group " << c.group;
    for (CInstance* p : parts) Instance_Delete(p);
  }
}

}  // namespace
}  // namespace kv
