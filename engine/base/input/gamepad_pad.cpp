#include "engine/base/input/gamepad_pad.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/input/gamepad_services.h"

namespace kv {

namespace {

constexpr size_t kMaxKeptEvents = 256;

struct PadList {
  std::vector<Gamepad*> entries;
  std::vector<GamepadSystemEvent> kept;
};

PadList& L() {
  static PadList list;
  return list;
}

float At(const std::vector<float>& values, int i) {
  return i >= 0 && static_cast<size_t>(i) < values.size() ? values[static_cast<size_t>(i)] : 0.0f;
}

}  // namespace

Gamepad::Gamepad(int buttons, int axes)
    : buttons_(static_cast<size_t>(std::max(buttons, 0)), 0.0f),
      previousButtons_(buttons_.size(), 0.0f),
      axes_(static_cast<size_t>(std::max(axes, 0)), 0.0f),
      previousAxes_(axes_.size(), 0.0f) {
  Gamepad_DebugOutput("GAMEPAD: %d axis values (last) at 0x%llx\n", axisCount(),
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(previousAxes_.data())));
}

void Gamepad::Hold() {
  previousButtons_ = buttons_;
  previousAxes_ = axes_;
}

void Gamepad::SetConnected(bool connected) {
  if (connected == connected_) return;
  connected_ = connected;
  if (!connected) ZeroValues();
  Gamepad_PostSystemEvent(connected ? "gamepad discovered" : "gamepad lost", Gamepad_IndexOf(this));
}

void Gamepad::Resize(int buttons, int axes) {
  buttons = std::max(buttons, 0);
  axes = std::max(axes, 0);
  if (static_cast<size_t>(buttons) != buttons_.size()) {
    buttons_.assign(static_cast<size_t>(buttons), 0.0f);
    previousButtons_.assign(static_cast<size_t>(buttons), 0.0f);
  }
  if (static_cast<size_t>(axes) != axes_.size()) {
    axes_.assign(static_cast<size_t>(axes), 0.0f);
    previousAxes_.assign(static_cast<size_t>(axes), 0.0f);
  }
}

void Gamepad::Push(const std::vector<float>& buttons, const std::vector<float>& axes) {
  Resize(static_cast<int>(buttons.size()), static_cast<int>(axes.size()));
  previousButtons_ = buttons_;
  previousAxes_ = axes_;
  buttons_ = buttons;
  axes_ = axes;
}

void Gamepad::ZeroValues() {
  std::fill(buttons_.begin(), buttons_.end(), 0.0f);
  std::fill(previousButtons_.begin(), previousButtons_.end(), 0.0f);
  std::fill(axes_.begin(), axes_.end(), 0.0f);
  std::fill(previousAxes_.begin(), previousAxes_.end(), 0.0f);
}

float Gamepad::button(int i) const { return At(buttons_, i); }
float Gamepad::previousButton(int i) const { return At(previousButtons_, i); }
float Gamepad::axis(int i) const { return At(axes_, i); }
float Gamepad::previousAxis(int i) const { return At(previousAxes_, i); }

void Gamepad::SetDescription(const std::string& text) { description_ = text.substr(0, kPadDescriptionCapacity); }

int Gamepad_Count() { return static_cast<int>(L().entries.size()); }

Gamepad* Gamepad_Get(int index) {
  if (index < 0 || index >= Gamepad_Count()) return nullptr;
  return L().entries[static_cast<size_t>(index)];
}

int Gamepad_IndexOf(const Gamepad* pad) {
  if (pad == nullptr) return -1;
  const auto& e = L().entries;
  auto it = std::find(e.begin(), e.end(), pad);
  return it == e.end() ? -1 : static_cast<int>(it - e.begin());
}

void Gamepad_SetCount(int count) {
  Gamepad_DebugOutput("Attempting to set gamepadcount to %d\n", count);
  L().entries.resize(static_cast<size_t>(std::max(count, 0)), nullptr);
}

void Gamepad_SetEntry(int index, Gamepad* pad) {
  if (index >= 0 && index < Gamepad_Count()) L().entries[static_cast<size_t>(index)] = pad;
}

void Gamepad_ClearList() { L().entries.clear(); }
void Gamepad_ResetList() { L() = PadList{}; }

void Gamepad_PostSystemEvent(const char* eventType, int padIndex) {
  auto poster = Gamepad_Services().postSystemEvent;
  if (poster != nullptr) {
    poster(eventType, padIndex);
  } else {
    // Kept for a poster installed later; a bounded number, newest kept.
    auto& kept = L().kept;
    if (kept.size() >= kMaxKeptEvents) kept.erase(kept.begin());
    kept.push_back(GamepadSystemEvent{eventType, padIndex});
  }
}

void Gamepad_SetSystemEventPoster(void (*poster)(const char* eventType, int padIndex)) {
  Gamepad_Services().postSystemEvent = poster;
  if (poster == nullptr) return;
  for (const GamepadSystemEvent& e : Gamepad_TakeKeptSystemEvents()) poster(e.eventType.c_str(), e.padIndex);
}

std::vector<GamepadSystemEvent> Gamepad_TakeKeptSystemEvents() {
  std::vector<GamepadSystemEvent> out;
  out.swap(L().kept);
  return out;
}

}  // namespace kv
