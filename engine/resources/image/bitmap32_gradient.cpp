// Gradient images for the background built-ins.
#include <algorithm>
#include <cmath>

#include "engine/resources/image/bitmap32.h"

namespace kv {
namespace {

// The colour at t of two script colours as an opaque pixel word, each
// channel rounded to nearest with halves to even.
uint32_t Mix(uint32_t c1, uint32_t c2, double t) {
  uint32_t out = 0xFF000000u;
  for (int s = 0; s < 24; s += 8) {
    const double v = std::nearbyint(((c1 >> s) & 255) * (1 - t) + ((c2 >> s) & 255) * t);
    const uint32_t b = static_cast<uint32_t>(std::clamp(v, 0.0, 255.0));
    out |= b << (16 - s);  // red (script low byte) goes to bits 16..23
  }
  return out;
}

bool InEllipse(int x, int y, int w, int h, int k) {
  const double rx = (w - 2.0 * k) / 2, ry = (h - 2.0 * k) / 2;
  const double dx = x - w / 2.0, dy = y - h / 2.0;
  return dx * dx / (rx * rx) + dy * dy / (ry * ry) <= 1;
}

bool EllipseStep(int x, int y, int w, int h, int k) {
  return y >= k && y <= h - k - 1 && x >= k && x <= w - k - 1 && InEllipse(x, y, w, h, k);
}

}  // namespace

CBitmap32 CBitmap32::Gradient(int width, int height, uint32_t colour1, uint32_t colour2, int kind) {
  const int w = std::max(1, width), h = std::max(1, height);
  CBitmap32 out(w, h, 0);  // opaque black
  const double half = std::min(w, h) / 2.0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double t;
      switch (kind) {
        case kGradientHorizontal: t = static_cast<double>(x) / w; break;
        case kGradientVertical: t = static_cast<double>(y) / h; break;
        case kGradientRectangle: t = std::min({x, w - 1 - x, y, h - 1 - y}) / half; break;
        case kGradientEllipse: {
          // Rings k = 0, 1, ... shrink; a pixel ends with the colour of the
          // last ring that holds it. The rings nest, so a binary search
          // finds that ring.
          const int rings = static_cast<int>(std::ceil(half));
          int lo = -1, hi = rings;  // lo holds the pixel (or -1), hi does not
          while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            if (EllipseStep(x, y, w, h, mid)) lo = mid;
            else hi = mid;
          }
          t = lo < 0 ? 0.0 : lo / half;
          break;
        }
        case kGradientDoubleHorizontal: t = std::min(x, w - 1 - x) / (w / 2.0); break;
        case kGradientDoubleVertical: t = std::min(y, h - 1 - y) / (h / 2.0); break;
        default: continue;
      }
      out.pixels_[static_cast<size_t>(y) * w + x] = Mix(colour1, colour2, t);
    }
  return out;
}

}  // namespace kv
