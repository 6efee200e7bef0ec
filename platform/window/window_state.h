// State shared by the window's creation code and its procedure (internal to
// platform/window).
#pragma once
#include <array>
#include <thread>

#include "platform/window/main_window.h"

struct SDL_Cursor;

namespace kv::window::detail {

constexpr int kSystemCursorCount = 15;

struct WindowState {
  SDL_Window* window = nullptr;
  bool videoStarted = false;  // this module started the video subsystem
  WindowSize created;
  WindowSize restore;
  WindowSizeLimits limits;
  ResizeRequest resize;
  int ownCountdown = 0;
  int* countdown = &ownCountdown;
  bool ignoreNextSize = true;
  bool active = false;
  bool windowed = true;
  bool cursorShown = true;
  int cursorKind = 0;
  std::array<SDL_Cursor*, kSystemCursorCount> cursors{};
  int captureCount = 0;
  CaptureStats captureStats;
  int mouseX = 0, mouseY = 0;
  bool quitReceived = false;
  bool haveMainThread = false;
  std::thread::id mainThread;
};

WindowState& State();

}  // namespace kv::window::detail
