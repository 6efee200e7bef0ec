// The world's particles: groups on the lattice, the pending group, slots,
// deletion, settings and data, and the simulation: a group that falls and
// settles on a floor, rigid groups, walls, colour mixing.
#include <cmath>
#include <set>

#include "engine/data/buffer/buffer.h"
#include "engine/data/buffer/buffer_table.h"
#include "engine/world/physics/particles/particle_system.h"
#include "tests/engine/world/physics/physics_fixture.h"

namespace kv {
namespace {

class PhysicsParticlesTest : public PhysicsTest {
 protected:
  PhysicsParticleSystem& P() { return W().Particles(); }
  // A box group of half sizes (pixels) at (x, y).
  int32_t BoxGroup(float x, float y, float hw, float hh, uint32_t flags = 0, uint32_t groupFlags = 0,
                   int32_t category = 0) {
    W().BeginParticleGroup(flags, groupFlags, x, y, 0, 0, 0, 0, 0xFFFFFF, 1, 1, category);
    W().SetParticleGroupBox(hw, hh);
    return W().EndParticleGroup();
  }
  // A static tank: its floor's top at y = 0, its walls' inner sides at
  // x = -100 and 100 (pixels). Particles meet every fixture, whatever its
  // collision category.
  void Floor() {
    MakeObject(1, "obj_floor");
    Box(1, 0, 50, 150, 50, 0);
    Box(1, -150, -100, 50, 100, 0);
    Box(1, 150, -100, 50, 100, 0);
  }
};

TEST_F(PhysicsParticlesTest, GroupsFillTheirShapeOnTheLattice) {
  // Radius 5 px (0.5 m): the lattice step is 0.75 m = 7.5 px.
  EXPECT_FLOAT_EQ(P().Radius() / W().scale, 5);
  const int32_t slot = BoxGroup(0, 0, 15, 15);  // 3 x 3 metres
  EXPECT_EQ(slot, 0);
  // Lattice points inside [-1.5, 1.5] at multiples of 0.75: 5 x 5.
  EXPECT_EQ(W().GroupInSlot(slot)->Count(), 25);
  EXPECT_EQ(P().Count(), 25);
  // A box of half sizes 0 counts as one pixel: one lattice point (0, 0).
  const int32_t tiny = BoxGroup(100, 0, 0, 0);
  EXPECT_EQ(W().GroupInSlot(tiny)->Count(), 1);
  EXPECT_FLOAT_EQ(P().position.back().x, 10);
  // The pending definition and shape stay: a second end makes a twin.
  const int32_t twin = W().EndParticleGroup();
  EXPECT_EQ(twin, 2);
  EXPECT_EQ(W().GroupInSlot(twin)->Count(), 1);
  W().SetParticleGroupCircle(10);  // radius 1 m: the centre and its four lattice neighbours
  EXPECT_EQ(W().GroupInSlot(W().EndParticleGroup())->Count(), 5);
}

TEST_F(PhysicsParticlesTest, GroupSettingsGoToEveryParticle) {
  W().BeginParticleGroup(kParticleViscous, kParticleGroupSolid, 50, 20, 90, 30, 0, 0, 0x0000FF, 0.5f, 2, 7);
  W().SetParticleGroupBox(10, 10);
  const int32_t slot = W().EndParticleGroup();
  PhysicsParticleGroup* g = W().GroupInSlot(slot);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->groupFlags, kParticleGroupSolid);
  EXPECT_FLOAT_EQ(g->transform.q.GetAngle(), -kPhysicsPi / 2);  // negated
  for (int32_t i = g->First(); i < g->First() + g->Count(); ++i) {
    EXPECT_EQ(P().flags[static_cast<size_t>(i)], kParticleViscous);
    EXPECT_EQ(P().userData[static_cast<size_t>(i)], 7);
    EXPECT_EQ(P().colour[static_cast<size_t>(i)].r, 255);
    EXPECT_EQ(P().colour[static_cast<size_t>(i)].a, 127);
    EXPECT_FLOAT_EQ(P().velocity[static_cast<size_t>(i)].x, 3);
  }
}

TEST_F(PhysicsParticlesTest, SlotsAreReusedLowestFirstAndJoinFreesTheSecond) {
  const int32_t a = BoxGroup(0, 0, 5, 5), b = BoxGroup(50, 0, 5, 5), c = BoxGroup(100, 0, 5, 5);
  EXPECT_EQ(std::vector<int32_t>({a, b, c}), std::vector<int32_t>({0, 1, 2}));
  const int32_t na = W().GroupInSlot(a)->Count(), nc = W().GroupInSlot(c)->Count();
  W().JoinParticleGroups(a, c);
  EXPECT_EQ(W().GroupInSlot(c), nullptr);
  EXPECT_EQ(W().GroupInSlot(a)->Count(), na + nc);
  // The joined group's particles sit together and belong to it.
  const PhysicsParticleGroup* g = W().GroupInSlot(a);
  for (int32_t i = g->First(); i < g->First() + g->Count(); ++i) EXPECT_EQ(P().groupOf[static_cast<size_t>(i)], g->Id());
  EXPECT_EQ(BoxGroup(0, 50, 5, 5), 2);
  W().DeleteParticleGroup(b);
  EXPECT_EQ(BoxGroup(0, 80, 5, 5), 1);
  EXPECT_EQ(BoxGroup(0, 90, 5, 5), 3);  // slots grow 0, 1, 3, 6...
  EXPECT_EQ(BoxGroup(0, 99, 5, 5), 4);
}

TEST_F(PhysicsParticlesTest, DeletedParticlesGoAtTheNextStepAndIndicesShift) {
  for (int k = 0; k < 5; ++k) W().CreateParticle(0, k * 20.0f, 0, 0, 0, 0, 1, k);
  W().SetGravity(0, 0);
  W().DeleteParticle(1);
  W().DeleteParticlesInCircle(80, 0, 3);  // the last one
  W().DeleteParticlesInBox(200, 0, 5, 5);  // none there
  EXPECT_EQ(P().Count(), 5);
  W().Update(60, false);
  ASSERT_EQ(P().Count(), 3);
  EXPECT_EQ(P().userData, (std::vector<int32_t>{0, 2, 3}));
  std::vector<b2Vec2> square = {{30, -10}, {50, -10}, {50, 10}, {30, 10}};  // around the particle at 40
  W().DeleteParticlesInPolygon(square);
  W().Update(60, false);
  EXPECT_EQ(P().userData, (std::vector<int32_t>{0, 3}));
  // A deleted group's particles go, and its group with them.
  const int32_t slot = BoxGroup(0, 100, 10, 10);
  W().DeleteParticleGroup(slot);
  EXPECT_EQ(W().GroupInSlot(slot), nullptr);
  W().Update(60, false);
  EXPECT_EQ(P().Count(), 2);
}

TEST_F(PhysicsParticlesTest, MaximumCountFlagsAndCategories) {
  P().maxCount = 3;
  for (int k = 0; k < 3; ++k) EXPECT_EQ(W().CreateParticle(0, 0, 0, 0, 0, 0, 1, k + 1), k);
  EXPECT_EQ(W().CreateParticle(0, 0, 0, 0, 0, 0, 1, 9), -1);
  W().SetParticleFlags(1, kParticleWall);
  W().SetParticleFlags(5, kParticleWall);  // out of range: nothing
  EXPECT_EQ(P().flags, (std::vector<uint32_t>{0, kParticleWall, 0}));
  W().SetParticleCategoryFlags(3, kParticleViscous);
  EXPECT_EQ(P().flags[2], kParticleViscous);
  W().SetParticleCategoryFlags(0, kParticlePowder);  // category 0: every particle
  EXPECT_EQ(P().flags, (std::vector<uint32_t>(3, kParticlePowder)));
}

TEST_F(PhysicsParticlesTest, DataLandsAtTheBufferPositionWhichStays) {
  for (int k = 0; k < 3; ++k) W().CreateParticle(kParticleWall, k * 10.0f, -k * 10.0f, 5, 0, 0x102030, 1, k);
  const int32_t handle = Buffer_Create(64, BUFFER_FIXED, 1);
  Buffer* b = Buffer_Get(handle);
  b->Seek(BUFFER_SEEK_START, 4);
  W().WriteParticleData(*b, 2, 0, 3);  // positions: 6 floats
  EXPECT_EQ(b->Tell(), 4);
  RValue v;
  MakeUndefined(&v);
  auto read = [&](int type) {
    b->Read(type, &v);
    return ValueToReal(&v);
  };
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(read(8), k * 10.0f);
    EXPECT_FLOAT_EQ(read(8), -k * 10.0f);
  }
  EXPECT_EQ(b->Tell(), 28);
  b->Seek(BUFFER_SEEK_START, 0);
  W().WriteParticleData(*b, 1 | 4 | 8 | 16, 2, 3);  // one particle, every other field
  const double want[] = {kParticleWall, 5, 0, 0xFF302010u, 2};
  const int types[] = {5, 8, 8, 5, 6};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(read(types[k]), want[k]) << k;
  b->Seek(BUFFER_SEEK_START, 0);
  MakeReal(&v, 0);
  b->Fill(0, -1, 5, &v);  // zeros
  W().WriteParticleData(*b, 2, 3, 3);  // first at the count: nothing
  EXPECT_EQ(read(8), 0);
  Buffer_Delete(handle);
}

// The done-when case: a block of water dropped into a tank spreads over its
// floor and comes to rest on it, no particle inside it or through it.
TEST_F(PhysicsParticlesTest, GroupFallsAndSettlesOnAFloor) {
  Floor();
  const int32_t slot = BoxGroup(0, -100, 40, 20);
  const int32_t n = W().GroupInSlot(slot)->Count();
  for (int frame = 0; frame < 600; ++frame) W().Update(60, false);
  ASSERT_EQ(P().Count(), n);
  float lowest = -1e9f, fastest = 0;
  for (int32_t i = 0; i < n; ++i) {
    lowest = std::max(lowest, P().position[static_cast<size_t>(i)].y / W().scale);
    fastest = std::max(fastest, P().velocity[static_cast<size_t>(i)].Length() / W().scale);
  }
  // Pixels: resting on the floor's top at y = 0, not in it, and within one
  // particle diameter (10 px) of it, where the floor's pressure holds them.
  EXPECT_LE(lowest, 0.5f);
  EXPECT_GT(lowest, -10.0f);
  EXPECT_LT(fastest, 5.0f);  // pixels a second: at rest
  EXPECT_LT(std::fabs(W().GroupInSlot(slot)->linearVelocity.y), 0.05f);
}

TEST_F(PhysicsParticlesTest, RigidGroupsKeepTheirShapeAndWallsStay) {
  Floor();
  const int32_t rigid = BoxGroup(0, -60, 20, 10, 0, kParticleGroupRigid);
  W().CreateParticle(kParticleWall, 300, -100, 0, 0, 0, 1, 0);
  const PhysicsParticleGroup* g = W().GroupInSlot(rigid);
  const float gap = (P().position[1] - P().position[0]).Length();
  for (int frame = 0; frame < 120; ++frame) W().Update(60, false);
  EXPECT_NEAR((P().position[1] - P().position[0]).Length(), gap, 1e-3);  // rigid
  EXPECT_GT(g->transform.p.y / W().scale, -40);                          // it fell
  EXPECT_FLOAT_EQ(P().position.back().y, -10);                           // the wall did not
}

TEST_F(PhysicsParticlesTest, ColourMixingParticlesShareTheirColours) {
  W().SetGravity(0, 0);
  W().CreateParticle(kParticleColourMixing, 0, 0, 0, 0, 0x0000FF, 1, 0);
  W().CreateParticle(kParticleColourMixing, 5, 0, 0, 0, 0xFF0000, 1, 0);
  W().CreateParticle(0, 300, 0, 0, 0, 0x00FF00, 1, 0);
  W().Update(60, false);
  EXPECT_LT(P().colour[0].r, 255);
  EXPECT_GT(P().colour[0].b, 0);
  EXPECT_EQ(P().colour[0].r + P().colour[1].r, 255);  // mixing keeps the sum
  EXPECT_EQ(P().colour[2].g, 255);
}

TEST_F(PhysicsParticlesTest, ParticlesPushDynamicBodies) {
  MakeObject(0, "obj_crate");
  W().SetGravity(0, 0);
  CInstance* crate = Box(0, 100, 0, 10, 10, 1);
  for (int k = 0; k < 10; ++k) W().CreateParticle(0, 60, -20.0f + k * 4, 600, 0, 0, 1, 0);
  for (int frame = 0; frame < 30; ++frame) W().Update(60, false);
  EXPECT_GT(BodyOf(crate)->GetLinearVelocity().x, 0);
}

}  // namespace
}  // namespace kv
