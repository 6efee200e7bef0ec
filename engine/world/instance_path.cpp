// Path following of an instance.
#include <cmath>

#include "engine/world/instance.h"
#include "engine/world/world_state.h"

namespace kv {
namespace {

constexpr double kDegToRad = static_cast<double>(3.14159265358979323846f) / 180.0;

// The length of an existing, non-empty path; false otherwise.
bool UsablePath(int path, double* length) {
  const InstanceServices& s = World_InstanceServices();
  if (path < 0 || !s.pathLength || !s.pathPoint) return false;
  return s.pathLength(path, length) && *length > 0.0;
}

PathPoint PointAt(int path, double position) {
  PathPoint p;
  World_InstanceServices().pathPoint(path, position, &p);
  return p;
}

}  // namespace

void CInstance::StartPath(int32_t path, float pathSpeed, float scale, float orientation, bool relative,
                          int32_t endAction) {
  path_index = path;
  if (path < 0) return;
  double length = 0;
  if (!UsablePath(path, &length)) {
    path_index = -1;
    return;
  }
  path_speed = pathSpeed;
  path_position = pathSpeed >= 0.0f ? 0.0f : 1.0f;
  path_positionprevious = path_position;
  path_scale = scale;
  if (scale < 0.0f) {
    path_index = -1;
    return;
  }
  path_orientation = orientation;
  path_endaction = endAction;
  if (relative) {
    path_xorigin = x;
    path_yorigin = y;
  } else {
    const PathPoint at = PointAt(path, path_position);
    SetPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    const PathPoint start = PointAt(path, 0.0);
    path_xorigin = static_cast<float>(start.x);
    path_yorigin = static_cast<float>(start.y);
  }
}

bool CInstance::FollowPath() {
  double length = 0;
  if (path_index < 0 || !UsablePath(path_index, &length)) return false;
  const int path = path_index;

  const PathPoint here = PointAt(path, path_position);
  // A zero scale would divide by zero; such a path does not advance.
  const double scaleTimes100 = static_cast<double>(path_scale) * 100.0;
  if (scaleTimes100 != 0.0)
    path_position = static_cast<float>(path_position +
                                       path_speed * (here.speed / scaleTimes100) / length);

  bool ended = false;
  if (path_position >= 1.0f || path_position <= 0.0f) {
    ended = path_speed != 0.0f;
    switch (path_endaction) {
      case 1:  // restart
        path_position = path_position < 0.0f ? path_position + 1.0f : path_position - 1.0f;
        break;
      case 2: {  // continue: move the origin by the path's end-to-start vector
        const PathPoint p0 = PointAt(path, 0.0);
        const PathPoint p1 = PointAt(path, 1.0);
        const double dx = p1.x - p0.x;
        const double dy = p1.y - p0.y;
        const double r = static_cast<double>(path_orientation) * kDegToRad;
        const double vx = (std::cos(r) * dx + std::sin(r) * dy) * path_scale;
        const double vy = (std::cos(r) * dy - std::sin(r) * dx) * path_scale;
        if (path_position > 0.0f) {
          path_xorigin = static_cast<float>(path_xorigin + vx);
          path_yorigin = static_cast<float>(path_yorigin + vy);
          path_position -= 1.0f;
        } else if (path_position < 0.0f) {
          path_xorigin = static_cast<float>(path_xorigin - vx);
          path_yorigin = static_cast<float>(path_yorigin - vy);
          path_position += 1.0f;
        }
        break;
      }
      case 3:  // reverse
        if (path_position < 0.0f) {
          path_position = -path_position;
          path_speed = std::fabs(path_speed);
        } else {
          path_position = 2.0f - path_position;
          path_speed = -std::fabs(path_speed);
        }
        break;
      case 0:  // stop
        if (path_speed < 0.0f) {
          path_position = 0.0f;
          path_index = -1;
        } else if (path_speed > 0.0f) {
          path_position = 1.0f;
          path_index = -1;
        }
        break;
      default:
        path_position = 1.0f;
        path_index = -1;
        break;
    }
  }

  const PathPoint at = PointAt(path, path_position);
  const PathPoint start = PointAt(path, 0.0);
  const double dx = at.x - start.x;
  const double dy = at.y - start.y;
  const double r = static_cast<double>(path_orientation) * kDegToRad;
  const float targetX = static_cast<float>((std::cos(r) * dx + std::sin(r) * dy) * path_scale + path_xorigin);
  const float targetY = static_cast<float>((std::cos(r) * dy - std::sin(r) * dx) * path_scale + path_yorigin);

  if (hspeed != targetX - x) {
    hspeed = targetX - x;
    ComputeDirectionSpeed();
  }
  if (vspeed != targetY - y) {
    vspeed = targetY - y;
    ComputeDirectionSpeed();
  }
  if (speed != 0.0f) {
    speed = 0.0f;
    ComputeHVSpeed();
  }
  SetPosition(targetX, targetY);
  return ended;
}

}  // namespace kv
