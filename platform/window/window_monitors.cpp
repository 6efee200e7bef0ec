// Monitor work areas and the visible parts of a rectangle.
#include <SDL.h>

#include <algorithm>

#include "platform/gfx/gfx_display.h"
#include "platform/window/window_services.h"

namespace kv::window {

std::vector<MonitorArea> Window_Monitors() {
  std::vector<MonitorArea> out;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    for (const gfx::DisplayInfo& d : gfx::EnumerateDisplays()) {
      out.push_back({d.desktopX, d.desktopY, d.desktopX + d.desktopWidth, d.desktopY + d.desktopHeight});
    }
    return out;
  }
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r{};
    MonitorArea m;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) m = {r.x, r.y, r.x + r.w, r.y + r.h};
    out.push_back(m);
  }
  return out;
}

std::vector<double> Window_VisibleRectsOn(const std::vector<MonitorArea>& monitors, double x1, double y1, double x2,
                                          double y2) {
  std::vector<double> out;
  out.reserve(monitors.size() * 8);
  for (const MonitorArea& m : monitors) {
    const double left = m.left, top = m.top, right = m.right, bottom = m.bottom;
    if (x2 > left && x1 < right && y2 > top && y1 < bottom) {
      out.insert(out.end(), {std::max(x1, left), std::max(y1, top), std::min(x2, right), std::min(y2, bottom)});
    } else {
      out.insert(out.end(), {0.0, 0.0, 0.0, 0.0});
    }
    out.insert(out.end(), {left, top, right, bottom});
  }
  return out;
}

std::vector<double> Window_GetVisibleRects(double x1, double y1, double x2, double y2) {
  return Window_VisibleRectsOn(Window_Monitors(), x1, y1, x2, y2);
}

}  // namespace kv::window
