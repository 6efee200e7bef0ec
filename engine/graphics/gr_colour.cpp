#include "engine/graphics/gr_colour.h"

#include <algorithm>
#include <cmath>

namespace kv {

uint8_t Colour_ToByte(float x) {
  if (x > 1.0f) return 255;
  if (!(x >= 0.0f)) return 0;  // also NaN
  return static_cast<uint8_t>(x * 255.0f);
}

uint32_t Colour_ToARGB(uint32_t c, uint32_t alpha) {
  return (alpha << 24) | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// ColourAlphaToARGB is defined once, in the core (engine/core/runtime_helpers.cpp).

uint32_t Colour_WithAlpha(uint32_t colour, uint32_t alpha) { return (alpha << 24) | (colour & 0xFFFFFF); }

uint32_t Colour_SwapRB(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFF) << 16) | ((c >> 16) & 0xFF); }

uint32_t Colour_Lerp(uint32_t colour1, uint32_t colour2, float amount) {
  const double t = amount;
  uint32_t out = 0;
  for (int s = 0; s < 24; s += 8) {
    const double v = std::nearbyint(((colour2 >> s) & 255) * t + ((colour1 >> s) & 255) * (1 - t));
    // Out-of-range amounts wrap through the low byte as integers do.
    const int64_t i = std::isfinite(v) && std::fabs(v) < 9e18 ? static_cast<int64_t>(v) : 0;
    out |= (static_cast<uint32_t>(i) & 255) << s;
  }
  return out;
}

uint32_t Colour_Merge(uint32_t colour1, uint32_t colour2, float amount) { return Colour_Lerp(colour1, colour2, amount); }

int32_t Colour_MakeRGB(int32_t r, int32_t g, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u + static_cast<uint32_t>(b) * 65536u);
}

uint32_t Colour_MakeRGBBytes(int32_t r, int32_t g, int32_t b) {
  return ((static_cast<uint32_t>(b) & 0xFF) << 16) | ((static_cast<uint32_t>(g) & 0xFF) << 8) |
         (static_cast<uint32_t>(r) & 0xFF);
}

int32_t Colour_GetRed(int32_t c) { return c % 256; }
int32_t Colour_GetGreen(int32_t c) { return (c / 256) % 256; }
int32_t Colour_GetBlue(int32_t c) { return (c / 65536) % 256; }

namespace {
int ToByte(double x) { return std::clamp(static_cast<int>(x * 255.0 + 0.5), 0, 255); }
}  // namespace

uint32_t Colour_HSVToRGB(int hue, int saturation, int value) {
  double h = (hue & 255) * 360.0 / 255.0;
  const double s = (saturation & 255) / 255.0, v = (value & 255) / 255.0;
  if (h >= 360.0) h = 0.0;
  double r = v, g = v, b = v;
  if (s > 0.0) {
    h /= 60.0;
    const int sector = static_cast<int>(h);
    const double f = h - sector;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
      case 0: r = v, g = t, b = p; break;
      case 1: r = q, g = v, b = p; break;
      case 2: r = p, g = v, b = t; break;
      case 3: r = p, g = q, b = v; break;
      case 4: r = t, g = p, b = v; break;
      default: r = v, g = p, b = q; break;
    }
  }
  return static_cast<uint32_t>(ToByte(r) | (ToByte(g) << 8) | (ToByte(b) << 16));
}

void Colour_RGBToHSV(uint32_t colour, int* hue, int* saturation, int* value) {
  const double r = (colour & 255) / 255.0, g = ((colour >> 8) & 255) / 255.0, b = ((colour >> 16) & 255) / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  const double s = mx > 0.0 ? (mx - mn) / mx : 0.0;
  double h = 0.0;
  if (s > 0.0) {
    const double d = mx - mn;
    if (mx == r) h = 60.0 * (g - b) / d;
    else if (mx == g) h = 120.0 + 60.0 * (b - r) / d;
    else h = 240.0 + 60.0 * (r - g) / d;
    if (h < 0.0) h += 360.0;
  }
  if (hue) *hue = std::clamp(static_cast<int>(h * 255.0 / 360.0 + 0.5), 0, 255);
  if (saturation) *saturation = ToByte(s);
  if (value) *value = ToByte(mx);
}

void Vec3_Normalise(Vec3* v) {
  const float inv = 1.0f / std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
  v->x *= inv;
  v->y *= inv;
  v->z *= inv;
}

bool Matrix_Invert(Matrix44* out, const Matrix44& src) {
  // Cofactors in double precision (the mouse mapping truncates positions
  // taken through inverted camera matrices, so float rounding would show).
  double m[16];
  for (int i = 0; i < 16; ++i) m[i] = src.m[i];
  double inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  if (det == 0.0) return false;
  const double k = 1.0 / det;
  for (int i = 0; i < 16; ++i) out->m[i] = static_cast<float>(inv[i] * k);
  return true;
}

bool Matrix_Invert(Matrix44* matrix) { return Matrix_Invert(matrix, *matrix); }

}  // namespace kv
