// What the gamepad layer takes from the rest of the runner. The defaults
// are the SDL devices, the debug console and the error message without
// abort; the runner installs the poster of system events, tests install
// fakes. Every hook may be null.
#pragma once

namespace kv {

namespace input {
class GamepadDevices;
}

struct GamepadServices {
  // The devices; null: the SDL devices.
  input::GamepadDevices* devices = nullptr;
  // Posts asynchronous system event 75 with a map {"event_type": eventType,
  // "pad_index": padIndex}. Null: events are kept until one is installed
  // (Gamepad_SetSystemEventPoster).
  void (*postSystemEvent)(const char* eventType, int padIndex) = nullptr;
  // Lines for the debug output.
  void (*debugOutput)(const char* text) = nullptr;
  // An error message shown without ending the game.
  void (*showError)(const char* text) = nullptr;
  // True while the runner's window is the active window (null: always).
  bool (*windowActive)() = nullptr;
  // The runner's os_type value mapping lines must name (null: the
  // platform's).
  int (*osType)() = nullptr;
};

GamepadServices& Gamepad_Services();
// Restores the defaults (tests).
void Gamepad_ResetServices();

// printf-style line to the debug output hook.
[[gnu::format(printf, 1, 2)]] void Gamepad_DebugOutput(const char* format, ...);

}  // namespace kv
