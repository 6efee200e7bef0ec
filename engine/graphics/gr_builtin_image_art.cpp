// The program's own built-in images, drawn procedurally: particle shapes,
// the font sheet (gr_font_sheet.cpp) and the splash screens, encoded as
// DDS (DXT5) and PNG files into one table.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/graphics/gr_embedded_images.h"
#include "engine/graphics/gr_font_sheet.h"
#include "engine/graphics/gr_image_decode.h"

namespace kv {
namespace {

constexpr float kPi = 3.14159265f;

uint32_t White(float alpha) {
  int a = static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
  return (static_cast<uint32_t>(a) << 24) | 0xFFFFFF;
}

float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth value noise on a coarse lattice.
float Noise(float x, float y, int seed) {
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed), c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

float ShapeAlpha(int shape, float x, float y) {
  // x, y in -1..1 over the 64 x 64 image.
  float r = std::sqrt(x * x + y * y), a = std::atan2(y, x);
  switch (shape) {
    case 1: return std::fabs(x) < 0.07f && std::fabs(y) < 0.07f ? 1.0f : 0.0f;  // pixel
    case 3: return std::fabs(x) < 0.94f && std::fabs(y) < 0.94f ? 1.0f : 0.0f;  // square
    case 4: return std::fabs(y) < 0.1f && std::fabs(x) < 0.97f ? 1.0f : 0.0f;   // line
    case 5: {                                                                   // star
      float k = std::cos(5 * (a + kPi / 2)) * 0.5f + 0.5f;
      return r < 0.35f + 0.6f * std::pow(k, 3.0f) ? 1.0f : 0.0f;
    }
    case 6: return std::fabs(r - 0.85f) < 0.07f ? 1.0f : 0.0f;                       // circle
    case 7: return std::clamp(1.0f - std::fabs(r - 0.7f) / 0.22f, 0.0f, 1.0f);       // ring
    case 8: return std::clamp(1.0f - r, 0.0f, 1.0f);                                 // sphere
    case 9: return std::clamp(std::pow(std::max(0.0f, 1 - r), 2.0f) +                // flare
                                  std::max(0.0f, 1 - std::fabs(x) * 12) * (1 - std::fabs(y)) * 0.6f +
                                  std::max(0.0f, 1 - std::fabs(y) * 12) * (1 - std::fabs(x)) * 0.6f,
                              0.0f, 1.0f);
    case 10: return std::clamp(std::max(1 - std::fabs(x) * 16, 0.0f) * (1 - std::fabs(y)) +  // spark
                                   std::max(1 - std::fabs(y) * 16, 0.0f) * (1 - std::fabs(x)),
                               0.0f, 1.0f);
    case 11: {  // explosion
      float n = Noise(x * 4 + 8, y * 4 + 8, 11);
      return std::clamp((0.8f + 0.35f * n - r) * 4.0f, 0.0f, 1.0f);
    }
    case 12: {  // cloud
      float n = Noise(x * 3 + 8, y * 3 + 8, 12) * 0.6f + Noise(x * 6 + 8, y * 6 + 8, 13) * 0.4f;
      return std::clamp((1 - r) * (0.4f + n), 0.0f, 1.0f);
    }
    case 13: {  // smoke
      float n = Noise(x * 5 + 8, y * 5 + 8, 14);
      return std::clamp((1 - r) * (0.3f + 0.7f * n) * 1.2f, 0.0f, 1.0f);
    }
    case 14: {  // snow
      float arm = std::fabs(std::sin(3 * a));
      float lineWidth = 0.08f / std::max(r, 0.05f);
      return r < 0.95f && arm < lineWidth ? 1.0f : 0.0f;
    }
    default: return std::clamp((0.95f - r) * 16.0f, 0.0f, 1.0f);  // disk (also image 0)
  }
}

std::vector<uint8_t> ParticleShape(int shape) {
  std::vector<uint32_t> px(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) px[y * 64 + x] = White(ShapeAlpha(shape, (x + 0.5f) / 32 - 1, (y + 0.5f) / 32 - 1));
  return GR_EncodeDdsDxt5(px.data(), 64, 64);
}

std::vector<uint8_t> Splash(int w, int h) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  float cx = w * 0.5f, cy = h * 0.5f, unit = std::min(w, h) * 0.18f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = (x + 0.5f - cx) / unit, dy = (y + 0.5f - cy) / unit;
      float r = std::sqrt(dx * dx + dy * dy);
      // A flame-coloured ring on a deep blue ground.
      float ring = std::clamp(1.0f - std::fabs(r - 1.0f) * 6.0f, 0.0f, 1.0f);
      int base = 24 + (y * 24) / h;
      int red = base / 2 + static_cast<int>(ring * 230), green = base / 2 + static_cast<int>(ring * 120),
          blue = base + static_cast<int>(ring * 20);
      px[static_cast<size_t>(y) * w + x] = 0xFF000000u | (std::min(red, 255) << 16) | (std::min(green, 255) << 8) |
                                           std::min(blue, 255);
    }
  std::vector<uint8_t> out;
  GR_EncodePng(px.data(), w, h, 1, &out);
  return out;
}

std::vector<uint8_t> BuildTable() {
  std::vector<std::vector<uint8_t>> images;
  for (int i = 0; i < 15; ++i) images.push_back(ParticleShape(i));
  images.push_back(GR_EncodeDdsDxt5(GR_FontSheetPixels().data(), kFontSheetWidth, kFontSheetHeight));
  images.push_back(Splash(1024, 1024));
  images.push_back(Splash(1920, 1080));
  std::vector<uint8_t> table(256, 0);
  auto put = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) table[at + k] = static_cast<uint8_t>(v >> (8 * k));
  };
  put(0, static_cast<uint32_t>(images.size()));
  for (size_t i = 0; i < images.size(); ++i) {
    put(4 + i * 8, static_cast<uint32_t>(images[i].size()));
    put(8 + i * 8, static_cast<uint32_t>(table.size()));
    table.insert(table.end(), images[i].begin(), images[i].end());
  }
  return table;
}

}  // namespace

const std::vector<uint8_t>& GR_BuiltinImageTable() {
  static const std::vector<uint8_t> table = BuildTable();
  return table;
}

}  // namespace kv
