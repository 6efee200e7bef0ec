#include "engine/base/input/gesture_step.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/base/input/gesture_kinds.h"
#include "engine/base/input/io_banks.h"
#include "engine/base/input/io_services.h"
#include "engine/base/input/io_state.h"
#include "engine/base/os/system_info.h"

namespace kv {

namespace {

std::vector<GestureEvent>& LastEvents() {
  static std::vector<GestureEvent> events;
  return events;
}

uint64_t SteadyMicroseconds() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void ReleaseAll(std::vector<GestureEvent>& events) {
  auto release = Gesture_Services().release;
  if (release != nullptr) {
    for (GestureEvent& e : events) release(e);
  }
  events.clear();
}

// Some gesture of `kind` has both tracks, or some two-finger gesture has
// exactly one of them.
bool PairTaken(int kind, int t1, int t2) {
  for (const auto& g : Gesture_Runtime().gestures) {
    if (g->FingerCount() != 2) continue;
    const bool has1 = g->InvolvesTrack(t1), has2 = g->InvolvesTrack(t2);
    if (has1 != has2) return true;
    if (has1 && has2 && g->kind == kind) return true;
  }
  return false;
}

void UpdateTracks(uint64_t now) {
  GestureRuntime& r = Gesture_Runtime();
  r.tracks.erase(std::remove_if(r.tracks.begin(), r.tracks.end(), [](const auto& t) { return t->ended; }),
                 r.tracks.end());
  float dpiX, dpiY;
  Gesture_Dpi(&dpiX, &dpiY);
  auto sampleOf = [&](int device) {
    GestureSample s;
    s.time = now;
    Gesture_DevicePosition(device, &s.x, &s.y);
    s.xInches = static_cast<float>(s.x) / dpiX;
    s.yInches = static_cast<float>(s.y) / dpiY;
    return s;
  };
  for (auto& t : r.tracks) {
    if (Gesture_DeviceTouching(t->device())) {
      t->Add(sampleOf(t->device()));
    } else {
      t->ended = true;
      t->endTime = now;
    }
  }
  for (int d = 0; d < kIoMouseDevices; ++d) {
    if (!Gesture_DeviceTouching(d)) continue;
    const bool tracked = std::any_of(r.tracks.begin(), r.tracks.end(), [d](const auto& t) { return t->device() == d; });
    if (!tracked) r.tracks.push_back(std::make_unique<TouchTrack>(d, r.nextTrackId++, sampleOf(d)));
  }
}

void CreateGestures(uint64_t now) {
  GestureRuntime& r = Gesture_Runtime();
  for (int d = 0; d < kIoMouseDevices; ++d) {
    if (!Gesture_DeviceTouching(d)) continue;
    const bool taken =
        std::any_of(r.gestures.begin(), r.gestures.end(), [d](const auto& g) { return g->InvolvesDevice(d); });
    if (taken) continue;
    int x, y;
    Gesture_DevicePosition(d, &x, &y);
    r.gestures.push_back(std::make_unique<CGestureUnknown>(kKindUnknown, now, d, x, y, x, y));
  }
  const size_t n = r.tracks.size();
  for (int kind : {kKindPinch, kKindRotate}) {
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = i + 1; j < n; ++j) {
        const TouchTrack& a = *r.tracks[i];
        const TouchTrack& b = *r.tracks[j];
        if (a.ended || b.ended || PairTaken(kind, a.id(), b.id())) continue;
        if (kind == kKindPinch && CGesturePinch::Starts(a, b)) {
          r.gestures.push_back(std::make_unique<CGesturePinch>(now, a.id(), b.id()));
        } else if (kind == kKindRotate && CGestureRotate::Starts(a, b, now)) {
          r.gestures.push_back(std::make_unique<CGestureRotate>(now, a.id(), b.id()));
        }
      }
    }
  }
}

}  // namespace

// --- events --------------------------------------------------------------------

double GestureEvent::Field(const std::string& key, double missing) const {
  for (const auto& [k, v] : fields) {
    if (k == key) return v;
  }
  return missing;
}

bool GestureEvent::Has(const std::string& key) const {
  return std::any_of(fields.begin(), fields.end(), [&key](const auto& f) { return f.first == key; });
}

// --- settings and services --------------------------------------------------------

GestureSettings& Gesture_Settings() {
  static GestureSettings settings;
  return settings;
}

GestureServices& Gesture_Services() {
  static GestureServices services;
  return services;
}

void Gesture_ResetServices() { Gesture_Services() = GestureServices{}; }

// --- shared helpers -----------------------------------------------------------------

GestureRuntime& Gesture_Runtime() {
  static GestureRuntime runtime;
  return runtime;
}

void Gesture_Add(std::unique_ptr<CGesture> gesture) { Gesture_Runtime().gestures.push_back(std::move(gesture)); }

const TouchTrack* Gesture_FindTrack(int id) {
  for (const auto& t : Gesture_Runtime().tracks) {
    if (t->id() == id) return t.get();
  }
  return nullptr;
}

bool Gesture_DeviceTouching(int device) {
  auto hook = Gesture_Services().deviceTouching;
  return hook != nullptr ? hook(device) : IO_MouseDown(1, device);
}

void Gesture_DevicePosition(int device, int* x, int* y) {
  if (auto hook = Gesture_Services().devicePosition) {
    hook(device, x, y);
    return;
  }
  *x = IO_MouseX(device);
  *y = IO_MouseY(device);
}

void Gesture_Dpi(float* x, float* y) {
  if (auto hook = Gesture_Services().screenDpi) {
    hook(x, y);
  } else {
    *x = static_cast<float>(Platform_DpiX());
    *y = static_cast<float>(Platform_DpiY());
  }
  if (!(*x > 0.0f)) *x = 96.0f;
  if (!(*y > 0.0f)) *y = 96.0f;
}

float Gesture_DistanceInches(float dx, float dy) {
  float dpiX, dpiY;
  Gesture_Dpi(&dpiX, &dpiY);
  const float ix = dx / dpiX, iy = dy / dpiY;
  return std::sqrt(ix * ix + iy * iy);
}

int Gesture_ViewAt(int x, int y) {
  auto hook = Gesture_Services().viewAt;
  return hook != nullptr ? hook(x, y) : -1;
}

void Gesture_ToRoom(int view, float x, float y, float* rx, float* ry) {
  if (auto hook = Gesture_Services().windowToRoom) {
    hook(view, x, y, rx, ry);
    return;
  }
  *rx = x;
  *ry = y;
}

void Gesture_ToGui(float x, float y, float* gx, float* gy) {
  if (auto hook = Gesture_Services().windowToGui) {
    hook(x, y, gx, gy);
    return;
  }
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  if (IO_Services().windowToGui != nullptr && !IO_Services().windowToGui(m)) {
    *gx = x;
    *gy = y;
    return;
  }
  *gx = x * m[0] + y * m[4] + m[12];
  *gy = x * m[1] + y * m[5] + m[13];
}

void Gesture_InstancesAt(int x, int y, int type, std::vector<int32_t>* list) {
  if (auto hook = Gesture_Services().instancesAt) hook(x, y, type, list);
}

void Gesture_Queue(int type, std::vector<std::pair<std::string, double>> fields, std::vector<int32_t> instances) {
  GestureEvent e;
  e.type = type;
  e.fields = std::move(fields);
  e.instances = std::move(instances);
  Gesture_Runtime().pending.push_back(std::move(e));
}

// --- the step ------------------------------------------------------------------------

void GestureStep() {
  GestureRuntime& r = Gesture_Runtime();
  auto clock = Gesture_Services().nowMicroseconds;
  const uint64_t now = clock != nullptr ? clock() : SteadyMicroseconds();

  ReleaseAll(LastEvents());
  UpdateTracks(now);

  // Successors made during the updates join the list and are updated in
  // this step too.
  for (size_t i = 0; i < r.gestures.size(); ++i) {
    CGesture* g = r.gestures[i].get();
    g->Update(now);
    g->lastUpdateTime = now;
  }

  auto dispatch = Gesture_Services().dispatch;
  if (dispatch != nullptr) {
    for (GestureEvent& e : r.pending) dispatch(e);
  }
  LastEvents() = std::move(r.pending);
  r.pending.clear();

  r.gestures.erase(
      std::remove_if(r.gestures.begin(), r.gestures.end(), [](const auto& g) { return g->state == kGestureFinished; }),
      r.gestures.end());
  CreateGestures(now);
}

void GestureReset() {
  GestureRuntime& r = Gesture_Runtime();
  ReleaseAll(r.pending);
  ReleaseAll(LastEvents());
  r.gestures.clear();
  r.tracks.clear();
  r.nextTrackId = 0;
  r.nextGestureId = 0;
}

void Gesture_ResetState() {
  GestureReset();
  Gesture_Settings() = GestureSettings{};
  Gesture_ResetServices();
}

const std::vector<GestureEvent>& Gesture_LastEvents() { return LastEvents(); }

int Gesture_ActiveCount() { return static_cast<int>(Gesture_Runtime().gestures.size()); }

}  // namespace kv
