// The display state the runner built-ins own: the GUI display settings (the
// GUI coordinate space the GUI view and the virtual buttons use), the
// application-surface switches, and the device-mouse helpers the gestures
// share. What the display layer computes (the GUI view, the area of the
// window that shows the application surface, room coordinates through the
// views) is reached through hooks with plain defaults. Main thread only.
#pragma once

namespace kv {

// 2^31: an offset that was not given.
constexpr float kGuiOffsetNotGiven = 2147483648.0f;

struct GuiDisplaySettings {
  int guiWidth = -1, guiHeight = -1;  // -1: not set (the back buffer's size is used)
  float offsetX = -1.0f, offsetY = -1.0f;
  float scaleX = 1.0f, scaleY = 1.0f;
  bool maximise = false;
};
GuiDisplaySettings& Gui_Settings();

struct AppSurfaceFlags {
  bool enabled = true;
  bool drawAutomatically = true;
};
AppSurfaceFlags& AppSurface_Flags();

// Restores both to their start values (game restart, tests).
void DisplaySettings_Reset();

struct RunnerDisplayHooks {
  // The GUI view: whether it is active, and re-applying it after a change.
  bool (*guiViewActive)() = nullptr;
  void (*applyGuiView)() = nullptr;
  // The area of the window that shows the application surface. Default:
  // the whole client area.
  void (*appSurfaceRect)(int* x, int* y, int* width, int* height) = nullptr;
  // application_surface_enable while enabled: the surface's size becomes
  // its previous size.
  void (*recordAppSurfaceSize)() = nullptr;
  // A device's position in room coordinates through the views. Default:
  // the window position.
  double (*viewsMouseX)(int device) = nullptr;
  double (*viewsMouseY)(int device) = nullptr;
};
RunnerDisplayHooks& RunnerBuiltins_DisplayHooks();

// The back buffer's size (the client size before a device exists).
int Display_BackBufferWidth();
int Display_BackBufferHeight();
// The GUI width (height) as display_get_gui_width reports it.
int Gui_Width();
int Gui_Height();
void Display_AppSurfaceRect(int* x, int* y, int* width, int* height);

// A device's window position; 0 for a device outside 0..9.
int Device_RawMouseX(int device);
int Device_RawMouseY(int device);
// The window-to-GUI transform (the input services' matrix, identity
// without one), sums in double precision rounded to float, not floored.
void Window_ToGUI(float x, float y, float* outX, float* outY);

// Global built-in variables of this module (mouse_x and mouse_y): installs
// their accessors where the variable is registered and still a placeholder;
// returns the number installed (one family of GlobalVariables_Install).
int ViewMouseVariables_Install();

}  // namespace kv
