// A fresh input state per test, fed through the window procedure the SDL
// pump calls. The direct key state, the message pump and the sleep of the
// waits are fakes the test controls.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/base/base_reset.h"
#include "engine/core/error.h"
#include "engine/base/input/io_services.h"
#include "engine/base/input/io_state.h"
#include "engine/base/input/window_input.h"
#include "platform/window/main_window.h"

namespace kv::testing {

inline std::set<int>& DirectKeys() {
  static std::set<int> keys;
  return keys;
}

// What the fake message pump does when called; returns false for a quit.
inline std::function<bool()>& PumpAction() {
  static std::function<bool()> action;
  return action;
}

// Starts and stops the input state with the fakes installed (on a base
// layer at its start state).
class InputEnvironment {
 public:
  void Start(const InputInitOptions& options = {}) {
    SetFatalErrorHook(ThrowScriptErrorHook);
    DirectKeys().clear();
    PumpAction() = nullptr;
    InputServices& s = IO_Services();
    s.directKeyDown = [](int vk) { return DirectKeys().count(vk) != 0; };
    s.cursorScreenPosition = nullptr;
    s.processMessages = [] { return PumpAction() ? PumpAction()() : true; };
    s.sleepMilliseconds = [](int) {};
    window::Window_ResetState();
    IO_Init(options);
    IO_InstallWindowSink();
    // The first update takes the step bank's state into the window bank
    // (whatever the window saw before it is dropped); start after it.
    IO_StartStep();
  }
  void Stop() {
    IO_RemoveWindowSink();
    IO_Shutdown();
    window::Window_ResetState();
  }
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Base_Reset();
    env_.Start();
  }
  void TearDown() override {
    env_.Stop();
    Base_Reset();
  }
  InputEnvironment env_;
};

// --- events, as the SDL pump hands them to the window procedure -------------
inline void Send(const SDL_Event& e) { window::RunnerWindowProc(e); }
inline void Key(bool down, SDL_Scancode sc, bool repeat = false, Uint16 mod = KMOD_NUM) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  Send(e);
}
inline void Down(SDL_Scancode sc, bool repeat = false) { Key(true, sc, repeat); }
inline void Up(SDL_Scancode sc) { Key(false, sc); }
inline void Tap(SDL_Scancode sc) {
  Down(sc);
  Up(sc);
}
inline void Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  Send(e);
}
inline void Button(bool down, Uint8 sdlButton, int x = 0, int y = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = sdlButton;
  e.button.x = x;
  e.button.y = y;
  Send(e);
}
inline void Move(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  Send(e);
}
inline void Wheel(int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  Send(e);
}
inline void Focus(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  Send(e);
}

inline void Step() { IO_StartStep(); }

// "phr" flags of a key in the step bank: pressed, held, released.
inline std::string Edges(int key) {
  std::string s;
  s += IO_KeyPressed(key) ? 'p' : '-';
  s += IO_KeyDown(key) ? 'h' : '-';
  s += IO_KeyReleased(key) ? 'r' : '-';
  return s;
}
inline std::string MouseEdges(int button) {
  std::string s;
  s += IO_MousePressed(button, 0) ? 'p' : '-';
  s += IO_MouseDown(button, 0) ? 'h' : '-';
  s += IO_MouseReleased(button, 0) ? 'r' : '-';
  return s;
}

}  // namespace kv::testing
