#include "engine/runner/commands/screen_save.h"

#include <cstdint>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/error_report.h"
#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_png.h"
#include "engine/graphics/gr_targets.h"

namespace kv {

bool Screen_Save(const char* name) {
  if (name == nullptr || name[0] == '\0') {
    ShowError("Trying to save screen to empty image file name.", false);
    return false;
  }
  const GR_DeviceState& state = GR_State();
  int width = state.clientWidth > 0 ? state.clientWidth : state.backBufferWidth;
  int height = state.clientHeight > 0 ? state.clientHeight : state.backBufferHeight;
  const std::vector<uint32_t> pixels = GR_D3D_GrabScreenRect(width, height, 0, 0, &width, &height);
  if (pixels.empty()) {
    DebugConsole().Output("screen_save: the screen could not be read\n");
    return false;
  }
  // 0xAARRGGBB words to bytes red, green, blue, alpha.
  std::vector<uint8_t> rgba(pixels.size() * 4);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t p = pixels[i];
    rgba[i * 4 + 0] = static_cast<uint8_t>(p >> 16);
    rgba[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
    rgba[i * 4 + 2] = static_cast<uint8_t>(p);
    rgba[i * 4 + 3] = static_cast<uint8_t>(p >> 24);
  }
  return write_png_file(name, rgba.data(), width, height);
}

}  // namespace kv
