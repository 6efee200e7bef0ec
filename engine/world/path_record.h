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

  // --- edits (path_edit.cpp); each recomputes the curve -----------------------
  void Clear();
  int AddPoint(float x, float y, float speed);  // index of the new point
  // Ignored when index < 0 or index > count.
  void InsertPoint(int index, float x, float y, float speed);
  // Both ignored unless 0 <= index < count.
  void ChangePoint(int index, float x, float y, float speed);
  void DeletePoint(int index);
  // The control point, or {0, 0, 0} when the index is out of range.
  PathControlPoint GetPoint(int index) const;
  void SetKind(int value);       // 0 or 1; any other value gives 0
  void SetClosed(bool value);
  void SetPrecision(int value);  // clamped to 0..8
  int GetNumber() const { return static_cast<int>(points.size()); }
  double GetLength() const { return length; }
  double GetTime() const { return time; }
  void Reverse();
  void Shift(float dx, float dy);
  void Append(const CPath* other);  // nothing when missing or empty
  // The middle of the control points' bounding box; (0, 0) without points.
  void Centre(float* cx, float* cy) const;
  void Mirror();
  void Flip();
  void Rotate(float degrees);
  void Scale(float sx, float sy);

  int kind = 0;       // 1 smooth, otherwise straight
  bool closed = true;  // a new path is closed
  int precision = 4;
  std::vector<PathControlPoint> points;
  std::vector<PathControlPoint> curve;  // computed
  std::vector<double> distances;        // distance from the start to each curve point
  double length = 0;
  // The length weighted by speed: each segment counts length / (mean speed
  // / 100); a segment whose mean speed is 0 makes it infinite.
  double time = 0;
};

// The samples drawn for a path: length / 4 rounded (halves to even), plus
// one when closed; none when length / 4 rounds to 0. Each sample is the
// position at k / samples moved by the offset: (x, y) when absolute, else
// (x, y) minus the start. False when the path does not exist.
bool Path_DrawSamples(int path, float x, float y, bool absolute, std::vector<PathControlPoint>* out);

}  // namespace kv
