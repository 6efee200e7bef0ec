// The engine's side of the window procedure: it receives the window's input
// events and writes them into the window bank of the input state, clears the
// input when the application gains or loses the focus, and passes the
// window's other requests to the runner through hooks.
#pragma once

namespace kv {

struct WindowInputHooks {
  // Focus lost: a pause event for the next frame.
  void (*pause)() = nullptr;
  // Alt+F4 in a run started by a game change: ends the game (pending room
  // code -100). In any other run Alt+F4 closes the window.
  void (*endGame)() = nullptr;
  // Alt+Enter: switches full screen when the option allows it.
  void (*altEnter)() = nullptr;
  // A joystick or controller came or went.
  void (*deviceChange)() = nullptr;
};
WindowInputHooks& IO_WindowHooks();

// Makes the input state the window's event sink (start-up), or removes it.
void IO_InstallWindowSink();
void IO_RemoveWindowSink();
// IO_RemoveWindowSink and no window hooks (engine reset).
void IO_ResetWindowInput();

}  // namespace kv
