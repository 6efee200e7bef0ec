// Contacts become collision events after the step: once per frame per
// fixture pair, with the partner as other, and the contact's points and
// normals readable through the phy_collision variables meanwhile.
#include <string>
#include <vector>

#include "tests/engine/world/physics/physics_fixture.h"

namespace kv {
namespace {

class PhysicsContactsTest : public PhysicsTest {
 protected:
  static double Read(CInstance* self, const char* name, int index = kNoArrayIndex) {
    RValue out;
    MakeReal(&out, -99);  // left as it is when there is no such point
    EXPECT_TRUE(BuiltinVariable_Read(self, BuiltinVariable_Find(name), index, &out));
    return KindOf(&out) == KIND_NUMBER ? out.real : -1000;
  }
  // Both objects get a collision event with the other that logs
  // "<self>><other>:<contact points>".
  void LoggingPair() {
    MakeObject(0, "obj_box");
    MakeObject(1, "obj_floor");
    for (int o : {0, 1}) {
      Bind(o, EVENT_COLLISION, 1 - o, [this](CInstance* self, CInstance* other) {
        log_.push_back(Id(self) + ">" + Id(other) + ":" +
                       std::to_string(static_cast<int>(Read(self, "phy_collision_points"))));
      });
    }
    ObjectLists_Rebuild();
  }
};

TEST_F(PhysicsContactsTest, TouchingBodiesRaiseOneEventEachPerFrameWithThePartnerAsOther) {
  LoggingPair();
  CInstance* floor = Box(1, 0, 100, 500, 100, 0);
  CInstance* box = Box(0, 0, -15, 10, 10, 1);
  const std::string boxHit = Id(box) + ">" + Id(floor) + ":2", floorHit = Id(floor) + ">" + Id(box) + ":2";
  int touching = 0;
  for (int frame = 0; frame < 45; ++frame) {
    W().Update(60, false);
    const std::vector<std::string> got = TakeLog();
    if (got.empty()) {
      EXPECT_EQ(touching, 0) << "a frame without events after landing: " << frame;
      continue;
    }
    ++touching;
    // The instance of the contact's first fixture (here the floor's) first.
    EXPECT_EQ(got, (std::vector<std::string>{floorHit, boxHit})) << "frame " << frame;
  }
  EXPECT_GT(touching, 20);  // lands after about 18 frames, then rests awake
  EXPECT_EQ(W().CurrentContact(), nullptr);
  EXPECT_EQ(Read(box, "phy_collision_points"), 0);  // outside an event
}

TEST_F(PhysicsContactsTest, SubstepsOfOneFrameMergeIntoOneEntryWithEveryManifold) {
  LoggingPair();
  CInstance* floor = Box(1, 0, 100, 500, 100, 0);
  CInstance* ball = Circle(0, 0, -5, 5, 1);  // resting on the floor
  // Per event of the floor: point count, y of points 0, 1 and 2, normal y.
  std::vector<std::vector<double>> seen;
  Handlers()[1] = [&](CInstance* self, CInstance*) {
    seen.push_back({Read(self, "phy_collision_points"), Read(self, "phy_collision_y", 0),
                    Read(self, "phy_collision_y", 1), Read(self, "phy_collision_y", 2),
                    Read(self, "phy_col_normal_y", 1)});
  };
  W().updateSpeed = 120;  // two substeps
  W().Update(60, false);  // the contact begins after the first substep
  seen.clear();
  W().Update(60, false);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0][0], 2);  // one point per manifold, two manifolds
  EXPECT_NEAR(seen[0][1], 0, 0.2);
  EXPECT_NEAR(seen[0][2], 0, 0.2);
  EXPECT_EQ(seen[0][3], -99);  // no third point: left unchanged
  EXPECT_NEAR(seen[0][4], -1, 1e-4);  // from the floor (fixture A) up to the ball, not turned
  EXPECT_EQ(Id(floor), "100000");
  (void)ball;
}

TEST_F(PhysicsContactsTest, NinthManifoldIsDroppedWithAWarning) {
  LoggingPair();
  Box(1, 0, 100, 500, 100, 0);
  Circle(0, 0, -5, 5, 1);
  W().updateSpeed = 540;  // nine substeps
  W().Update(60, false);
  const std::vector<std::string> got = TakeLog();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].substr(got[0].find(':')), ":8");
}

TEST_F(PhysicsContactsTest, SensorsRaiseEventsOnlyInTheFrameTheyBeginToOverlap) {
  LoggingPair();
  CInstance* zone = Instance_Create(0, 0, 1);
  CPhysicsFixture* d = PhysicsFixture_New();
  d->SetBoxShape(5, 5);
  d->definition.isSensor = true;
  ASSERT_EQ(W().BindFixture(*d, zone, 0, 0), 0);
  Circle(0, 0, -30, 5, 1);  // falls into the zone and through it
  std::vector<int> frames;
  for (int frame = 0; frame < 40; ++frame) {
    W().Update(60, false);
    if (!TakeLog().empty()) frames.push_back(frame);
  }
  ASSERT_EQ(frames.size(), 1u);
}

TEST_F(PhysicsContactsTest, FixtureRemovedInAnEventSkipsItsLaterEntries) {
  MakeObject(0, "obj_box");
  MakeObject(1, "obj_floor");
  int events = 0;
  Bind(0, EVENT_COLLISION, 1, [&](CInstance* self, CInstance*) {
    ++events;
    // Whichever fixture's entry comes first, the other one goes.
    for (int32_t id : {0, 1}) self->physics_object->RemoveFixture(id);
  });
  ObjectLists_Rebuild();
  Box(1, 0, 100, 500, 100, 0);
  CInstance* pair = Instance_Create(0, -5, 0);
  CPhysicsFixture* d = PhysicsFixture_New();
  d->SetCircleShape(0.5f);
  d->definition.density = 1;
  ASSERT_EQ(W().BindFixture(*d, pair, 20, 0), 0);
  ASSERT_EQ(W().BindFixture(*d, pair, -20, 0), 1);
  // The two circles sit side by side on the floor (offsets are only used
  // for the first bind: move the second circle's shape by hand).
  auto* second = static_cast<b2CircleShape*>(pair->physics_object->Fixture(1)->GetShape());
  second->m_p.Set(4, 0);
  W().Update(60, false);
  EXPECT_EQ(events, 1);
}

TEST_F(PhysicsContactsTest, QueriesAnswerOnlyForTheContactsInstances) {
  LoggingPair();
  MakeObject(2, "obj_bystander");
  CInstance* bystander = Instance_Create(0, 0, 2);
  Box(1, 0, 100, 500, 100, 0);
  Circle(0, 0, -5, 5, 1);
  std::vector<double> seen;
  Handlers()[0] = [&](CInstance*, CInstance*) {
    seen = {Read(bystander, "phy_collision_points"), Read(bystander, "phy_collision_x", 0)};
  };
  W().Update(60, false);
  EXPECT_EQ(seen, (std::vector<double>{0, -99}));
}

}  // namespace
}  // namespace kv
