// CPath: a path resource: its control points, kind (smooth or straight),
// closed flag and precision, and the curve computed from them with its
// length. Positions along the path run from 0 to 1 by distance.
#pragma once
#include <vector>

namespace kv {

struct PathControlPoint {
  float x = 0, y = 0, speed = 100;
};

class CPath {
 public:
  // Copies the settings and points and computes the curve.
  void SetPoints(int kind, bool closed, int precision, std::vector<PathControlPoint> points);
  void CopyFrom(const CPath& source);
  // Recomputes the curve and the length from the control points.
  void ComputeCurve();
  // The point at a position 0..1 (clamped) by distance along the curve,
  // with its speed interpolated; (0, 0, 100) for an empty path.
  PathControlPoint PointAt(double position) const;

  int kind = 0;       // 1 smooth, otherwise straight
  bool closed = false;
  int precision = 4;
  std::vector<PathControlPoint> points;
  std::vector<PathControlPoint> curve;  // computed
  std::vector<double> distances;        // distance from the start to each curve point
  double length = 0;
};

}  // namespace kv
