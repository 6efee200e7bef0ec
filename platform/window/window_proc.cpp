// The window procedure: SDL events in, window state and sink calls out.
#include <SDL.h>

#include <iterator>

#include "platform/dialog/dialog_form.h"
#include "platform/window/main_window.h"
#include "platform/window/text_units.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_events.h"
#include "platform/window/window_state.h"

namespace kv::window {

using detail::State;

namespace {

WindowEventSink* g_sink = nullptr;

int ModifierBitsOf(Uint16 mod) {
  int bits = 0;
  if ((mod & KMOD_SHIFT) != 0) bits |= kModShift;
  if ((mod & KMOD_ALT) != 0) bits |= kModAlt;
  if ((mod & KMOD_CTRL) != 0) bits |= kModControl;
  return bits;
}

// Mouse buttons as the runner numbers them: 1 left, 2 right, 3 middle.
int ButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

bool ForOtherWindow(Uint32 windowId) {
  SDL_Window* w = State().window;
  return w != nullptr && windowId != 0 && windowId != SDL_GetWindowID(w);
}

void PostQuit() {
  detail::WindowState& s = State();
  if (s.quitReceived) return;
  if (g_sink != nullptr) g_sink->OnQuit();
  s.quitReceived = true;
}

void KeyDown(const SDL_KeyboardEvent& k) {
  const bool numLock = (k.keysym.mod & KMOD_NUM) != 0;
  const int vk = VirtualKeyFromScancode(k.keysym.scancode, numLock);
  const int mods = ModifierBitsOf(k.keysym.mod);
  const bool repeat = k.repeat != 0;
  if (vk == VK_F4 && (mods & kModAlt) != 0 && !repeat) {
    if (g_sink == nullptr || !g_sink->OnAltF4()) PostQuit();
  }
  if (vk == VK_RETURN && (mods & kModAlt) != 0 && !repeat && g_sink != nullptr) g_sink->OnAltEnter();
  if (g_sink == nullptr || vk == 0) return;
  switch (vk) {
    case VK_LMENU:
    case VK_RMENU:
      g_sink->OnKeyDown(VK_MENU, repeat, mods);
      g_sink->OnKeyDown(vk, repeat, mods);
      break;
    case VK_LCONTROL:
    case VK_RCONTROL:
      g_sink->OnKeyDown(VK_CONTROL, repeat, mods);
      g_sink->OnKeyDown(vk, repeat, mods);
      break;
    case VK_LSHIFT:
    case VK_RSHIFT:
      g_sink->OnKeyDown(VK_SHIFT, repeat, mods);
      break;
    default:
      g_sink->OnKeyDown(vk, repeat, mods);
      break;
  }
  // The characters that text input does not deliver.
  if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) {
    g_sink->OnChar(static_cast<uint16_t>(vk));
  } else if (vk >= 'A' && vk <= 'Z' && (mods & (kModControl | kModAlt)) == kModControl) {
    g_sink->OnChar(static_cast<uint16_t>(vk - 'A' + 1));
  }
}

void KeyUp(const SDL_KeyboardEvent& k) {
  if (g_sink == nullptr) return;
  const bool numLock = (k.keysym.mod & KMOD_NUM) != 0;
  const int vk = VirtualKeyFromScancode(k.keysym.scancode, numLock);
  const int mods = ModifierBitsOf(k.keysym.mod);
  switch (vk) {
    case 0:
      break;
    case VK_LMENU:
    case VK_RMENU:
      g_sink->OnKeyUp(VK_MENU, mods);
      g_sink->OnKeyUp(vk, mods);
      break;
    case VK_LCONTROL:
    case VK_RCONTROL:
      g_sink->OnKeyUp(VK_CONTROL, mods);
      g_sink->OnKeyUp(vk, mods);
      break;
    case VK_LSHIFT:
    case VK_RSHIFT:
      g_sink->OnKeyUp(VK_SHIFT, mods);
      break;
    default:
      g_sink->OnKeyUp(vk, mods);
      break;
  }
}

void MouseButton(const SDL_MouseButtonEvent& b, bool down) {
  const int button = ButtonOf(b.button);
  if (button == 0) return;
  detail::WindowState& s = State();
  if (down) {
    if (s.captureCount == 0) {
      SDL_CaptureMouse(SDL_TRUE);
      ++s.captureStats.captures;
    }
    ++s.captureCount;
    if (g_sink != nullptr) g_sink->OnMouseDown(button, b.x, b.y);
  } else {
    if (s.captureCount <= 1) {
      s.captureCount = 0;
      SDL_CaptureMouse(SDL_FALSE);
      ++s.captureStats.releases;
    } else {
      --s.captureCount;
    }
    if (g_sink != nullptr) g_sink->OnMouseUp(button, b.x, b.y);
  }
}

void SizeChanged(int width, int height) {
  detail::WindowState& s = State();
  if (s.window != nullptr && (SDL_GetWindowFlags(s.window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) != 0)
    return;
  if (s.ignoreNextSize) {
    s.ignoreNextSize = false;
    // The echo of the size the window was made with.
    if (width == s.created.width && height == s.created.height) return;
  }
  s.resize.resized = true;
  if (width == 0 || height == 0) {
    s.resize.width = s.resize.height = -1;
  } else {
    s.resize.width = width;
    s.resize.height = height;
  }
  *s.countdown = kResizeCountdownFrames;
}

void WindowEvent(const SDL_WindowEvent& w) {
  if (ForOtherWindow(w.windowID)) return;
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      SizeChanged(w.data1, w.data2);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      State().active = true;
      if (g_sink != nullptr) g_sink->OnActivate(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      State().active = false;
      if (g_sink != nullptr) g_sink->OnActivate(false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      PostQuit();
      break;
    default:
      break;
  }
}

}  // namespace

void SetWindowEventSink(WindowEventSink* sink) { g_sink = sink; }
WindowEventSink* GetWindowEventSink() { return g_sink; }

void RunnerWindowProc(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!ForOtherWindow(e.key.windowID)) KeyDown(e.key);
      break;
    case SDL_KEYUP:
      if (!ForOtherWindow(e.key.windowID)) KeyUp(e.key);
      break;
    case SDL_TEXTINPUT:
      if (!ForOtherWindow(e.text.windowID) && g_sink != nullptr) {
        uint16_t units[2 * SDL_TEXTINPUTEVENT_TEXT_SIZE];
        const int n = Utf8ToUtf16Units(e.text.text, units, static_cast<int>(std::size(units)));
        for (int i = 0; i < n; ++i) g_sink->OnChar(units[i]);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (!ForOtherWindow(e.button.windowID)) MouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (!ForOtherWindow(e.motion.windowID)) {
        State().mouseX = static_cast<int16_t>(e.motion.x);
        State().mouseY = static_cast<int16_t>(e.motion.y);
        if (g_sink != nullptr) g_sink->OnMouseMove(State().mouseX, State().mouseY);
      }
      break;
    case SDL_MOUSEWHEEL:
      if (!ForOtherWindow(e.wheel.windowID) && g_sink != nullptr) {
        int delta = e.wheel.y;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
        const int mods = ModifierBitsOf(static_cast<Uint16>(SDL_GetModState()));
        if (delta > 0) g_sink->OnWheel(true, mods);
        if (delta < 0) g_sink->OnWheel(false, mods);
      }
      break;
    case SDL_WINDOWEVENT:
      WindowEvent(e.window);
      break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      if (g_sink != nullptr) g_sink->OnDeviceChange();
      break;
    case SDL_QUIT:
      PostQuit();
      break;
    default:
      break;
  }
}

bool Window_ProcessMessages() {
  detail::WindowState& s = State();
  if (s.haveMainThread && std::this_thread::get_id() != s.mainThread) return true;
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return !s.quitReceived;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (dialogs::Forms_DispatchEvent(e)) continue;  // the open dialog's own events
    const bool wasQuit = s.quitReceived;
    RunnerWindowProc(e);
    if (s.quitReceived && !wasQuit) return false;
  }
  return !s.quitReceived;
}

}  // namespace kv::window
