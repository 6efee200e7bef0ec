// Motion planning: the grid search and its cells, and the linear and
// potential planners against solid instances.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "collision_fixture.h"
#include "engine/core/builtin_function.h"
#include "engine/data/ds/ds_grid.h"
#include "engine/data/ds/ds_handles.h"
#include "engine/world/motion_planning.h"
#include "engine/world/mp_grid.h"
#include "engine/world/path_record.h"
#include "engine/world/world_reset.h"
#include "tests/support/builtin_call.h"

namespace kv {
namespace {

std::vector<std::pair<float, float>> Points(const CPath& p) {
  std::vector<std::pair<float, float>> out;
  for (const PathControlPoint& c : p.points) out.emplace_back(c.x, c.y);
  return out;
}
using Route = std::vector<std::pair<float, float>>;

class MpGridTest : public ::testing::Test {
 protected:
  void SetUp() override { World_Reset(); }
  void TearDown() override { World_Reset(); }
};

TEST_F(MpGridTest, ThreeByThreeRoutesWithAndWithoutDiagonals) {
  CGrid* g = MpGrid_Get(MpGrid_Create(0, 0, 3, 3, 10, 10));
  ASSERT_NE(g, nullptr);
  CPath path;
  ASSERT_TRUE(g->FindPath(&path, 2, 3, 27, 28, true));
  EXPECT_EQ(Points(path), (Route{{2, 3}, {15, 15}, {27, 28}}));
  ASSERT_TRUE(g->FindPath(&path, 2, 3, 27, 28, false));
  EXPECT_EQ(Points(path), (Route{{2, 3}, {5, 15}, {5, 25}, {15, 25}, {27, 28}}));
  EXPECT_EQ(path.kind, 0);
  EXPECT_FALSE(path.closed);
  for (int32_t c : g->cells) EXPECT_EQ(c, 0);  // search marks are reset

  g->SetCell(1, 0, -1);  // no corner cutting past a blocked cell
  ASSERT_TRUE(g->FindPath(&path, 5, 5, 15, 15, true));
  EXPECT_EQ(Points(path), (Route{{5, 5}, {5, 15}, {15, 15}}));

  ASSERT_TRUE(g->FindPath(&path, 5, 5, 6, 6, true));  // same cell
  EXPECT_EQ(Points(path), (Route{{5, 5}, {6, 6}}));
}

TEST_F(MpGridTest, FailuresLeaveThePathUntouched) {
  CGrid* g = MpGrid_Get(MpGrid_Create(100, 100, 3, 3, 10, 10));
  g->AddRectangle(110, 90, 119, 200);  // a wall down the middle column
  CPath path;
  path.SetPoints(0, true, 4, {{1, 2, 3}});
  struct Case {
    float xs, ys, xg, yg;
  } cases[] = {
      {105, 105, 125, 105},  // walled off
      {99, 105, 105, 105},   // start outside
      {105, 105, 130, 105},  // goal on the far edge is outside
      {115, 105, 105, 105},  // start blocked
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(g->FindPath(&path, c.xs, c.ys, c.xg, c.yg, true)) << c.xs << "," << c.xg;
    EXPECT_EQ(path.GetNumber(), 1);
  }
  for (int32_t c : g->cells) EXPECT_LE(c, 0);
}

TEST_F(MpGridTest, CellsRectanglesAndTheTable) {
  const int a = MpGrid_Create(0, 0, 4, 2, 10, 10);
  const int b = MpGrid_Create(0, 0, 1, 1, 0, -5);  // a cell size below 1 becomes 1
  EXPECT_EQ(b, a + 1);
  MpGrid_Destroy(a);
  EXPECT_EQ(MpGrid_Get(a), nullptr);
  EXPECT_EQ(MpGrid_Create(0, 0, 4, 2, 10, 10), a);  // lowest empty slot first
  EXPECT_EQ(MpGrid_Get(-1), nullptr);
  EXPECT_EQ(MpGrid_Get(99), nullptr);

  CGrid* small = MpGrid_Get(b);
  EXPECT_EQ(small->cellWidth, 1);
  CPath path;
  EXPECT_TRUE(small->FindPath(&path, 0.5f, 0.5f, 0.2f, 0.2f, false));

  CGrid* g = MpGrid_Get(a);
  EXPECT_EQ(g->GetCell(-1, 0), -1);
  EXPECT_EQ(g->GetCell(0, 0), 0);
  g->SetCell(4, 0, -1);  // outside: nothing
  g->SetCell(0, 2, -1);
  for (int32_t c : g->cells) EXPECT_EQ(c, 0);
  g->AddRectangle(-5, 0, -1, 0);  // less than a cell left of the grid: column 0
  EXPECT_EQ(g->GetCell(0, 0), -1);
  EXPECT_EQ(g->GetCell(0, 1), 0);
  g->AddRectangle(35, 19, 12, 500);  // corners in any order, clamped
  EXPECT_EQ(g->GetCell(1, 1), -1);
  EXPECT_EQ(g->GetCell(3, 1), -1);
  EXPECT_EQ(g->GetCell(0, 1), 0);
  EXPECT_EQ(g->GetCell(1, 0), 0);  // y 19 is row 1
  g->ClearRectangle(0, 0, 25, 15);
  EXPECT_EQ(g->GetCell(0, 0), 0);
  EXPECT_EQ(g->GetCell(2, 1), 0);
  EXPECT_EQ(g->GetCell(3, 1), -1);
  g->ClearAll();
  for (int32_t c : g->cells) EXPECT_EQ(c, 0);
}

// A search whose frontier outgrows the first queue: the queue must keep
// its order when it doubles, or the route comes out longer or broken.
TEST_F(MpGridTest, LargeSearchGrowsTheQueueAndFindsAShortestRoute) {
  const int n = 2101;
  CGrid* g = MpGrid_Get(MpGrid_Create(0, 0, n, n, 2, 2));
  CPath path;
  ASSERT_TRUE(g->FindPath(&path, 2101, 2101, 1, 1, false));
  EXPECT_GT(MpGrid_QueueCapacity(), 4096u);
  ASSERT_EQ(path.GetNumber(), 2 * 1050 + 1);  // start, the cells between, goal
  for (int k = 1; k + 1 < path.GetNumber() - 1; ++k) {
    const PathControlPoint a = path.GetPoint(k), b = path.GetPoint(k + 1);
    EXPECT_EQ(std::fabs(a.x - b.x) + std::fabs(a.y - b.y), 2.0f) << k;
  }
}

class PlannerTest : public CollisionTest {
 protected:
  void SetUp() override {
    CollisionTest::SetUp();
    UseTree(false);
    SpriteObject(0, kSquare16);
    SpriteObject(1, kSquare16)->flags |= OBJECT_SOLID;
  }
};

TEST_F(PlannerTest, PointDirectionAndSettings) {
  EXPECT_FLOAT_EQ(MP_PointDirection(0, 0, 0, 5), 270);
  EXPECT_FLOAT_EQ(MP_PointDirection(0, 0, 0, -5), 90);
  EXPECT_FLOAT_EQ(MP_PointDirection(0, 0, 0, 0), 0);
  EXPECT_NEAR(MP_PointDirection(0, 0, -5, 0), 180, 1e-4);
  EXPECT_NEAR(MP_PointDirection(0, 0, 5, 5), 315, 1e-4);
  MP_SetPotentialSettings(0, 0, 0, false);
  EXPECT_EQ(MP_Settings().maxrot, 1);
  EXPECT_EQ(MP_Settings().rotstep, 1);
  EXPECT_EQ(MP_Settings().ahead, 1);
  EXPECT_FALSE(MP_Settings().onspot);
  MP_SetPotentialSettings(NAN, 10, 3, true);
  EXPECT_EQ(MP_Settings().maxrot, 1);
}

TEST_F(PlannerTest, LinearStepReachesOrStays) {
  CInstance* m = Place(0, 0, 0);
  EXPECT_TRUE(MP_LinearStep(m, 3, 0, 5, -3, false));
  EXPECT_FLOAT_EQ(m->x, 3);
  EXPECT_FALSE(MP_LinearStep(m, 3, 50, 5, -3, false));
  EXPECT_FLOAT_EQ(m->y, 5);
  EXPECT_FLOAT_EQ(m->direction, 270);
  Place(1, 40, 5);
  m->SetPosition(30, 5);
  EXPECT_TRUE(MP_LinearStep(m, 33, 5, 5, -3, false));  // goal blocked: stays, still reached
  EXPECT_FLOAT_EQ(m->x, 30);
}

TEST_F(PlannerTest, LinearPathGathersStepsAndRestoresTheInstance) {
  CInstance* m = Place(0, 0, 0);
  m->SetDirection(45);
  CPath path;
  ASSERT_TRUE(MP_LinearPath(m, &path, 100, 0, 10, -3, false));
  EXPECT_EQ(path.GetNumber(), 11);
  EXPECT_FLOAT_EQ(path.GetPoint(10).x, 100);
  EXPECT_FLOAT_EQ(m->x, 0);
  EXPECT_FLOAT_EQ(m->direction, 45);
  Place(1, 50, 0);
  EXPECT_FALSE(MP_LinearPath(m, &path, 100, 0, 10, -3, false));
  EXPECT_FLOAT_EQ(path.GetPoint(path.GetNumber() - 1).x, 30);  // up to the wall
  EXPECT_FLOAT_EQ(m->x, 0);
  EXPECT_FALSE(MP_LinearPath(m, &path, 100, 0, 0, -3, false));
  EXPECT_FALSE(MP_LinearPath(m, nullptr, 100, 0, 10, -3, false));
}

TEST_F(PlannerTest, PotentialStepTurnsWithinTheLimit) {
  for (int y = -96; y <= 96; y += 16) Place(1, 20, static_cast<float>(y));  // a wall ahead
  CInstance* m = Place(0, 0, 0);
  m->SetDirection(0);
  EXPECT_FALSE(MP_PotentialStep(m, 200, 0, 4, -3, false));
  EXPECT_FLOAT_EQ(m->x, 0);  // nothing within 30 degrees is free
  EXPECT_FLOAT_EQ(m->direction, 30);  // turned on the spot

  CInstance* free = Place(0, 0, 300);
  free->SetDirection(0);
  EXPECT_FALSE(MP_PotentialStep(free, 100, 300, 4, -3, false));
  EXPECT_FLOAT_EQ(free->x, 4);
  EXPECT_TRUE(MP_PotentialStep(free, 6, 300, 4, -3, false));
  EXPECT_FLOAT_EQ(free->x, 6);
}

TEST_F(PlannerTest, PotentialPathSucceedsInTheOpenAndGivesUpWhenStuck) {
  CInstance* m = Place(0, 0, 300);
  CPath path;
  ASSERT_TRUE(MP_PotentialPath(m, &path, 40, 300, 4, 2, -3, false));
  EXPECT_FLOAT_EQ(path.GetPoint(path.GetNumber() - 1).x, 40);
  EXPECT_FLOAT_EQ(m->x, 0);
  EXPECT_FALSE(MP_PotentialPath(m, &path, 40, 300, 4, 0.5f, -3, false));

  for (int y = -96; y <= 96; y += 16) Place(1, 20, static_cast<float>(y));
  m->SetPosition(0, 0);
  m->SetDirection(0);
  MP_SetPotentialSettings(1, 10, 3, false);  // can neither turn nor move: no progress
  EXPECT_FALSE(MP_PotentialPath(m, &path, 200, 0, 4, 100, -3, false));
  EXPECT_FLOAT_EQ(m->x, 0);
  EXPECT_FLOAT_EQ(m->direction, 0);
}

TEST_F(PlannerTest, GridBlocksCellsUnderInstances) {
  CGrid* g = MpGrid_Get(MpGrid_Create(0, 0, 10, 10, 10, 10));
  Place(1, 12, 12);  // box 12..27: columns and rows 1 and 2
  Place(0, 80, 80);
  g->AddInstances(nullptr, 1, false);
  int blocked = 0;
  for (int32_t c : g->cells) blocked += c < 0;
  EXPECT_EQ(blocked, 4);
  EXPECT_EQ(g->GetCell(2, 2), -1);
  g->AddInstances(nullptr, -3, false);  // every instance
  EXPECT_EQ(g->GetCell(8, 8), -1);
  EXPECT_EQ(g->GetCell(9, 9), -1);
  MpGrid_DestroyAll();
}

RValue Call(const char* name, std::initializer_list<double> numbers) {
  return test_support::CallBuiltinNamed(name, test_support::NumberArgs(numbers), nullptr, nullptr);
}

TEST_F(MpGridTest, BuiltinsWorkOnTheTable) {
  Builtin_FreeTable();
  RegisterMotionPlanningBuiltins();
  const double id = Call("mp_grid_create", {0, 0, 3, 2, 16, 16}).real;
  Call("mp_grid_add_cell", {id, 2, 1});
  EXPECT_EQ(Call("mp_grid_get_cell", {id, 2, 1}).real, -1);
  EXPECT_EQ(Call("mp_grid_get_cell", {id, 0, 0}).real, 0);
  EXPECT_EQ(Call("mp_grid_get_cell", {id + 5, 0, 0}).real, -1);
  EXPECT_EQ(Call("mp_grid_get_cell", {id, -1, 0}).real, -1);
  Call("mp_grid_add_rectangle", {id, 0, 0, 1, 1});
  Call("mp_grid_clear_cell", {id, 2, 1});
  const int32_t ds = DsGrid_Create(3, 2);
  Call("mp_grid_to_ds_grid", {id, static_cast<double>(ds)});
  CDS_Grid* d = DsGrid_Get(ds);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Cell(0, 0)->real, -1);
  EXPECT_EQ(d->Cell(2, 1)->real, 0);
  Call("mp_grid_destroy", {id});
  EXPECT_EQ(MpGrid_Get(static_cast<int>(id)), nullptr);
  Ds_FreeAll();
  Builtin_FreeTable();
}

}  // namespace
}  // namespace kv
