// The window services' own storage (internal to platform/window).
#pragma once
#include <cstdint>
#include <string>

namespace kv::window::detail {

struct ServicesState {
  // Used where no device value is linked.
  bool fullScreen = false;
  int savedWidth = -1, savedHeight = -1;
  int pendingWidth = -1, pendingHeight = -1;
  int backBufferWidth = 640, backBufferHeight = 480;
  bool keepPosition = false;
  uint32_t colour = 0xFF000000u;
  // Always here.
  int (*runState)() = nullptr;
  std::string caption;
  int cursor = 0;
  int shownCursorSlot = -1;
};

ServicesState& Services();

}  // namespace kv::window::detail
