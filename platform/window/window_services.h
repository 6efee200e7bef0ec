// The game window's small services: the requests scripts make of the window
// (full screen, position, size, limits, caption, colour, cursor, mouse
// placement) and what the window answers at once (its position, client size,
// the monitors' work areas).
//
// Size and full-screen requests are not carried out here: they are recorded
// in the values the graphics device reads at its next reset (the device's
// full-screen flag, the remembered windowed size, the pending client size,
// the keep-position flag) and the one change countdown the frame driver
// steps (Window_ChangeCountdown). The runner links those values to the
// device's own (Window_LinkDevice); unlinked, they live here, which is what
// the tests use.
//
// SDL's window position is the position of the client area, so client
// coordinates need no border arithmetic; the borders only matter for the
// outer size (Window_GetWidth, window_center).
//
// Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kv::window {

// Where the requests are recorded. Null members use the service's own
// storage.
struct WindowDeviceLink {
  bool* fullScreen = nullptr;                              // the device's full-screen flag
  int* savedWidth = nullptr, *savedHeight = nullptr;       // windowed size kept while full screen
  int* pendingWidth = nullptr, *pendingHeight = nullptr;   // requested client size (-1: none)
  const int* backBufferWidth = nullptr, *backBufferHeight = nullptr;
  bool* keepPosition = nullptr;                            // the window was placed: a reset keeps it there
  uint32_t* colour = nullptr;                              // the window colour the room drawing clears with
};
void Window_LinkDevice(const WindowDeviceLink& link);
const WindowDeviceLink& Window_DeviceLink();  // with every member pointing somewhere

// The run state the caption depends on: captions change only in states 2
// and 3 (the game is running). Without a reader the state is 2.
void Window_SetRunStateReader(int (*reader)());
int Window_RunState();

// Full screen: equal to the current state, nothing; entering it remembers
// the back-buffer size as the windowed size. Stores the flag (and the
// window procedure's windowed copy) and sets the countdown to 1.
void Window_SetFullscreen(bool on);
bool Window_GetFullscreen();

// Moves the window, keeping its size, so that its client area starts at
// (x, y) on the screen. Nothing without a window.
void Window_SetPosition(int x, int y);
// The screen position of the client area's top-left corner (0 without a
// window).
int Window_GetX();
int Window_GetY();
// The client size. Without a window: the back-buffer size (the headless
// device stands in for the window).
int Window_GetClientWidth();
int Window_GetClientHeight();
// The outer size (client size plus the borders SDL reports).
int Window_GetWidth();
int Window_GetHeight();

// Ignored unless both are above 0. Stores the requested client size; when it
// differs from the client size and the window is not full screen, the
// countdown becomes 10 unless it is above 10 or 1 (a full-screen switch is
// due next frame).
void Window_SetSize(int width, int height);
// Window_SetPosition, Window_SetSize, then the placed flag (the next reset
// keeps the window where it was put instead of centring it).
void Window_SetRectangle(int x, int y, int width, int height);
// Moves the window to the middle of a screen of the given size (integer
// halves of the differences of the outer sizes).
void Window_Center(int screenWidth, int screenHeight);

// Client size limits (a value not above 0: no limit).
void Window_SetMinWidth(int v);
void Window_SetMaxWidth(int v);
void Window_SetMinHeight(int v);
void Window_SetMaxHeight(int v);

// The window colour (0xBBGGRR): stored with the top byte 0xFF, read back
// without it.
void Window_SetColour(uint32_t colour);
uint32_t Window_GetColour();

// Stores a copy (null or empty: "") and sets the window title, only while
// the run state is 2 or 3 or when forced; otherwise nothing at all (false).
bool Window_SetCaption(const char* text, bool force);
// Sets the title from the stored caption under the same condition.
void Window_ApplyCaption(bool force);
const std::string& Window_GetCaption();
// The title bytes as given, leaving the stored caption alone.
void Window_SetTitleBytes(const char* text);

// Cursor constants -22..0 select a slot of the system cursor table (slot 1
// hides the cursor); other values only are stored. -1 when the value
// selects no slot.
int Window_CursorSlot(int value);
// Stores the value; a value with a slot is shown at once when the runner
// shows the system cursor.
void Window_SetCursor(int value);
int Window_GetCursor();
// The slot last put on screen (-1: none yet).
int Window_ShownCursorSlot();

// Moves the mouse to a client point, only while the application is active.
void Window_MouseSet(int x, int y);

// Whether the game window has the keyboard focus.
bool Window_HasFocus();

// A monitor's work area (right and bottom exclusive).
struct MonitorArea {
  int left = 0, top = 0, right = 0, bottom = 0;
};
// The monitors in display order: SDL's usable bounds (zeros for a display
// whose bounds cannot be read); without a video subsystem, the desktop of
// the display list.
std::vector<MonitorArea> Window_Monitors();
// Per monitor 8 values: the rectangle clipped to the work area (zeros when
// they do not overlap), then the work area.
std::vector<double> Window_VisibleRectsOn(const std::vector<MonitorArea>& monitors, double x1, double y1, double x2,
                                          double y2);
std::vector<double> Window_GetVisibleRects(double x1, double y1, double x2, double y2);

// Forgets every request and setting (tests, a runner restart); the link
// stays.
void WindowServices_Reset();

}  // namespace kv::window
