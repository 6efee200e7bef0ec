// The two-finger recognisers: pinch and rotate.
#include <cmath>

#include "engine/base/input/gesture_kinds.h"

namespace kv {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 57.2957763671875;
constexpr double kMinMovement = 0.001;  // inches: less counts as not moved

struct Vec {
  double x = 0, y = 0;
  double Length() const { return std::sqrt(x * x + y * y); }
  Vec Unit() const {
    const double l = Length();
    return l > 0 ? Vec{x / l, y / l} : Vec{};
  }
  double Dot(const Vec& o) const { return x * o.x + y * o.y; }
};

Vec Between(const GestureSample& a, const GestureSample& b) {
  return Vec{static_cast<double>(b.xInches) - a.xInches, static_cast<double>(b.yInches) - a.yInches};
}

double DistanceInches(const TouchTrack& a, const TouchTrack& b) { return Between(a.newest(), b.newest()).Length(); }

bool Moved(const TouchTrack& t) {
  return t.count() >= 2 && (t.newest().x != t.newest(1).x || t.newest().y != t.newest(1).y);
}

double Radians(double degrees) { return degrees * kPi / 180.0; }

}  // namespace

CTwoFingerGesture::CTwoFingerGesture(int k, uint64_t now, int t1, int t2) : CGesture(k, now), track1(t1), track2(t2) {}

bool CTwoFingerGesture::InvolvesDevice(int d) const {
  const TouchTrack* a = Gesture_FindTrack(track1);
  const TouchTrack* b = Gesture_FindTrack(track2);
  return (a != nullptr && a->device() == d) || (b != nullptr && b->device() == d);
}

bool CTwoFingerGesture::Tracks(const TouchTrack** a, const TouchTrack** b) const {
  *a = Gesture_FindTrack(track1);
  *b = Gesture_FindTrack(track2);
  return *a != nullptr && *b != nullptr && !(*a)->ended && !(*b)->ended;
}

std::vector<std::pair<std::string, double>> CTwoFingerGesture::MakeEventMap(const TouchTrack& a,
                                                                            const TouchTrack& b) const {
  std::vector<std::pair<std::string, double>> f = {{"gesture", id}, {"touch1", a.device()}, {"touch2", b.device()}};
  int n = 1;
  for (const TouchTrack* t : {&a, &b}) {
    const std::string suffix = std::to_string(n++);
    const GestureSample& s = t->newest();
    float rx, ry, gx, gy;
    Gesture_ToRoom(view, static_cast<float>(s.x), static_cast<float>(s.y), &rx, &ry);
    Gesture_ToGui(static_cast<float>(s.x), static_cast<float>(s.y), &gx, &gy);
    f.emplace_back("posX" + suffix, rx);
    f.emplace_back("posY" + suffix, ry);
    f.emplace_back("rawposX" + suffix, s.x);
    f.emplace_back("rawposY" + suffix, s.y);
    f.emplace_back("guiposX" + suffix, gx);
    f.emplace_back("guiposY" + suffix, gy);
  }
  return f;
}

// --- pinch -------------------------------------------------------------------

bool CGesturePinch::Starts(const TouchTrack& a, const TouchTrack& b) {
  const GestureSettings& s = Gesture_Settings();
  const Vec d1 = Between(a.first(), a.newest());
  const Vec d2 = Between(b.first(), b.newest());
  if (!(d1.Length() > s.pinchDistance) && !(d2.Length() > s.pinchDistance)) return false;
  const Vec u = Between(a.newest(), b.newest()).Unit();
  const Vec n1 = d1.Unit(), n2 = d2.Unit();
  const double towards = std::cos(Radians(s.pinchAngleTowards));
  const double away = std::cos(Radians(s.pinchAngleAway));
  const bool towards1 = u.Dot(n1) > towards, away1 = u.Dot(n1) < -away;
  const bool towards2 = -u.Dot(n2) > towards, away2 = -u.Dot(n2) < -away;
  const bool moved1 = d1.Length() >= kMinMovement, moved2 = d2.Length() >= kMinMovement;
  if (moved1 || !moved2) {
    if (!moved2) return towards1 || away1;
    // Both moved: nearly opposite, and one of them along the line.
    return n1.Dot(n2) < -std::cos(Radians(45.0)) && (towards1 || away1 || towards2 || away2);
  }
  return towards2 || away2;
}

void CGesturePinch::Queue(int type, double relative, double absolute, const TouchTrack& a, const TouchTrack& b) {
  auto f = MakeEventMap(a, b);
  float rx, ry, gx, gy;
  Gesture_ToRoom(view, midX, midY, &rx, &ry);
  Gesture_ToGui(midX, midY, &gx, &gy);
  f.insert(f.end(), {{"midpointX", rx},
                     {"midpointY", ry},
                     {"rawmidpointX", midX},
                     {"rawmidpointY", midY},
                     {"guimidpointX", gx},
                     {"guimidpointY", gy},
                     {"relativescale", relative},
                     {"absolutescale", absolute}});
  Gesture_Queue(type, std::move(f), instances);
}

void CGesturePinch::Update(uint64_t now) {
  const TouchTrack *a, *b;
  const bool live = Tracks(&a, &b);
  if (state == 0) {
    if (!live) {
      state = kGestureFinished;
      return;
    }
    midX = (static_cast<float>(a->newest().x) + static_cast<float>(b->newest().x)) * 0.5f;
    midY = (static_cast<float>(a->newest().y) + static_cast<float>(b->newest().y)) * 0.5f;
    const int mx = static_cast<int>(midX), my = static_cast<int>(midY);
    for (int type : {kGesturePinchIn, kGesturePinchOut, kGesturePinchStart, kGesturePinchEnd})
      Gesture_InstancesAt(mx, my, type, &instances);
    startDistance = lastDistance = static_cast<float>(DistanceInches(*a, *b));
    view = Gesture_ViewAt(mx, my);
    Queue(kGesturePinchStart, 1.0, 1.0, *a, *b);
    state = 1;
    return;
  }
  if (!live) {
    // The map names what is left of the fingers.
    const TouchTrack* ta = Gesture_FindTrack(track1);
    const TouchTrack* tb = Gesture_FindTrack(track2);
    if (ta != nullptr && tb != nullptr)
      Queue(kGesturePinchEnd, 1.0, 1.0, *ta, *tb);
    else {
      Gesture_Queue(kGesturePinchEnd, {{"gesture", id}, {"relativescale", 1.0}, {"absolutescale", 1.0}}, instances);
    }
    state = kGestureFinished;
    return;
  }
  if (!Moved(*a) && !Moved(*b)) return;
  const float d = static_cast<float>(DistanceInches(*a, *b));
  const double absolute = startDistance > 0.0f ? d / startDistance : 1.0;
  if (!(lastDistance > 0.0f)) return;
  const double relative = d / lastDistance;
  lastDistance = d;
  if (relative > 1.0) Queue(kGesturePinchOut, relative, absolute, *a, *b);
  if (relative < 1.0) Queue(kGesturePinchIn, relative, absolute, *a, *b);
}

// --- rotate ------------------------------------------------------------------------

bool CGestureRotate::Starts(const TouchTrack& a, const TouchTrack& b, uint64_t now) {
  const GestureSettings& s = Gesture_Settings();
  const uint64_t limit = now > s.rotateTime ? now - s.rotateTime : 0;
  int ia = a.count() - 1, ib = b.count() - 1;
  double previous = Gesture_AngleBetween(a.sample(ia), b.sample(ib));
  double sum = 0.0;
  bool reached = false;
  for (;;) {
    if (a.sample(ia).time < limit && b.sample(ib).time < limit) {
      reached = true;
      break;
    }
    const uint64_t ta = a.sample(ia).time, tb = b.sample(ib).time;
    // Step back in the track whose sample is newer (both when equal); a
    // track at its oldest sample leaves the step to the other.
    const bool canA = ia > 0, canB = ib > 0;
    bool stepA, stepB;
    if (ta > tb) {
      stepA = canA;
      stepB = !canA && canB;
    } else if (tb > ta) {
      stepB = canB;
      stepA = !canB && canA;
    } else {
      stepA = canA;
      stepB = canB;
    }
    if (!stepA && !stepB) break;
    if (stepA) --ia;
    if (stepB) --ib;
    const double angle = Gesture_AngleBetween(a.sample(ia), b.sample(ib));
    // Newer minus older: the turn from that sample up to now.
    const double change = Gesture_WrapAngle(previous - angle);
    const double next = sum + change;
    if ((sum > 0.0 && next < 0.0) || (sum < 0.0 && next > 0.0)) break;
    sum = next;
    previous = angle;
  }
  return reached && std::fabs(sum) > Radians(s.rotateAngle);
}

void CGestureRotate::Queue(int type, double relative, double absolute, const TouchTrack& a, const TouchTrack& b) {
  auto f = MakeEventMap(a, b);
  float rx, ry, gx, gy;
  Gesture_ToRoom(view, pivotX, pivotY, &rx, &ry);
  Gesture_ToGui(pivotX, pivotY, &gx, &gy);
  f.insert(f.end(), {{"pivotX", rx},
                     {"pivotY", ry},
                     {"rawpivotX", pivotX},
                     {"rawpivotY", pivotY},
                     {"guipivotX", gx},
                     {"guipivotY", gy},
                     {"relativeangle", relative * kDegreesPerRadian},
                     {"absoluteangle", absolute * kDegreesPerRadian}});
  Gesture_Queue(type, std::move(f), instances);
}

void CGestureRotate::Update(uint64_t now) {
  const TouchTrack *a, *b;
  const bool live = Tracks(&a, &b);
  if (state == 0) {
    if (!live) {
      state = kGestureFinished;
      return;
    }
    pivotX = (static_cast<float>(a->newest().x) + static_cast<float>(b->newest().x)) * 0.5f;
    pivotY = (static_cast<float>(a->newest().y) + static_cast<float>(b->newest().y)) * 0.5f;
    const int px = static_cast<int>(pivotX), py = static_cast<int>(pivotY);
    for (int type : {kGestureRotating, kGestureRotateStart, kGestureRotateEnd})
      Gesture_InstancesAt(px, py, type, &instances);
    startAngle = lastAngle = Gesture_AngleBetween(a->newest(), b->newest());
    view = Gesture_ViewAt(px, py);
    Queue(kGestureRotateStart, 0.0, 0.0, *a, *b);
    state = 1;
    return;
  }
  if (!live) {
    const TouchTrack* ta = Gesture_FindTrack(track1);
    const TouchTrack* tb = Gesture_FindTrack(track2);
    if (ta != nullptr && tb != nullptr)
      Queue(kGestureRotateEnd, 0.0, accumulated, *ta, *tb);
    else {
      Gesture_Queue(kGestureRotateEnd,
                    {{"gesture", id}, {"relativeangle", 0.0}, {"absoluteangle", accumulated * kDegreesPerRadian}},
                    instances);
    }
    state = kGestureFinished;
    return;
  }
  const double angle = Gesture_AngleBetween(a->newest(), b->newest());
  if (angle == lastAngle) return;
  const double change = Gesture_WrapAngle(angle - lastAngle);
  accumulated += change;
  lastAngle = angle;
  Queue(kGestureRotating, change, accumulated, *a, *b);
}

}  // namespace kv
