// Window requests: full screen, position, size, limits, caption, colour.
#include "platform/window/window_services.h"

#include <SDL.h>

#include "platform/window/main_window.h"
#include "platform/window/window_services_state.h"

namespace kv::window {

namespace detail {

ServicesState& Services() {
  static ServicesState state;
  return state;
}

}  // namespace detail

using detail::Services;

namespace {

WindowDeviceLink Resolve(const WindowDeviceLink& in) {
  detail::ServicesState& s = Services();
  WindowDeviceLink l = in;
  if (l.fullScreen == nullptr) l.fullScreen = &s.fullScreen;
  if (l.savedWidth == nullptr) l.savedWidth = &s.savedWidth;
  if (l.savedHeight == nullptr) l.savedHeight = &s.savedHeight;
  if (l.pendingWidth == nullptr) l.pendingWidth = &s.pendingWidth;
  if (l.pendingHeight == nullptr) l.pendingHeight = &s.pendingHeight;
  if (l.backBufferWidth == nullptr) l.backBufferWidth = &s.backBufferWidth;
  if (l.backBufferHeight == nullptr) l.backBufferHeight = &s.backBufferHeight;
  if (l.keepPosition == nullptr) l.keepPosition = &s.keepPosition;
  if (l.colour == nullptr) l.colour = &s.colour;
  return l;
}

WindowDeviceLink& Link() {
  static WindowDeviceLink link = Resolve({});
  return link;
}

bool CaptionAllowed(bool force) {
  const int state = Window_RunState();
  return force || state == 2 || state == 3;
}

}  // namespace

void Window_LinkDevice(const WindowDeviceLink& link) { Link() = Resolve(link); }
const WindowDeviceLink& Window_DeviceLink() { return Link(); }

void Window_SetRunStateReader(int (*reader)()) { Services().runState = reader; }
int Window_RunState() { return Services().runState != nullptr ? Services().runState() : 2; }

void Window_SetFullscreen(bool on) {
  WindowDeviceLink& l = Link();
  if (*l.fullScreen == on) return;
  if (on) {
    *l.savedWidth = *l.backBufferWidth;
    *l.savedHeight = *l.backBufferHeight;
  }
  *l.fullScreen = on;
  Window_WindowedFlag() = !on;
  Window_ChangeCountdown() = 1;
}

bool Window_GetFullscreen() { return *Link().fullScreen; }

void Window_SetPosition(int x, int y) {
  if (SDL_Window* w = MainWindowHandle()) SDL_SetWindowPosition(w, x, y);
}

int Window_GetX() {
  int x = 0;
  if (SDL_Window* w = MainWindowHandle()) SDL_GetWindowPosition(w, &x, nullptr);
  return x;
}

int Window_GetY() {
  int y = 0;
  if (SDL_Window* w = MainWindowHandle()) SDL_GetWindowPosition(w, nullptr, &y);
  return y;
}

int Window_GetClientWidth() {
  SDL_Window* w = MainWindowHandle();
  if (w == nullptr) return *Link().backBufferWidth;
  int width = 0;
  SDL_GetWindowSize(w, &width, nullptr);
  return width;
}

int Window_GetClientHeight() {
  SDL_Window* w = MainWindowHandle();
  if (w == nullptr) return *Link().backBufferHeight;
  int height = 0;
  SDL_GetWindowSize(w, nullptr, &height);
  return height;
}

namespace {
// Border sizes (top, left, bottom, right); zeros where SDL cannot tell.
void Borders(int* top, int* left, int* bottom, int* right) {
  *top = *left = *bottom = *right = 0;
  if (SDL_Window* w = MainWindowHandle()) {
    if (SDL_GetWindowBordersSize(w, top, left, bottom, right) != 0) *top = *left = *bottom = *right = 0;
  }
}
}  // namespace

int Window_GetWidth() {
  int top, left, bottom, right;
  Borders(&top, &left, &bottom, &right);
  return Window_GetClientWidth() + left + right;
}

int Window_GetHeight() {
  int top, left, bottom, right;
  Borders(&top, &left, &bottom, &right);
  return Window_GetClientHeight() + top + bottom;
}

void Window_SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  WindowDeviceLink& l = Link();
  *l.pendingWidth = width;
  *l.pendingHeight = height;
  if (width == Window_GetClientWidth() && height == Window_GetClientHeight()) return;
  if (*l.fullScreen) return;
  int& countdown = Window_ChangeCountdown();
  if (countdown <= kResizeCountdownFrames && countdown != 1) countdown = kResizeCountdownFrames;
}

void Window_SetRectangle(int x, int y, int width, int height) {
  Window_SetPosition(x, y);
  Window_SetSize(width, height);
  *Link().keepPosition = true;
}

void Window_Center(int screenWidth, int screenHeight) {
  SDL_Window* w = MainWindowHandle();
  if (w == nullptr) return;
  int top, left, bottom, right;
  Borders(&top, &left, &bottom, &right);
  // The outer rectangle's corner, then the client area's.
  const int outerX = (screenWidth - Window_GetWidth()) / 2;
  const int outerY = (screenHeight - Window_GetHeight()) / 2;
  SDL_SetWindowPosition(w, outerX + left, outerY + top);
}

namespace {
void SetLimit(int WindowSizeLimits::*field, int value) {
  WindowSizeLimits limits = Window_GetSizeLimits();
  limits.*field = value;
  Window_SetSizeLimits(limits);
}
}  // namespace

void Window_SetMinWidth(int v) { SetLimit(&WindowSizeLimits::minWidth, v); }
void Window_SetMaxWidth(int v) { SetLimit(&WindowSizeLimits::maxWidth, v); }
void Window_SetMinHeight(int v) { SetLimit(&WindowSizeLimits::minHeight, v); }
void Window_SetMaxHeight(int v) { SetLimit(&WindowSizeLimits::maxHeight, v); }

void Window_SetColour(uint32_t colour) { *Link().colour = (colour & 0xFFFFFFu) | 0xFF000000u; }
uint32_t Window_GetColour() { return *Link().colour & 0xFFFFFFu; }

bool Window_SetCaption(const char* text, bool force) {
  if (!CaptionAllowed(force)) return false;
  Services().caption = text != nullptr ? text : "";
  Window_ApplyCaption(force);
  return true;
}

void Window_ApplyCaption(bool force) {
  if (!CaptionAllowed(force)) return;
  if (SDL_Window* w = MainWindowHandle()) SDL_SetWindowTitle(w, Services().caption.c_str());
}

const std::string& Window_GetCaption() { return Services().caption; }

void Window_SetTitleBytes(const char* text) {
  if (SDL_Window* w = MainWindowHandle()) SDL_SetWindowTitle(w, text != nullptr ? text : "");
}

void Window_MouseSet(int x, int y) {
  if (!Window_IsActive()) return;
  if (SDL_Window* w = MainWindowHandle()) SDL_WarpMouseInWindow(w, x, y);
}

bool Window_HasFocus() {
  SDL_Window* w = MainWindowHandle();
  return w != nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetKeyboardFocus() == w;
}

void WindowServices_Reset() {
  detail::ServicesState& s = Services();
  int (*reader)() = s.runState;
  s = detail::ServicesState{};
  s.runState = reader;
}

}  // namespace kv::window
