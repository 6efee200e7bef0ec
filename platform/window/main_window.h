// The runner's one top-level window (an SDL window), its creation from the
// archive header's size and flags, the size and cursor state the rest of the
// runner reads, and the message pump that runs the window procedure.
//
// Main thread only. The graphics device takes the window's SDL handle
// (MainWindowHandle) to make its context on it.
#pragma once
#include <cstdint>

struct SDL_Window;
union SDL_Event;

namespace kv::window {

// Header flag bits the window reads.
enum HeaderWindowFlags : uint32_t {
  kHeaderFullScreen = 0x1,
  kHeaderKeepAspect = 0x10,
  kHeaderShowCursor = 0x20,
  kHeaderResizable = 0x40,
  kHeaderBorderless = 0x4000,
};

// Caption allowance used when the header does not ask for a borderless
// window: twice the sizing-frame height plus the caption height.
constexpr int kDefaultCaptionAllowance = 30;

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The size the window gets for a header size on a screen: first shrunk to
// the screen width, then to the screen height less the caption allowance,
// each time keeping the aspect ratio when the flags ask for it (fractions cut
// toward zero; the width step computes in single precision).
WindowSize FitWindowToScreen(int width, int height, uint32_t headerFlags, int screenWidth, int screenHeight,
                             int captionAllowance);

struct WindowCreateParams {
  int width = 640;            // the header's default window size
  int height = 480;
  uint32_t headerFlags = 0;   // the header's flags (HeaderWindowFlags)
  bool showCursorOption = true;
  const char* caption = "";   // the game's display name
  bool openGL = true;         // made for an OpenGL context
  int captionAllowance = -1;  // -1: kDefaultCaptionAllowance (0 when borderless)
  // The program's icon: 0xAARRGGBB pixels, row by row; none: "Unable to
  // load icon\n" and "Unable to load small icon\n" on the debug log.
  const uint32_t* iconPixels = nullptr;
  int iconWidth = 0, iconHeight = 0;
  // Progress lines ("AdjustWindowRectEx\n", ...) and failure lines; may be null.
  void (*startupLog)(const char* text) = nullptr;
  void (*debugLog)(const char* text) = nullptr;
};

// Creates the window (hidden; the graphics code shows it) and starts the
// video subsystem when needed. Returns null, after "Failed to create
// mainwindow\n" on the debug log, when SDL cannot make it. A window made
// before is destroyed first.
SDL_Window* MainWindowRegistration(const WindowCreateParams& params);
// Destroys the window and forgets it; nothing when there is none.
void DestroyMainWindow();
// The window, or null before creation and after destruction.
SDL_Window* MainWindowHandle();

// The size chosen at creation (current and windowed), and the size a
// full-screen start restores to.
WindowSize Window_CreatedSize();
WindowSize Window_RestoreSize();

// Shows the window, raises it, gives it the input focus and toggles it
// topmost and back.
void Window_BringToFront();
void Window_Show();
bool Window_IsShown();

// Client size limits; a value that is not positive means no limit.
struct WindowSizeLimits {
  int minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
};
void Window_SetSizeLimits(const WindowSizeLimits& limits);
const WindowSizeLimits& Window_GetSizeLimits();

// A size change for the frame loop: the new client size (-1, -1 when not
// known) and the resized flag scripts read.
struct ResizeRequest {
  int width = -1;
  int height = -1;
  bool resized = false;
};
ResizeRequest& Window_ResizeRequest();

// The one countdown of window changes the frame driver steps: above 1 it
// applies the pending size each frame and counts down, at 1 it resets the
// device. A resize starts it at 10, a full-screen switch at 1. It lives
// where Window_BindChangeCountdown puts it (the runner binds the device's
// reset countdown); unbound, in the window state.
constexpr int kResizeCountdownFrames = 10;
int& Window_ChangeCountdown();
void Window_BindChangeCountdown(int* slot);  // nullptr: the window state's own

// Application-active flag (focus), and the windowed flag the display code
// keeps.
bool Window_IsActive();
void Window_SetActive(bool active);
bool& Window_WindowedFlag();

// Cursor: kind 0 the arrow, -1 none, 1 to 14 the system cursor table (cross,
// I-beam, the four sizing arrows, up arrow, wait, hand, no, application
// starting, help, size all). Out-of-range kinds show the arrow.
void Window_SetCursorKind(int kind);
int Window_CursorKind();
bool Window_CursorShown();

// Mouse capture: the number of buttons held inside the window, and how often
// the capture was taken and given back (for diagnostics).
int Window_CaptureCount();
struct CaptureStats {
  int captures = 0;
  int releases = 0;
};
CaptureStats& Window_CaptureStats();
// The last client position of a mouse move.
void Window_MousePosition(int* x, int* y);

// The window procedure: handles one event as the window does (input goes to
// the event sink). Tests inject events here or through SDL_PushEvent and
// Window_ProcessMessages, which is the same path.
void RunnerWindowProc(const SDL_Event& event);

// Removes and handles every waiting event on the main thread (the thread that
// made the window; before any window, the calling thread). A quit request
// sets the quit note and returns at once with false; otherwise true.
// Another thread gets true and nothing happens.
bool Window_ProcessMessages();
bool Window_QuitReceived();
void Window_ClearQuit();

// Resets all window state to the start-up values (the ignore-next-size note
// included); the window itself is not touched. Tests and a runner restart.
void Window_ResetState();

}  // namespace kv::window
