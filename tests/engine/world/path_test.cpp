// Path records: look-ups, length and time, edits, transforms and the
// samples drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/world/path_record.h"
#include "engine/world/path_registry.h"

namespace kv {
namespace {

CPath Line(bool closed, float speed0 = 100, float speed1 = 100) {
  CPath p;
  p.SetPoints(0, closed, 4, {{0, 0, speed0}, {100, 0, speed1}});
  return p;
}

TEST(PathTest, StraightPositionsLengthsAndTime) {
  const CPath open = Line(false);
  EXPECT_DOUBLE_EQ(open.GetLength(), 100);
  struct Case {
    double t, x;
  } cases[] = {{0.25, 25}, {-1, 0}, {0, 0}, {1, 100}, {2, 100}, {0.5, 50}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(open.PointAt(c.t).x, c.x) << c.t;
    EXPECT_FLOAT_EQ(open.PointAt(c.t).y, 0) << c.t;
  }
  const CPath closed = Line(true);
  EXPECT_EQ(closed.curve.size(), 3u);
  EXPECT_DOUBLE_EQ(closed.GetLength(), 200);
  EXPECT_FLOAT_EQ(closed.PointAt(0.75).x, 50);

  EXPECT_NEAR(Line(false, 100, 50).GetTime(), 133.333, 0.01);  // 100 / 0.75
  EXPECT_DOUBLE_EQ(Line(false).GetTime(), 100);
  EXPECT_TRUE(std::isinf(Line(false, 0, 0).GetTime()));  // a standing segment never ends
  const CPath empty;
  EXPECT_FLOAT_EQ(empty.PointAt(0.5).speed, 100);
  EXPECT_DOUBLE_EQ(empty.GetTime(), 0);
}

TEST(PathTest, SmoothCurvesSplitLongLegsOnly) {
  CPath p;
  p.SetPoints(1, false, 0, {{0, 0, 100}, {100, 0, 100}, {100, 100, 100}});
  ASSERT_EQ(p.curve.size(), 2u);  // precision 0: the end points only
  p.SetPrecision(3);
  // Long legs: 2^3 - 1 points on the one curve between the end points.
  ASSERT_EQ(p.curve.size(), 9u);
  EXPECT_FLOAT_EQ(p.curve[4].x, 87.5f);  // the curve's middle: (A + 2B + C) / 4
  EXPECT_FLOAT_EQ(p.curve[4].y, 12.5f);
  for (size_t i = 1; i + 1 < p.curve.size(); ++i) EXPECT_GE(p.curve[i].x, p.curve[i - 1].x);

  CPath tiny;  // legs of 4 units or less are never split
  tiny.SetPoints(1, false, 8, {{0, 0, 100}, {8, 0, 100}, {8, 8, 100}});
  EXPECT_EQ(tiny.curve.size(), 3u);

  CPath loop;
  loop.SetPoints(1, true, 1, {{0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 100}});
  ASSERT_EQ(loop.curve.size(), 5u);  // one point per corner, closed on the first
  EXPECT_FLOAT_EQ(loop.curve.front().x, loop.curve.back().x);
  EXPECT_FLOAT_EQ(loop.curve[0].x, 87.5f);  // corner 1 first, corner 0 last
  EXPECT_FLOAT_EQ(loop.curve[0].y, 12.5f);
  EXPECT_FLOAT_EQ(loop.curve[3].x, 12.5f);
  EXPECT_FLOAT_EQ(loop.curve[3].y, 12.5f);
  loop.SetPrecision(0);
  EXPECT_TRUE(loop.curve.empty());
}

TEST(PathTest, EditsIgnoreIndexesOutOfRange) {
  CPath p = Line(false);
  p.InsertPoint(3, 1, 1, 1);  // count + 1: ignored
  p.InsertPoint(-1, 1, 1, 1);
  EXPECT_EQ(p.GetNumber(), 2);
  p.InsertPoint(2, 100, 50, 100);  // count: appends
  EXPECT_EQ(p.GetNumber(), 3);
  EXPECT_DOUBLE_EQ(p.GetLength(), 150);
  EXPECT_EQ(p.AddPoint(0, 50, 100), 3);
  p.ChangePoint(4, 9, 9, 9);
  p.DeletePoint(4);
  p.DeletePoint(-1);
  EXPECT_EQ(p.GetNumber(), 4);
  p.DeletePoint(0);
  EXPECT_FLOAT_EQ(p.GetPoint(0).x, 100);
  const PathControlPoint none = p.GetPoint(7);
  EXPECT_EQ(none.x, 0);
  EXPECT_EQ(none.speed, 0);

  p.SetKind(2);
  EXPECT_EQ(p.kind, 0);
  p.SetKind(1);
  EXPECT_EQ(p.kind, 1);
  p.SetPrecision(20);
  EXPECT_EQ(p.precision, 8);
  p.SetPrecision(-3);
  EXPECT_EQ(p.precision, 0);
  p.Clear();
  EXPECT_EQ(p.GetNumber(), 0);
  EXPECT_DOUBLE_EQ(p.GetLength(), 0);
}

TEST(PathTest, TransformsWorkAboutTheCentre) {
  CPath p;
  p.SetPoints(0, false, 4, {{0, 0, 100}, {20, 0, 50}, {20, 10, 100}});
  float cx, cy;
  p.Centre(&cx, &cy);
  EXPECT_FLOAT_EQ(cx, 10);
  EXPECT_FLOAT_EQ(cy, 5);

  CPath m;
  m.CopyFrom(p);
  m.Mirror();
  EXPECT_FLOAT_EQ(m.GetPoint(0).x, 20);
  m.Flip();
  EXPECT_FLOAT_EQ(m.GetPoint(0).y, 10);

  CPath r;
  r.CopyFrom(p);
  r.Rotate(90);  // (0, 0) is (-10, -5) from the centre; turns to (-5, 10) on screen
  EXPECT_NEAR(r.GetPoint(0).x, 5, 1e-4);
  EXPECT_NEAR(r.GetPoint(0).y, 15, 1e-4);

  CPath s;
  s.CopyFrom(p);
  s.Scale(2, 0);
  EXPECT_FLOAT_EQ(s.GetPoint(1).x, 30);
  EXPECT_FLOAT_EQ(s.GetPoint(2).y, 5);

  CPath t;
  t.CopyFrom(p);
  t.Shift(5, -5);
  t.Reverse();
  EXPECT_FLOAT_EQ(t.GetPoint(0).x, 25);
  EXPECT_FLOAT_EQ(t.GetPoint(0).y, 5);
  EXPECT_FLOAT_EQ(t.GetPoint(1).speed, 50);

  t.Append(&t);  // appending itself doubles the points
  EXPECT_EQ(t.GetNumber(), 6);
  t.Append(nullptr);
  EXPECT_EQ(t.GetNumber(), 6);
  CPath empty;
  empty.Centre(&cx, &cy);
  EXPECT_EQ(cx, 0);
}

TEST(PathTest, ANewPathIsClosedWithPrecisionFour) {
  const CPath p;
  EXPECT_TRUE(p.closed);
  EXPECT_EQ(p.kind, 0);
  EXPECT_EQ(p.precision, 4);
  CPath q;
  q.AddPoint(0, 0, 100);
  q.AddPoint(100, 0, 100);
  EXPECT_DOUBLE_EQ(q.GetLength(), 200);
}

TEST(PathTest, DrawSamplesFollowThePath) {
  Path_FreeAll();
  const int id = Path_Add();
  CPath* p = Path_Get(id);
  p->SetPoints(0, false, 4, {{10, 10, 100}, {110, 10, 100}});
  std::vector<PathControlPoint> out;
  ASSERT_TRUE(Path_DrawSamples(id, 0, 0, false, &out));
  ASSERT_EQ(out.size(), 25u);  // 100 / 4, stopping one short of the end
  EXPECT_FLOAT_EQ(out[0].x, 0);  // relative: the start moves to (0, 0)
  EXPECT_FLOAT_EQ(out[1].x, 4);
  ASSERT_TRUE(Path_DrawSamples(id, 0, 0, true, &out));
  EXPECT_FLOAT_EQ(out[0].x, 10);

  p->SetClosed(true);
  ASSERT_TRUE(Path_DrawSamples(id, 0, 0, true, &out));
  EXPECT_EQ(out.size(), 51u);

  p->SetPoints(0, false, 4, {{0, 0, 100}, {1.5f, 0, 100}});
  ASSERT_TRUE(Path_DrawSamples(id, 0, 0, true, &out));
  EXPECT_TRUE(out.empty());  // shorter than 2 units
  EXPECT_FALSE(Path_DrawSamples(id + 1, 0, 0, true, &out));
  Path_FreeAll();
}

}  // namespace
}  // namespace kv
