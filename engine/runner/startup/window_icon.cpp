#include "engine/runner/startup/window_icon.h"

#include "engine/graphics/gr_font_sheet.h"

namespace kv {

namespace {

constexpr uint32_t kBackground = 0xFF1E2A3Au;
constexpr uint32_t kLetter = 0xFFE8B04Au;
constexpr int kCornerRadius = 5;
constexpr int kScale = 2;

// Outside the rounded corners of the square.
bool OutsideCorner(int x, int y) {
  const int n = kWindowIconSize - 1;
  const int cx = x < kCornerRadius ? kCornerRadius : (x > n - kCornerRadius ? n - kCornerRadius : x);
  const int cy = y < kCornerRadius ? kCornerRadius : (y > n - kCornerRadius ? n - kCornerRadius : y);
  const int dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy > kCornerRadius * kCornerRadius;
}

std::vector<uint32_t> MakeIcon() {
  std::vector<uint32_t> icon(static_cast<size_t>(kWindowIconSize) * kWindowIconSize, 0);
  for (int y = 0; y < kWindowIconSize; ++y) {
    for (int x = 0; x < kWindowIconSize; ++x) {
      if (!OutsideCorner(x, y)) icon[static_cast<size_t>(y) * kWindowIconSize + x] = kBackground;
    }
  }
  const std::vector<uint32_t> sheet = GR_FontSheetPixels();
  const OverlayGlyph g = GR_FontSheetGlyph('K');
  const int left = (kWindowIconSize - g.width * kScale) / 2;
  const int top = (kWindowIconSize - g.height * kScale) / 2;
  for (int y = 0; y < g.height * kScale; ++y) {
    for (int x = 0; x < g.width * kScale; ++x) {
      const int sx = g.x + x / kScale, sy = g.y + y / kScale;
      if (sx < 0 || sy < 0 || sx >= kFontSheetWidth || sy >= kFontSheetHeight) continue;
      if ((sheet[static_cast<size_t>(sy) * kFontSheetWidth + sx] >> 24) < 0x80) continue;
      const int ix = left + x, iy = top + y;
      if (ix < 0 || iy < 0 || ix >= kWindowIconSize || iy >= kWindowIconSize) continue;
      icon[static_cast<size_t>(iy) * kWindowIconSize + ix] = kLetter;
    }
  }
  return icon;
}

}  // namespace

const std::vector<uint32_t>& Runner_WindowIcon() {
  static const std::vector<uint32_t> icon = MakeIcon();
  return icon;
}

}  // namespace kv
