#include "platform/window/main_window.h"

#include <SDL.h>

#include "platform/dialog/dialog_form.h"
#include "platform/gfx/gl_context.h"
#include "platform/os/message_box.h"
#include "platform/window/window_services.h"
#include "platform/window/window_state.h"

namespace kv::window {

namespace detail {
WindowState& State() {
  static WindowState state;
  return state;
}
}  // namespace detail

using detail::State;

namespace {

void Log(void (*sink)(const char*), const char* text) {
  if (sink != nullptr) sink(text);
}

// The system cursor table, in the order of the cursor kinds.
constexpr SDL_SystemCursor kCursorIds[detail::kSystemCursorCount] = {
    SDL_SYSTEM_CURSOR_ARROW,     SDL_SYSTEM_CURSOR_ARROW,  SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_IBEAM,
    SDL_SYSTEM_CURSOR_SIZENESW,  SDL_SYSTEM_CURSOR_SIZENS, SDL_SYSTEM_CURSOR_SIZENWSE,  SDL_SYSTEM_CURSOR_SIZEWE,
    SDL_SYSTEM_CURSOR_ARROW,     SDL_SYSTEM_CURSOR_WAIT,   SDL_SYSTEM_CURSOR_HAND,      SDL_SYSTEM_CURSOR_NO,
    SDL_SYSTEM_CURSOR_WAITARROW, SDL_SYSTEM_CURSOR_ARROW,  SDL_SYSTEM_CURSOR_SIZEALL,
};

void LoadCursors() {
  for (int i = 0; i < detail::kSystemCursorCount; ++i) {
    // Slot 1 is "no cursor": it stays null.
    State().cursors[static_cast<size_t>(i)] = i == 1 ? nullptr : SDL_CreateSystemCursor(kCursorIds[i]);
  }
}

void FreeCursors() {
  for (SDL_Cursor*& c : State().cursors) {
    if (c != nullptr) SDL_FreeCursor(c);
    c = nullptr;
  }
}

void ApplyCursor() {
  detail::WindowState& s = State();
  if (s.window == nullptr) return;
  if (!s.cursorShown || s.cursorKind < 0) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  const int kind = s.cursorKind < detail::kSystemCursorCount ? s.cursorKind : 0;
  if (SDL_Cursor* c = s.cursors[static_cast<size_t>(kind)]) SDL_SetCursor(c);
  SDL_ShowCursor(SDL_ENABLE);
}

void ApplySizeLimits() {
  detail::WindowState& s = State();
  if (s.window == nullptr) return;
  constexpr int kNoMaximum = 16384;
  const WindowSizeLimits& l = s.limits;
  SDL_SetWindowMinimumSize(s.window, l.minWidth > 0 ? l.minWidth : 1, l.minHeight > 0 ? l.minHeight : 1);
  SDL_SetWindowMaximumSize(s.window, l.maxWidth > 0 ? l.maxWidth : kNoMaximum,
                           l.maxHeight > 0 ? l.maxHeight : kNoMaximum);
}

}  // namespace

WindowSize FitWindowToScreen(int w, int h, uint32_t flags, int sw, int sh, int captionAllowance) {
  const bool keepAspect = (flags & kHeaderKeepAspect) != 0;
  if (sw < w) {
    if (keepAspect && w > 0) {
      h = static_cast<int>(static_cast<float>(h) * static_cast<float>(sw) / static_cast<float>(w));
    }
    w = sw;
  }
  const int e = (flags & kHeaderBorderless) != 0 ? 0 : captionAllowance;
  if (sh - e < h) {
    if (keepAspect && h > 0) w = static_cast<int>(static_cast<int64_t>(w) * (sh - e) / h);
    h = sh - e;
  }
  return {w, h};
}

SDL_Window* MainWindowRegistration(const WindowCreateParams& p) {
  detail::WindowState& s = State();
  if (s.window != nullptr) DestroyMainWindow();
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log(p.debugLog, "Failed to create mainwindow\n");
      return nullptr;
    }
    s.videoStarted = true;
  }
  s.mainThread = std::this_thread::get_id();
  s.haveMainThread = true;

  SDL_DisplayMode mode{};
  int sw = p.width, sh = p.height;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    sw = mode.w;
    sh = mode.h;
  }
  const int allowance = p.captionAllowance >= 0 ? p.captionAllowance : kDefaultCaptionAllowance;
  WindowSize size = FitWindowToScreen(p.width, p.height, p.headerFlags, sw, sh, allowance);
  if (size.width < 1) size.width = 1;
  if (size.height < 1) size.height = 1;
  s.created = size;
  s.restore = size;

  Uint32 style = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (p.openGL) {
    gfx::GlDriver_Prepare();  // the window loads the driver
    style |= SDL_WINDOW_OPENGL;
  }
  if ((p.headerFlags & kHeaderFullScreen) != 0) {
    s.restore = {p.width, p.height};
    style |= SDL_WINDOW_BORDERLESS;
  } else if ((p.headerFlags & kHeaderBorderless) != 0) {
    style |= SDL_WINDOW_BORDERLESS;
  } else if ((p.headerFlags & kHeaderResizable) != 0) {
    style |= SDL_WINDOW_RESIZABLE;
  }
  Log(p.startupLog, "AdjustWindowRectEx\n");
  const bool haveIcon = p.iconPixels != nullptr && p.iconWidth > 0 && p.iconHeight > 0;
  if (!haveIcon) {
    Log(p.debugLog, "Unable to load icon\n");
    Log(p.debugLog, "Unable to load small icon\n");
  }
  Log(p.startupLog, "RegisterClassEx\n");
  Log(p.startupLog, "CreateWindowEx\n");
  s.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, style);
  if (s.window == nullptr) {
    Log(p.debugLog, "Failed to create mainwindow\n");
    if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoStarted = false;
    return nullptr;
  }
  Window_SetCaption(p.caption, true);  // the stored caption starts as the game's name
  if (haveIcon) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(p.iconPixels), p.iconWidth,
                                                           p.iconHeight, 32, p.iconWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon != nullptr) {
      SDL_SetWindowIcon(s.window, icon);
      SDL_FreeSurface(icon);
    }
  }
  s.ignoreNextSize = true;
  s.quitReceived = false;
  s.captureCount = 0;

  s.cursorShown = (p.headerFlags & kHeaderShowCursor) != 0 && p.showCursorOption;
  s.cursorKind = s.cursorShown ? 0 : -1;
  LoadCursors();
  ApplyCursor();
  ApplySizeLimits();
  SDL_StartTextInput();
  SetMainWindowForDialogs(s.window);
  return s.window;
}

void DestroyMainWindow() {
  detail::WindowState& s = State();
  if (s.window == nullptr) return;
  dialogs::Forms_CloseAll();  // the dialogs it owns go with it
  SetMainWindowForDialogs(nullptr);
  if (s.captureCount > 0) SDL_CaptureMouse(SDL_FALSE);
  s.captureCount = 0;
  FreeCursors();
  SDL_DestroyWindow(s.window);
  s.window = nullptr;
  if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.videoStarted = false;
}

SDL_Window* MainWindowHandle() { return State().window; }
WindowSize Window_CreatedSize() { return State().created; }
WindowSize Window_RestoreSize() { return State().restore; }

void Window_Show() {
  if (SDL_Window* w = State().window) SDL_ShowWindow(w);
}

bool Window_IsShown() {
  SDL_Window* w = State().window;
  return w != nullptr && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) != 0;
}

void Window_BringToFront() {
  SDL_Window* w = State().window;
  if (w == nullptr) return;
  SDL_ShowWindow(w);
  SDL_RaiseWindow(w);
  SDL_SetWindowAlwaysOnTop(w, SDL_FALSE);
  SDL_SetWindowAlwaysOnTop(w, SDL_TRUE);
  SDL_SetWindowAlwaysOnTop(w, SDL_FALSE);
}

void Window_SetSizeLimits(const WindowSizeLimits& limits) {
  State().limits = limits;
  ApplySizeLimits();
}
const WindowSizeLimits& Window_GetSizeLimits() { return State().limits; }

ResizeRequest& Window_ResizeRequest() { return State().resize; }
int& Window_ChangeCountdown() { return *State().countdown; }
void Window_BindChangeCountdown(int* slot) {
  detail::WindowState& s = State();
  s.countdown = slot != nullptr ? slot : &s.ownCountdown;
}
bool Window_IsActive() { return State().active; }
void Window_SetActive(bool active) { State().active = active; }
bool& Window_WindowedFlag() { return State().windowed; }

void Window_SetCursorKind(int kind) {
  State().cursorKind = kind;
  State().cursorShown = kind >= 0;
  ApplyCursor();
}
int Window_CursorKind() { return State().cursorKind; }
bool Window_CursorShown() { return State().cursorShown; }

int Window_CaptureCount() { return State().captureCount; }
CaptureStats& Window_CaptureStats() { return State().captureStats; }
void Window_MousePosition(int* x, int* y) {
  *x = State().mouseX;
  *y = State().mouseY;
}

bool Window_QuitReceived() { return State().quitReceived; }
void Window_ClearQuit() { State().quitReceived = false; }

void Window_ResetState() {
  detail::WindowState& s = State();
  s.resize = ResizeRequest{};
  *s.countdown = 0;
  s.limits = WindowSizeLimits{};
  s.ignoreNextSize = true;
  s.active = false;
  s.windowed = true;
  s.captureCount = 0;
  s.captureStats = CaptureStats{};
  s.mouseX = s.mouseY = 0;
  s.quitReceived = false;
  if (s.window == nullptr) s.haveMainThread = false;
}

}  // namespace kv::window
