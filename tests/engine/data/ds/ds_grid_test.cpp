// The grid class: rectangles, disks, cell operations, reductions, searches,
// region copies, resizing, sorting and shuffling.
#include <set>

#include "engine/data/ds/ds_grid.h"
#include "tests/engine/data/ds/ds_test_support.h"

namespace kv::test {
namespace {

using DsGridTest = DsTest;

// The cells (x, y) that hold `mark` after an operation.
std::set<std::pair<int, int>> Marked(CDS_Grid& g, double mark) {
  std::set<std::pair<int, int>> out;
  for (int x = 0; x < g.Width(); ++x) {
    for (int y = 0; y < g.Height(); ++y) {
      if (g.Cell(x, y)->kind == KIND_NUMBER && g.Cell(x, y)->real == mark) out.insert({x, y});
    }
  }
  return out;
}

TEST_F(DsGridTest, CellsAreStoredRowByRow) {
  CDS_Grid g(3, 2);
  AssignValue(g.Cell(1, 0), V(7));
  EXPECT_EQ(g.Cells()[1].real, 7);
  EXPECT_EQ(g.Cell(2, 1), &g.Cells()[5]);
}

TEST_F(DsGridTest, RectanglesAndDisksCoverTheRightCells) {
  struct Case {
    const char* name;
    int w, h;
    bool disk;
    double a, b, c, d;  // rectangle corners, or centre and radius
    std::set<std::pair<int, int>> cells;
  };
  std::set<std::pair<int, int>> all16;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) all16.insert({x, y});
  const Case cases[] = {
      {"corners in either order, clamped", 4, 4, false, 5, 5, -3, -3, all16},
      {"wholly outside", 4, 4, false, 6, 6, 9, 9, {}},
      {"disk between four cells", 4, 4, true, 1.5, 1.5, 1, 0, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
      {"radius 0 on a cell", 4, 4, true, 2, 3, 0, 0, {{2, 3}}},
      {"radius 0 between cells", 4, 4, true, 2.5, 3, 0, 0, {}},
      {"disk far outside", 4, 4, true, 1e300, -1e300, 5, 0, {}},
  };
  for (const Case& c : cases) {
    CDS_Grid g(c.w, c.h);
    if (c.disk) {
      g.DiskOp(kGridOpSet, c.a, c.b, c.c, V(1));
    } else {
      g.RegionOp(kGridOpSet, static_cast<int>(c.a), static_cast<int>(c.b), static_cast<int>(c.c),
                 static_cast<int>(c.d), V(1));
    }
    EXPECT_EQ(Marked(g, 1), c.cells) << c.name;
  }
}

TEST_F(DsGridTest, AddAndMultiplyFollowTheStringRules) {
  CDS_Grid g(1, 1);
  RValue* cell = g.Cell(0, 0);
  CDS_Grid::CellOp(kGridOpSet, cell, V("ab"));
  CDS_Grid::CellOp(kGridOpAdd, cell, V("cd"));
  EXPECT_EQ(Val::Of(cell).str(), "abcd");
  CDS_Grid::CellOp(kGridOpMultiply, cell, V(3));
  EXPECT_EQ(Val::Of(cell).str(), "abcd");
  CDS_Grid::CellOp(kGridOpAdd, cell, V(5));  // exactly one string: replaced
  EXPECT_EQ(cell->real, 5);
  CDS_Grid::CellOp(kGridOpAdd, cell, V(Val::Int32(2)));
  EXPECT_EQ(cell->kind, KIND_NUMBER);
  EXPECT_EQ(cell->real, 7);
  CDS_Grid::CellOp(kGridOpMultiply, cell, V(3));
  EXPECT_EQ(cell->real, 21);
  CDS_Grid::CellOp(99, cell, V(0));
  EXPECT_EQ(cell->real, 21);
  // Long texts are joined whole.
  const std::string longText(3000, 'x');
  CDS_Grid::CellOp(kGridOpSet, cell, V(longText.c_str()));
  CDS_Grid::CellOp(kGridOpAdd, cell, V("y"));
  EXPECT_EQ(Val::Of(cell).str().size(), 3001u);
}

TEST_F(DsGridTest, CellOpAtReportsCellsOutsideTheGrid) {
  CDS_Grid g(3, 2);
  g.CellOpAt(kGridOpAdd, 4, 2, 1, V(5));
  EXPECT_EQ(g.Cell(2, 1)->real, 5);
  g.CellOpAt(kGridOpAdd, 4, 3, 0, V(5));
  EXPECT_EQ(TakeOutput(), "Grid 4, index out of bounds writing [3,0] - size is [3,2]\n");
  EXPECT_EQ(Marked(g, 5).size(), 1u);
}

TEST_F(DsGridTest, ReductionsOverRectanglesAndDisks) {
  CDS_Grid g(3, 1);
  AssignValue(g.Cell(0, 0), V(1));
  AssignValue(g.Cell(1, 0), V(2));
  AssignValue(g.Cell(2, 0), V("3"));
  Val out;
  g.GetMean(&out.v, 0, 0, 2, 0);
  EXPECT_EQ(out.real(), 1.5);  // the string is skipped
  g.GetSum(&out.v, 0, 0, 2, 0);
  EXPECT_EQ(out.real(), 6);  // the string converts as an argument would
  g.GetDiskSum(&out.v, 1, 0, 1);
  EXPECT_EQ(out.real(), 3);
  g.GetDiskMean(&out.v, 2, 0, 0);
  EXPECT_EQ(out.real(), 0);  // no plain real in the disk
  g.GetMean(&out.v, 5, 5, 6, 6);
  EXPECT_EQ(out.real(), 0);
}

TEST_F(DsGridTest, MaxAndMinTakeTheFirstCellInScanOrder) {
  CDS_Grid g(2, 2);
  const double seven = 7.0;
  const double nearSeven = 7.0 + 1e-9;  // equal under the precision
  AssignValue(g.Cell(0, 0), V(3));
  AssignValue(g.Cell(0, 1), V(nearSeven));  // x = 0 is scanned first
  AssignValue(g.Cell(1, 0), V(seven));
  AssignValue(g.Cell(1, 1), V(3));
  Val out;
  g.GetMax(&out.v, 0, 0, 1, 1);
  EXPECT_EQ(out.real(), nearSeven);
  g.GetMin(&out.v, 0, 0, 1, 1);
  EXPECT_EQ(out.real(), 3);
  g.GetDiskMax(&out.v, 1, 0, 0);
  EXPECT_EQ(out.real(), seven);
  EXPECT_EQ(TakeOutput(), "");

  Val untouched("kept");
  g.GetMax(&untouched.v, 9, 9, 9, 9);  // no cell: out left alone
  EXPECT_EQ(untouched.str(), "kept");
}

TEST_F(DsGridTest, MixedStringsAndNumbersWarnWhenChecksAreOn) {
  CDS_Grid g(2, 1);
  AssignValue(g.Cell(0, 0), V(1));
  AssignValue(g.Cell(1, 0), V("a"));
  Val out;
  g.GetMax(&out.v, 0, 0, 1, 0);
  EXPECT_EQ(out.str(), "a");  // a real orders before a string
  EXPECT_EQ(TakeOutput(), "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n");
  g.GetDiskMin(&out.v, 0.5, 0, 1);
  EXPECT_EQ(out.real(), 1);
  EXPECT_EQ(TakeOutput(),
            "Warning:: ds_grid_get_disk_min called on grid with mix of strings and numerical values\n");
  CDS_Grid::SetRuntimeChecks(false);
  g.GetMin(&out.v, 0, 0, 1, 0);
  CDS_Grid::SetRuntimeChecks(true);
  EXPECT_EQ(TakeOutput(), "");
}

TEST_F(DsGridTest, SearchesFindTheSmallestXThenTheSmallestY) {
  CDS_Grid g(3, 3);
  AssignValue(g.Cell(2, 0), V("v"));
  AssignValue(g.Cell(1, 2), V("v"));
  AssignValue(g.Cell(1, 1), V("v"));
  Val out;
  g.ValueX(&out.v, 0, 0, 2, 2, V("v"));
  EXPECT_EQ(out.real(), 1);
  g.ValueY(&out.v, 0, 0, 2, 2, V("v"));
  EXPECT_EQ(out.real(), 1);
  g.ValueExists(&out.v, 0, 0, 0, 2, V("v"));
  EXPECT_EQ(out.real(), 0);
  g.ValueX(&out.v, 0, 0, 0, 2, V("v"));
  EXPECT_EQ(out.real(), -1);
  g.ValueDiskX(&out.v, 2, 0, 0.5, V("v"));
  EXPECT_EQ(out.real(), 2);
  g.ValueDiskExists(&out.v, 0, 0, 0.5, V("v"));
  EXPECT_EQ(out.real(), 0);
}

TEST_F(DsGridTest, RegionCopyOntoItselfReadsBeforeItWrites) {
  CDS_Grid g(4, 1);
  for (int x = 0; x < 4; ++x) AssignValue(g.Cell(x, 0), V(x + 1));
  g.GridRegionOp(kGridOpSet, &g, 0, 0, 2, 0, 1, 0);
  std::vector<double> got;
  for (int x = 0; x < 4; ++x) got.push_back(g.Cell(x, 0)->real);
  EXPECT_EQ(got, (std::vector<double>{1, 1, 2, 3}));

  for (int x = 0; x < 4; ++x) AssignValue(g.Cell(x, 0), V(x + 1));
  g.GridRegionOp(kGridOpSet, &g, 1, 0, 3, 0, 0, 0);  // shift left
  got.clear();
  for (int x = 0; x < 4; ++x) got.push_back(g.Cell(x, 0)->real);
  EXPECT_EQ(got, (std::vector<double>{2, 3, 4, 4}));

  g.GridRegionOp(kGridOpAdd, &g, 0, 0, 3, 0, 0, 0);  // each cell with itself
  EXPECT_EQ(g.Cell(0, 0)->real, 4);
}

TEST_F(DsGridTest, RegionCopyClipsAtEveryEdge) {
  CDS_Grid src(3, 3);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) AssignValue(src.Cell(x, y), V(100 + 10 * x + y));
  CDS_Grid dst(2, 2);
  dst.GridRegionOp(kGridOpSet, &src, 0, 0, 2, 2, -1, -1);  // source (1,1) lands at (0,0)
  EXPECT_EQ(dst.Cell(0, 0)->real, 111);
  EXPECT_EQ(dst.Cell(1, 1)->real, 122);
  CDS_Grid far(2, 2);
  far.GridRegionOp(kGridOpSet, &src, 0, 0, 2, 2, 2147483647, -2147483647);
  far.GridRegionOp(kGridOpSet, &src, -2147483647, 0, 2147483647, 2, 1, 1);
  EXPECT_EQ(far.Cell(1, 1)->real, 100);
  EXPECT_EQ(Marked(far, 0).size(), 3u);
}

TEST_F(DsGridTest, ResizeKeepsTheOverlap) {
  CDS_Grid g(4, 4);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) AssignValue(g.Cell(x, y), V(std::to_string(10 * x + y).c_str()));
  ASSERT_TRUE(g.Resize(2, 6));
  EXPECT_EQ(g.Width(), 2);
  EXPECT_EQ(g.Height(), 6);
  for (int x = 0; x < 2; ++x) {
    for (int y = 0; y < 4; ++y) EXPECT_EQ(Val::Of(g.Cell(x, y)).str(), std::to_string(10 * x + y));
    for (int y = 4; y < 6; ++y) EXPECT_EQ(g.Cell(x, y)->real, 0);
  }
  EXPECT_FALSE(g.Resize(1 << 16, 1 << 16));  // refused: the grid stays
  EXPECT_EQ(g.Width(), 2);
  EXPECT_FALSE(g.SetSize(1 << 16, 1 << 16));
  EXPECT_EQ(g.Width(), 0);
}

TEST_F(DsGridTest, SortMovesWholeRowsAndKeepsEqualRowsInOrder) {
  CDS_Grid g(2, 5);
  const double keys[] = {3, 1, 2, 1, 1 + 1e-9};
  for (int y = 0; y < 5; ++y) {
    AssignValue(g.Cell(0, y), V(keys[y]));
    AssignValue(g.Cell(1, y), V(std::to_string(y).c_str()));
  }
  g.Sort(0, 1);
  std::string rows;
  for (int y = 0; y < 5; ++y) rows += Val::Of(g.Cell(1, y)).str();
  EXPECT_EQ(rows, "13420");
  g.Sort(0, -1);
  rows.clear();
  for (int y = 0; y < 5; ++y) rows += Val::Of(g.Cell(1, y)).str();
  EXPECT_EQ(rows, "02134");
  g.Sort(2, 1);   // column beyond the width: nothing
  g.Sort(-1, 1);  // negative column: nothing
  rows.clear();
  for (int y = 0; y < 5; ++y) rows += Val::Of(g.Cell(1, y)).str();
  EXPECT_EQ(rows, "02134");
}

TEST_F(DsGridTest, ShuffleDrawsFourNumbersPerRound) {
  CDS_Grid one(1, 1);
  AssignValue(one.Cell(0, 0), V("only"));
  RandomSetSeed(3);
  one.Shuffle();
  const uint32_t next = RandomNext();
  RandomSetSeed(3);
  for (int i = 0; i < 32; ++i) RandomNext();
  EXPECT_EQ(RandomNext(), next);
  EXPECT_EQ(Val::Of(one.Cell(0, 0)).str(), "only");

  CDS_Grid g(4, 3);
  for (int i = 0; i < 12; ++i) AssignValue(&g.Cells()[i], V(i));
  g.Shuffle();
  std::multiset<double> values;
  for (int i = 0; i < 12; ++i) values.insert(g.Cells()[i].real);
  EXPECT_EQ(values.size(), 12u);
  EXPECT_EQ(*values.begin(), 0);
  EXPECT_EQ(*values.rbegin(), 11);
}

}  // namespace
}  // namespace kv::test
