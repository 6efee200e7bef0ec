#include "platform/gfx/gfx_display.h"

#include <SDL2/SDL.h>

namespace kv::gfx {
namespace {

DisplayInfo VirtualDisplay() {
  DisplayInfo d;
  d.description = "Virtual display";
  d.deviceName = "\\\\.\\DISPLAY1";
  d.desktopWidth = 1920;
  d.desktopHeight = 1080;
  d.bitsPerPixel = 32;
  d.refreshRate = 60;
  static const int kSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}, {1920, 1080}};
  int n = 0;
  for (auto& s : kSizes) d.modes.push_back({s[0], s[1], 32, 60, n++});
  return d;
}

int BitsOf(Uint32 format) {
  int bits = SDL_BITSPERPIXEL(format);
  // 24-bit desktop formats are 32-bit framebuffers with padding.
  return bits == 24 ? 32 : bits;
}

}  // namespace

std::vector<DisplayInfo> EnumerateDisplays() {
  std::vector<DisplayInfo> out;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    out.push_back(VirtualDisplay());
    return out;
  }
  int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    DisplayInfo d;
    const char* name = SDL_GetDisplayName(i);
    d.description = name ? name : "Display";
    d.deviceName = "\\\\.\\DISPLAY" + std::to_string(i + 1);
    SDL_Rect bounds{0, 0, 640, 480};
    if (SDL_GetDisplayBounds(i, &bounds) == 0) {
      d.desktopX = bounds.x;
      d.desktopY = bounds.y;
      d.desktopWidth = bounds.w;
      d.desktopHeight = bounds.h;
    }
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(i, &desktop) == 0) {
      d.bitsPerPixel = BitsOf(desktop.format);
      d.refreshRate = desktop.refresh_rate > 0 ? desktop.refresh_rate : 60;
    }
    int modes = SDL_GetNumDisplayModes(i);
    for (int m = 0; m < modes; ++m) {
      SDL_DisplayMode mode;
      if (SDL_GetDisplayMode(i, m, &mode) != 0) continue;
      int bits = BitsOf(mode.format);
      if (bits != 16 && bits != 32) continue;
      d.modes.push_back({mode.w, mode.h, bits, mode.refresh_rate, m});
    }
    if (d.modes.empty()) d.modes.push_back({d.desktopWidth, d.desktopHeight, d.bitsPerPixel, d.refreshRate, 0});
    out.push_back(std::move(d));
  }
  if (out.empty()) out.push_back(VirtualDisplay());
  return out;
}

bool ChangeDisplayMode(int width, int height, int frequency, int bits, bool test) {
  // The desktop mode is never changed (full screen is a desktop-sized
  // window): a change reports failure; a test answers whether the primary
  // display lists a matching mode.
  if (!test) return false;
  std::vector<DisplayInfo> displays = EnumerateDisplays();
  for (const DisplayMode& m : displays[0].modes) {
    if (width > 0 && m.width != width) continue;
    if (height > 0 && m.height != height) continue;
    if (frequency > 0 && m.refreshRate != frequency) continue;
    if (bits > 0 && m.bitsPerPixel != bits) continue;
    return true;
  }
  return false;
}

}  // namespace kv::gfx
