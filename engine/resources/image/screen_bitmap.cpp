#include "engine/resources/image/screen_bitmap.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/gr_device.h"
#include "engine/graphics/gr_targets.h"
#include "engine/graphics/gr_view_area.h"

namespace kv {

std::unique_ptr<TBitmap> Screen_CreateBitmap(int x, int y, int width, int height) {
  x = std::max(0, x);
  y = std::max(0, y);
  const GR_Rect& view = GR_ViewArea().viewRect;
  const int screenW = view.right - view.left, screenH = view.bottom - view.top;
  width = std::min(width, screenW - x);
  height = std::min(height, screenH - y);
  if (width < 1 || height < 1) return nullptr;
  auto bitmap = TBitmap_New();
  bitmap->SetFormat(7);
  bitmap->SetWidth(width);
  bitmap->SetHeight(height);
  uint8_t* data = bitmap->Lock(0, nullptr, nullptr);
  int displayW = 0, displayH = 0;
  GR_GetDisplaySize(&displayW, &displayH);
  int w = width, h = height;
  const std::vector<uint32_t> pixels = GR_D3D_GrabScreenRect(std::max(displayW, screenW), std::max(displayH, screenH),
                                                             x, y, &w, &h);
  if (!pixels.empty() && w > 0 && h > 0) {
    const int rows = std::min(h, height), columns = std::min(w, width);
    for (int row = 0; row < rows; ++row)
      std::memcpy(data + static_cast<size_t>(row) * width * 4, pixels.data() + static_cast<size_t>(row) * w,
                  static_cast<size_t>(columns) * 4);
  }
  bitmap->Unlock(data);
  return bitmap;
}

}  // namespace kv
