// Collision tests of a posed skeleton's bounding polygons against points,
// segments, rectangles, ellipses, other skeletons and sprite masks.
#include <algorithm>
#include <cmath>

#include "engine/resources/skeleton/kit/skeleton_kit.h"
#include "engine/resources/skeleton/skeleton_instance.h"
#include "engine/resources/sprite_record.h"
#include "engine/resources/sprite_registry.h"

namespace kv {

using namespace skelkit;

namespace {

bool BoxOf(const Bounds* b, float* x0, float* y0, float* x1, float* y1) {
  if (Bounds_Count(b) == 0) return false;
  Bounds_Box(b, x0, y0, x1, y1);
  return true;
}

int Truncate(double v) {
  if (!(v > -2e9)) return -2000000000;
  if (!(v < 2e9)) return 2000000000;
  return static_cast<int>(v);
}

}  // namespace

bool CSkeletonInstance::GetBoundingBox(int frame, float x, float y, float xs, float ys, float angle, int32_t box[4]) {
  UpdatePose(frame, x, y, xs, ys, angle, nullptr);
  float x0, y0, x1, y1;
  if (skeleton_ == nullptr || !BoxOf(bounds_, &x0, &y0, &x1, &y1)) return false;
  box[0] = Truncate(x0 + 0.5);
  box[1] = Truncate(y0 + 0.5);
  box[2] = Truncate(x1 + 0.5);
  box[3] = Truncate(y1 + 0.5);
  return true;
}

bool CSkeletonInstance::CollidePoint(int frame, float x, float y, float xs, float ys, float angle, float px, float py) {
  UpdatePose(frame, x, y, xs, ys, angle, nullptr);
  return skeleton_ != nullptr && Bounds_ContainsPoint(bounds_, px, py);
}

bool CSkeletonInstance::CollideLine(int frame, float x, float y, float xs, float ys, float angle, float x1, float y1,
                                    float x2, float y2) {
  UpdatePose(frame, x, y, xs, ys, angle, nullptr);
  return skeleton_ != nullptr && Bounds_IntersectsSegment(bounds_, x1, y1, x2, y2);
}

bool CSkeletonInstance::CollideRectangle(int frame, float x, float y, float xs, float ys, float angle, float x1,
                                         float y1, float x2, float y2) {
  UpdatePose(frame, x, y, xs, ys, angle, nullptr);
  if (skeleton_ == nullptr) return false;
  return Bounds_IntersectsSegment(bounds_, x1, y1, x2, y2) || Bounds_IntersectsSegment(bounds_, x1, y1, x2, y1) ||
         Bounds_IntersectsSegment(bounds_, x2, y1, x2, y2) || Bounds_IntersectsSegment(bounds_, x2, y2, x1, y2) ||
         Bounds_IntersectsSegment(bounds_, x1, y2, x1, y1);
}

bool CSkeletonInstance::CollideSkeleton(int frame, float x, float y, float xs, float ys, float angle,
                                        CSkeletonInstance& other, int otherFrame, float ox, float oy, float oxs,
                                        float oys, float oangle) {
  UpdatePose(frame, x, y, xs, ys, angle, nullptr);
  other.UpdatePose(otherFrame, ox, oy, oxs, oys, oangle, nullptr);
  if (skeleton_ == nullptr || other.skeleton_ == nullptr) return false;
  for (int i = 0; i < Bounds_Count(other.bounds_); ++i) {
    const std::vector<float>& p = Bounds_Polygon(other.bounds_, i);
    for (size_t k = 0; k + 1 < p.size(); k += 2) {
      const size_t next = (k + 2) % p.size();
      if (Bounds_IntersectsSegment(bounds_, p[k], p[k + 1], p[next], p[next + 1])) return true;
    }
  }
  return false;
}

bool CSkeletonInstance::CollideEllipse(int frame, float x, float y, float xs, float ys, float angle, int left, int top,
                                       int right, int bottom) {
  UpdatePose(frame, x, y, xs, ys, angle, nullptr);
  float bx0, by0, bx1, by1;
  if (skeleton_ == nullptr || !BoxOf(bounds_, &bx0, &by0, &bx1, &by1)) return false;
  const int64_t cx = (static_cast<int64_t>(left) + right) / 2, cy = (static_cast<int64_t>(top) + bottom) / 2;
  const int64_t rx = (static_cast<int64_t>(right) - left) / 2, ry = (static_cast<int64_t>(bottom) - top) / 2;
  if (rx == 0 || ry == 0) return false;
  float sx, sy;
  Skeleton_GetPosition(skeleton_, &sx, &sy);
  const double bw = bx1 - bx0, bh = by1 - by0;
  const bool plain = xs == 1 && ys == 1 && std::fabs(angle) < 0.0001f;
  const double r = -static_cast<double>(angle) * 3.14159265358979 / 180.0, sn = std::sin(r), cs = std::cos(r);
  const int x0 = std::max(left, Truncate(bx0)), x1 = std::min(right, Truncate(bx1));
  const int y0 = std::max(top, Truncate(by0)), y1 = std::min(bottom, Truncate(by1));
  for (int64_t px = x0; px <= x1; ++px) {
    for (int64_t py = y0; py <= y1; ++py) {
      const double ex = static_cast<double>(px - cx) / static_cast<double>(rx);
      const double ey = static_cast<double>(py - cy) / static_cast<double>(ry);
      if (ex * ex + ey * ey > 1) continue;
      double u, v;
      if (plain) {
        u = static_cast<double>(px) - Truncate(x - (sx - bx0) - 0.5);
        v = static_cast<double>(py) - Truncate(y - (sy - by0) - 0.5);
      } else {
        u = std::floor((sn * (static_cast<double>(py) - y) + cs * (static_cast<double>(px) - x)) / xs + sx - bx0);
        v = std::floor((cs * (static_cast<double>(py) - y) - sn * (static_cast<double>(px) - x)) / ys + sy - by0);
      }
      if (u < 0 || u >= bw || v < 0 || v >= bh) continue;
      if (Bounds_ContainsPoint(bounds_, static_cast<float>(px), static_cast<float>(py))) return true;
    }
  }
  return false;
}

bool CSkeletonInstance::CollideMask(int frame, float x, float y, float xs, float ys, float angle, int sprite,
                                    const int32_t rect[4], int subimage, float sx, float sy, float sxs, float sys,
                                    float sangle) {
  UpdatePose(frame, x, y, xs, ys, angle, nullptr);
  CSprite* s = Sprite_Get(sprite);
  float bx0, by0, bx1, by1;
  if (s == nullptr || s->frameCount <= 0 || skeleton_ == nullptr || !BoxOf(bounds_, &bx0, &by0, &bx1, &by1))
    return false;
  s->UnpackMasks();
  const int sub = s->FrameIndex(subimage);
  const uint8_t* mask = s->precise ? s->ByteMask(sub) : nullptr;
  const double r = -static_cast<double>(sangle) * 0.017453292f, sn = std::sin(r), cs = std::cos(r);
  const double ix = sxs != 0 ? 1.0 / sxs : 0, iy = sys != 0 ? 1.0 / sys : 0;
  const int x0 = std::max(rect[0], Truncate(bx0)), x1 = std::min(rect[2], Truncate(bx1));
  const int y0 = std::max(rect[1], Truncate(by0)), y1 = std::min(rect[3], Truncate(by1));
  const int64_t w = s->width, h = s->height;
  for (int64_t px = x0; px <= x1; ++px) {
    for (int64_t py = y0; py <= y1; ++py) {
      const double dx = static_cast<double>(px) - sx, dy = static_cast<double>(py) - sy;
      const int64_t fx = Truncate((sn * dy + cs * dx) * ix + s->xOrigin);
      const int64_t fy = Truncate((cs * dy - sn * dx) * iy + s->yOrigin);
      if (fx < 0 || fy < 0 || fx >= w || fy >= h) continue;
      if (mask != nullptr && mask[fy * w + fx] == 0) continue;
      if (Bounds_ContainsPoint(bounds_, static_cast<float>(px), static_cast<float>(py))) return true;
    }
  }
  return false;
}

}  // namespace kv
