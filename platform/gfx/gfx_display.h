// Display adapters and their modes, as the platform reports them. With a
// video subsystem (SDL) every display is listed; headless, one virtual
// 32-bit 1920 x 1080 display at 60 Hz stands in.
#pragma once
#include <string>
#include <vector>

namespace kv::gfx {

struct DisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 32;
  int refreshRate = 60;
  int modeNumber = 0;
};

struct DisplayInfo {
  std::string description;
  std::string deviceName;
  int desktopX = 0, desktopY = 0;
  int desktopWidth = 640, desktopHeight = 480;
  int bitsPerPixel = 32;
  int refreshRate = 60;
  bool interlaced = false;
  std::vector<DisplayMode> modes;
};

// Lists the displays (never empty).
std::vector<DisplayInfo> EnumerateDisplays();

// Display-mode changes: the desktop mode is never changed, so a change
// (test false) reports failure. A test is true when the primary display
// lists a mode matching every value above 0.
bool ChangeDisplayMode(int width, int height, int frequency, int bits, bool test);

}  // namespace kv::gfx
