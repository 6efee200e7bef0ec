// Gamepads as scripts see them: up to twelve numbered pads, each a list of
// button values (0..1) and a list of axis values (-1..1) for the current and
// the previous step. Pads 0..3 are the standard-layout slots (16 buttons, 4
// axes); pads 4..11 come from a pool of 8 pads that other devices borrow
// while attached. Pads are made once and never leave the list; they are
// only connected and disconnected, and every change of the connected flag
// posts the system event (75) through the gamepad services.
//
// Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

constexpr int kSlotPads = 4;  // pads 0..3
constexpr int kPoolPads = 8;  // pads 4..11
constexpr int kSlotPadButtons = 16;
constexpr int kSlotPadAxes = 4;
constexpr int kPoolPadButtons = 128;
constexpr int kPoolPadAxes = 40;
constexpr int kPadDescriptionCapacity = 511;  // characters kept of a description

class Gamepad {
 public:
  Gamepad(int buttons, int axes);

  bool connected() const { return connected_; }
  // Sets the flag; a change posts "gamepad discovered" or "gamepad lost"
  // with the pad's list index (-1 when not listed), and losing the pad
  // zeroes all of its values.
  void SetConnected(bool connected);

  int buttonCount() const { return static_cast<int>(buttons_.size()); }
  int axisCount() const { return static_cast<int>(axes_.size()); }
  // Resizes the arrays of a kind whose count changed (values zeroed).
  void Resize(int buttons, int axes);
  // The new values become current and the current ones previous; the
  // arrays are resized to the new counts first.
  void Push(const std::vector<float>& buttons, const std::vector<float>& axes);
  // The current values become previous ones too: they stay, without edges.
  void Hold();
  // Zeroes all four arrays.
  void ZeroValues();

  // Out-of-range indexes read 0.
  float button(int i) const;
  float previousButton(int i) const;
  float axis(int i) const;
  float previousAxis(int i) const;

  float threshold = 0.5f;
  float deadZone = 0.0f;
  float vibrationLeft = 0.0f, vibrationRight = 0.0f;
  const std::string& description() const { return description_; }
  void SetDescription(const std::string& text);

 private:
  bool connected_ = false;
  std::vector<float> buttons_, previousButtons_;
  std::vector<float> axes_, previousAxes_;
  std::string description_;
};

// The pad list. Entries may be null (set but never filled).
int Gamepad_Count();
Gamepad* Gamepad_Get(int index);          // null outside 0..count-1
int Gamepad_IndexOf(const Gamepad* pad);  // -1 when not listed
// Grows (or shrinks) the list, keeping existing entries and filling new
// ones with null; prints "Attempting to set gamepadcount to %d\n".
void Gamepad_SetCount(int count);
void Gamepad_SetEntry(int index, Gamepad* pad);
// Empties the list without a word (shut-down).
void Gamepad_ClearList();
// The list and the events kept for a poster both empty (engine reset).
void Gamepad_ResetList();

// The system event of a connection change.
struct GamepadSystemEvent {
  std::string eventType;  // "gamepad discovered" / "gamepad lost"
  int padIndex = -1;
};
// Posts it through the services' poster, or keeps it until a poster is
// installed.
void Gamepad_PostSystemEvent(const char* eventType, int padIndex);
// Installs the poster and hands it every event kept so far (null: keep).
void Gamepad_SetSystemEventPoster(void (*poster)(const char* eventType, int padIndex));
// The events kept while no poster was installed (taken out).
std::vector<GamepadSystemEvent> Gamepad_TakeKeptSystemEvents();

}  // namespace kv
