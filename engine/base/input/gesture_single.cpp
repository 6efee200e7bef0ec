// The single-finger recognisers: unknown, tap, double tap and drag.
#include <cmath>
#include <memory>

#include "engine/base/input/gesture_kinds.h"

namespace kv {

CGesture::CGesture(int k, uint64_t now)
    : id(Gesture_Runtime().nextGestureId++), kind(k), startTime(now), lastUpdateTime(now) {}

CSingleFingerGesture::CSingleFingerGesture(int k, uint64_t now, int d, int x, int y, int sx, int sy)
    : CGesture(k, now), device(d), curX(x), curY(y), prevX(x), prevY(y), startX(sx), startY(sy) {}

bool CSingleFingerGesture::Touching() const { return Gesture_DeviceTouching(device); }

void CSingleFingerGesture::UpdatePosition(uint64_t now) {
  if (!Touching() || now <= lastUpdateTime) return;
  prevX = curX;
  prevY = curY;
  Gesture_DevicePosition(device, &curX, &curY);
  moveX = curX - prevX;
  moveY = curY - prevY;
  const double seconds = static_cast<double>(now - lastUpdateTime) / 1e6;
  speed = static_cast<float>(Gesture_DistanceInches(static_cast<float>(moveX), static_cast<float>(moveY)) / seconds);
  if (view == -1) view = Gesture_ViewAt(curX, curY);
}

bool CSingleFingerGesture::Still(uint64_t now) const {
  const GestureSettings& s = Gesture_Settings();
  return now - startTime <= s.dragTime &&
         Gesture_DistanceInches(static_cast<float>(moveX), static_cast<float>(moveY)) <= s.dragDistance;
}

std::vector<std::pair<std::string, double>> CSingleFingerGesture::MakeEventMap(int x, int y, int px, int py) const {
  float rx, ry, rpx, rpy, rsx, rsy, gx, gy, gpx, gpy, gsx, gsy;
  Gesture_ToRoom(view, static_cast<float>(x), static_cast<float>(y), &rx, &ry);
  Gesture_ToRoom(view, static_cast<float>(px), static_cast<float>(py), &rpx, &rpy);
  Gesture_ToRoom(view, static_cast<float>(startX), static_cast<float>(startY), &rsx, &rsy);
  Gesture_ToGui(static_cast<float>(x), static_cast<float>(y), &gx, &gy);
  Gesture_ToGui(static_cast<float>(px), static_cast<float>(py), &gpx, &gpy);
  Gesture_ToGui(static_cast<float>(startX), static_cast<float>(startY), &gsx, &gsy);
  return {{"gesture", id},
          {"touch", device},
          {"posX", rx},
          {"posY", ry},
          {"rawposX", x},
          {"rawposY", y},
          {"guiposX", gx},
          {"guiposY", gy},
          {"diffX", rx - rpx},
          {"diffY", ry - rpy},
          {"rawdiffX", x - px},
          {"rawdiffY", y - py},
          {"guidiffX", gx - gpx},
          {"guidiffY", gy - gpy},
          {"rawstartposX", startX},
          {"rawstartposY", startY},
          {"guistartposX", gsx},
          {"guistartposY", gsy},
          {"viewstartposX", rsx},
          {"viewstartposY", rsy}};
}

void CSingleFingerGesture::QueueTap(int count, int x, int y) {
  auto fields = MakeEventMap(x, y, x, y);
  fields.emplace_back("tapcount", count);
  std::vector<int32_t> list;
  Gesture_InstancesAt(x, y, kGestureTap, &list);
  Gesture_Queue(kGestureTap, std::move(fields), std::move(list));
}

// --- unknown: waits to see whether the press moves or ends ------------------

void CGestureUnknown::Update(uint64_t now) {
  UpdatePosition(now);
  if (Touching()) {
    if (Still(now)) return;
    auto drag = std::make_unique<CGestureDrag>(now, device, startX, startY);
    drag->view = view;
    Gesture_Add(std::move(drag));
  } else {
    auto tap = std::make_unique<CGestureTap>(now, device, curX, curY, startX, startY);
    tap->view = view;
    Gesture_Add(std::move(tap));
  }
  state = kGestureFinished;
}

// --- tap: a press that ended without moving; counts further presses ------------

CGestureTap::CGestureTap(uint64_t now, int d, int x, int y, int sx, int sy, int k)
    : CSingleFingerGesture(k, now, d, x, y, sx, sy) {}

void CGestureTap::Update(uint64_t now) {
  UpdatePosition(now);
  const GestureSettings& s = Gesture_Settings();
  const bool nearStart = Gesture_DistanceInches(static_cast<float>(curX - startX), static_cast<float>(curY - startY)) <
                         s.doubleTapDistance;
  if (!s.tapCount) {
    if (now - startTime <= s.doubleTapTime) {
      if (!Touching()) return;
      if (nearStart) {
        auto dbl = std::make_unique<CGestureDoubleTap>(now, device, curX, curY);
        dbl->view = view;
        Gesture_Add(std::move(dbl));
        state = kGestureFinished;
        return;
      }
    }
    QueueTap(1, curX, curY);
    state = kGestureFinished;
    return;
  }
  switch (state) {
    case 0:
      tapCount = 1;
      QueueTap(1, curX, curY);
      startTime = now;
      state = 1;
      break;
    case 1:
      if (now - startTime > s.doubleTapTime) {
        state = kGestureFinished;
      } else if (Touching()) {
        if (!nearStart) {
          state = kGestureFinished;
          break;
        }
        startTime = now;
        state = 2;
        if (tapCount == 1) {
          auto dbl = std::make_unique<CGestureDoubleTap>(now, device, curX, curY);
          dbl->view = view;
          Gesture_Add(std::move(dbl));
        }
      }
      break;
    case 2:
      if (Touching()) {
        if (Still(now)) break;
        auto drag = std::make_unique<CGestureDrag>(now, device, startX, startY);
        drag->view = view;
        Gesture_Add(std::move(drag));
        state = kGestureFinished;
      } else {
        ++tapCount;
        QueueTap(tapCount, curX, curY);
        startTime = now;
        state = 1;
      }
      break;
    default:
      break;
  }
}

// --- double tap: the second press near the first ---------------------------------

CGestureDoubleTap::CGestureDoubleTap(uint64_t now, int d, int x, int y)
    : CGestureTap(now, d, x, y, x, y, kKindDoubleTap) {}

void CGestureDoubleTap::Update(uint64_t now) {
  UpdatePosition(now);
  if (Touching()) {
    if (Still(now)) return;
    if (!Gesture_Settings().tapCount) {
      auto drag = std::make_unique<CGestureDrag>(now, device, startX, startY);
      drag->view = view;
      Gesture_Add(std::move(drag));
      QueueTap(1, startX, startY);
    }
    state = kGestureFinished;
    return;
  }
  std::vector<int32_t> list;
  Gesture_InstancesAt(curX, curY, kGestureDoubleTap, &list);
  Gesture_Queue(kGestureDoubleTap, MakeEventMap(curX, curY, curX, curY), std::move(list));
  state = kGestureFinished;
}

// --- drag: a press that moved, or stayed down past the drag time -------------------

CGestureDrag::CGestureDrag(uint64_t now, int d, int sx, int sy)
    : CSingleFingerGesture(kKindDrag, now, d, sx, sy, sx, sy) {}

void CGestureDrag::Update(uint64_t now) {
  UpdatePosition(now);
  if (state == 0) {
    for (int type : {kGestureDragStart, kGestureDragging, kGestureDragEnd, kGestureFlick})
      Gesture_InstancesAt(startX, startY, type, &instances);
    Gesture_Queue(kGestureDragStart, MakeEventMap(startX, startY, startX, startY), instances);
    state = 1;
    return;
  }
  if (Touching()) {
    if (curX != prevX || curY != prevY)
      Gesture_Queue(kGestureDragging, MakeEventMap(curX, curY, prevX, prevY), instances);
    return;
  }
  const bool flick = speed > Gesture_Settings().flickSpeed;
  auto fields = MakeEventMap(curX, curY, prevX, prevY);
  fields.emplace_back("isflick", flick ? 1 : 0);
  if (flick) {
    std::vector<int32_t> list = instances;
    Gesture_InstancesAt(curX, curY, kGestureFlick, &list);
    Gesture_Queue(kGestureDragEnd, fields, instances);
    Gesture_Queue(kGestureFlick, std::move(fields), std::move(list));
  } else {
    Gesture_Queue(kGestureDragEnd, std::move(fields), instances);
  }
  state = kGestureFinished;
}

}  // namespace kv
