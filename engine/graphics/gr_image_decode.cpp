#include "engine/graphics/gr_image_decode.h"

#include <algorithm>
#include <cstring>

namespace kv {
namespace {

GR_ImageDecoder g_extraDecoder = nullptr;

uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool IsDds(const uint8_t* p, size_t n) { return n >= 128 && std::memcmp(p, "DDS ", 4) == 0 && Read32(p + 4) == 124; }

uint32_t Expand565(uint16_t c) {
  uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  r = (r << 3) | (r >> 2);
  g = (g << 2) | (g >> 4);
  b = (b << 3) | (b >> 2);
  return (r << 16) | (g << 8) | b;
}

uint32_t Mix(uint32_t a, uint32_t b, int wa, int wb, int d) {
  uint32_t out = 0;
  for (int s = 0; s < 24; s += 8) {
    uint32_t ca = (a >> s) & 255, cb = (b >> s) & 255;
    out |= ((ca * wa + cb * wb) / d) << s;
  }
  return out;
}

// Colour block: 4 colours (or 3 + transparent black when c0 <= c1 and allowed).
void DecodeColourBlock(const uint8_t* b, bool allowThree, uint32_t colours[16], bool transparent[16]) {
  uint16_t c0 = Read16(b), c1 = Read16(b + 2);
  uint32_t pal[4] = {Expand565(c0), Expand565(c1), 0, 0};
  bool fourMode = !allowThree || c0 > c1;
  if (fourMode) {
    pal[2] = Mix(pal[0], pal[1], 2, 1, 3);
    pal[3] = Mix(pal[0], pal[1], 1, 2, 3);
  } else {
    pal[2] = Mix(pal[0], pal[1], 1, 1, 2);
    pal[3] = 0;
  }
  uint32_t idx = Read32(b + 4);
  for (int i = 0; i < 16; ++i) {
    int k = (idx >> (2 * i)) & 3;
    colours[i] = pal[k];
    transparent[i] = !fourMode && k == 3;
  }
}

bool DecodeDds(const uint8_t* p, size_t size, DecodedImage* out) {
  int height = static_cast<int>(Read32(p + 12)), width = static_cast<int>(Read32(p + 16));
  uint32_t pfFlags = Read32(p + 80), fourCC = Read32(p + 84), bits = Read32(p + 88);
  if (width <= 0 || height <= 0 || width > kMaxDecodedSide || height > kMaxDecodedSide) return false;
  out->width = width;
  out->height = height;
  out->mipLevels = std::max<int>(1, static_cast<int>(Read32(p + 28)));
  out->fileFormat = 4;
  const uint8_t* data = p + 128;
  size_t avail = size - 128;
  if (pfFlags & 0x4) {  // four-character code
    int kind = fourCC == 0x31545844 ? 1 : fourCC == 0x33545844 ? 3 : fourCC == 0x35545844 ? 5 : 0;
    if (!kind) return false;
    size_t blockBytes = kind == 1 ? 8 : 16;
    int bw = (width + 3) / 4, bh = (height + 3) / 4;
    if (avail / blockBytes / bw < static_cast<size_t>(bh)) return false;
    out->pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int by = 0; by < bh; ++by)
      for (int bx = 0; bx < bw; ++bx) {
        const uint8_t* blk = data + (static_cast<size_t>(by) * bw + bx) * blockBytes;
        uint32_t colours[16];
        bool transparent[16];
        uint8_t alpha[16];
        if (kind == 1) {
          DecodeColourBlock(blk, true, colours, transparent);
          for (int i = 0; i < 16; ++i) alpha[i] = transparent[i] ? 0 : 255;
        } else if (kind == 3) {
          for (int i = 0; i < 16; ++i) {
            int v = (blk[i / 2] >> ((i & 1) * 4)) & 15;
            alpha[i] = static_cast<uint8_t>(v * 17);
          }
          DecodeColourBlock(blk + 8, false, colours, transparent);
        } else {
          int a0 = blk[0], a1 = blk[1];
          int pal[8] = {a0, a1};
          if (a0 > a1) {
            for (int k = 1; k < 7; ++k) pal[k + 1] = ((7 - k) * a0 + k * a1) / 7;
          } else {
            for (int k = 1; k < 5; ++k) pal[k + 1] = ((5 - k) * a0 + k * a1) / 5;
            pal[6] = 0;
            pal[7] = 255;
          }
          uint64_t bitsA = 0;
          for (int k = 0; k < 6; ++k) bitsA |= static_cast<uint64_t>(blk[2 + k]) << (8 * k);
          for (int i = 0; i < 16; ++i) alpha[i] = static_cast<uint8_t>(pal[(bitsA >> (3 * i)) & 7]);
          DecodeColourBlock(blk + 8, false, colours, transparent);
        }
        for (int i = 0; i < 16; ++i) {
          int x = bx * 4 + (i & 3), y = by * 4 + (i >> 2);
          if (x < width && y < height)
            out->pixels[static_cast<size_t>(y) * width + x] = colours[i] | (static_cast<uint32_t>(alpha[i]) << 24);
        }
      }
    return true;
  }
  if ((pfFlags & 0x40) && bits == 32) {  // uncompressed 32-bit with masks
    if (avail / 4 / static_cast<size_t>(width) < static_cast<size_t>(height)) return false;
    out->pixels.assign(static_cast<size_t>(width) * height, 0);
    uint32_t rm = Read32(p + 92), gm = Read32(p + 96), bm = Read32(p + 100), am = Read32(p + 104);
    auto channel = [](uint32_t v, uint32_t mask) -> uint32_t {
      if (!mask) return 255;
      int shift = 0;
      while (!((mask >> shift) & 1)) ++shift;
      return ((v & mask) >> shift) & 255;
    };
    for (size_t i = 0; i < out->pixels.size(); ++i) {
      uint32_t v = Read32(data + i * 4);
      uint32_t a = (pfFlags & 0x1) ? channel(v, am) : 255;
      out->pixels[i] = (a << 24) | (channel(v, rm) << 16) | (channel(v, gm) << 8) | channel(v, bm);
    }
    return true;
  }
  return false;
}

}  // namespace

void GR_SetExtraImageDecoder(GR_ImageDecoder decoder) { g_extraDecoder = decoder; }

bool GR_DecodeImage(const void* data, size_t size, DecodedImage* out) {
  const auto* p = static_cast<const uint8_t*>(data);
  if (!p || !out) return false;
  if (GR_IsPng(p, size)) return GR_DecodePng(p, size, false, out);
  if (IsDds(p, size)) return DecodeDds(p, size, out);
  return g_extraDecoder ? g_extraDecoder(data, size, out) : false;
}

bool GR_ReadImageSize(const void* data, size_t size, int* width, int* height) {
  const auto* p = static_cast<const uint8_t*>(data);
  if (!p) return false;
  auto inRange = [](uint32_t w, uint32_t h) { return w > 0 && h > 0 && w <= kMaxDecodedSide && h <= kMaxDecodedSide; };
  if (GR_IsPng(p, size) && size >= 24) {
    const uint32_t w = (static_cast<uint32_t>(p[16]) << 24) | (p[17] << 16) | (p[18] << 8) | p[19];
    const uint32_t h = (static_cast<uint32_t>(p[20]) << 24) | (p[21] << 16) | (p[22] << 8) | p[23];
    if (!inRange(w, h)) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
  }
  if (IsDds(p, size)) {
    const uint32_t h = Read32(p + 12), w = Read32(p + 16);
    if (!inRange(w, h)) return false;
    *height = static_cast<int>(h);
    *width = static_cast<int>(w);
    return true;
  }
  DecodedImage img;
  if (g_extraDecoder && g_extraDecoder(data, size, &img)) {
    *width = img.width;
    *height = img.height;
    return true;
  }
  return false;
}

std::vector<uint32_t> GR_ResampleImage(const std::vector<uint32_t>& src, int w, int h, int nw, int nh) {
  std::vector<uint32_t> out(static_cast<size_t>(nw) * nh);
  for (int y = 0; y < nh; ++y) {
    float fy = std::max(0.0f, (y + 0.5f) * h / nh - 0.5f);
    int y0 = std::min(static_cast<int>(fy), h - 1), y1 = std::min(y0 + 1, h - 1);
    float ty = fy - y0;
    for (int x = 0; x < nw; ++x) {
      float fx = std::max(0.0f, (x + 0.5f) * w / nw - 0.5f);
      int x0 = std::min(static_cast<int>(fx), w - 1), x1 = std::min(x0 + 1, w - 1);
      float tx = fx - x0;
      uint32_t a = src[static_cast<size_t>(y0) * w + x0], b = src[static_cast<size_t>(y0) * w + x1];
      uint32_t c = src[static_cast<size_t>(y1) * w + x0], d = src[static_cast<size_t>(y1) * w + x1];
      uint32_t v = 0;
      for (int s = 0; s < 32; s += 8) {
        float top = ((a >> s) & 255) * (1 - tx) + ((b >> s) & 255) * tx;
        float bottom = ((c >> s) & 255) * (1 - tx) + ((d >> s) & 255) * tx;
        v |= static_cast<uint32_t>(top * (1 - ty) + bottom * ty + 0.5f) << s;
      }
      out[static_cast<size_t>(y) * nw + x] = v;
    }
  }
  return out;
}

std::vector<uint8_t> GR_EncodeDdsDxt5(const uint32_t* pixels, int width, int height) {
  int bw = (width + 3) / 4, bh = (height + 3) / 4;
  std::vector<uint8_t> out(128 + static_cast<size_t>(bw) * bh * 16, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  std::memcpy(out.data(), "DDS ", 4);
  put32(4, 124);
  put32(8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000);
  put32(12, static_cast<uint32_t>(height));
  put32(16, static_cast<uint32_t>(width));
  put32(20, static_cast<uint32_t>(bw * bh * 16));
  put32(28, 1);
  put32(76, 32);
  put32(80, 0x4);
  put32(84, 0x35545844);  // DXT5
  put32(108, 0x1000);
  auto to565 = [](uint32_t c) {
    return static_cast<uint16_t>((((c >> 19) & 31) << 11) | (((c >> 10) & 63) << 5) | ((c >> 3) & 31));
  };
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx) {
      uint32_t px[16];
      for (int i = 0; i < 16; ++i) {
        int x = std::min(bx * 4 + (i & 3), width - 1), y = std::min(by * 4 + (i >> 2), height - 1);
        px[i] = pixels[static_cast<size_t>(y) * width + x];
      }
      uint8_t* blk = out.data() + 128 + (static_cast<size_t>(by) * bw + bx) * 16;
      int amin = 255, amax = 0;
      for (uint32_t p : px) {
        amin = std::min<int>(amin, p >> 24);
        amax = std::max<int>(amax, p >> 24);
      }
      blk[0] = static_cast<uint8_t>(amax);
      blk[1] = static_cast<uint8_t>(amin);
      uint64_t aidx = 0;
      if (amax > amin) {
        int pal[8] = {amax, amin};
        for (int k = 1; k < 7; ++k) pal[k + 1] = ((7 - k) * amax + k * amin) / 7;
        for (int i = 0; i < 16; ++i) {
          int a = px[i] >> 24, best = 0;
          for (int k = 1; k < 8; ++k)
            if (std::abs(pal[k] - a) < std::abs(pal[best] - a)) best = k;
          aidx |= static_cast<uint64_t>(best) << (3 * i);
        }
      }
      for (int k = 0; k < 6; ++k) blk[2 + k] = static_cast<uint8_t>(aidx >> (8 * k));
      uint32_t lo = 0xFFFFFF, hi = 0;
      int lum[16], lmin = 1 << 30, lmax = -1;
      for (int i = 0; i < 16; ++i) {
        uint32_t c = px[i];
        lum[i] = static_cast<int>(((c >> 16) & 255) * 3 + ((c >> 8) & 255) * 6 + (c & 255));
        if (lum[i] < lmin) lmin = lum[i], lo = c & 0xFFFFFF;
        if (lum[i] > lmax) lmax = lum[i], hi = c & 0xFFFFFF;
      }
      uint16_t c0 = to565(hi), c1 = to565(lo);
      if (c0 < c1) std::swap(c0, c1);
      uint32_t idx = 0;
      if (c0 != c1) {
        uint32_t pal[4] = {Expand565(c0), Expand565(c1), 0, 0};
        pal[2] = Mix(pal[0], pal[1], 2, 1, 3);
        pal[3] = Mix(pal[0], pal[1], 1, 2, 3);
        for (int i = 0; i < 16; ++i) {
          int best = 0, bestErr = 1 << 30;
          for (int k = 0; k < 4; ++k) {
            int err = 0;
            for (int s = 0; s < 24; s += 8) {
              int d = static_cast<int>((px[i] >> s) & 255) - static_cast<int>((pal[k] >> s) & 255);
              err += d * d;
            }
            if (err < bestErr) bestErr = err, best = k;
          }
          idx |= static_cast<uint32_t>(best) << (2 * i);
        }
      }
      blk[8] = static_cast<uint8_t>(c0);
      blk[9] = static_cast<uint8_t>(c0 >> 8);
      blk[10] = static_cast<uint8_t>(c1);
      blk[11] = static_cast<uint8_t>(c1 >> 8);
      for (int k = 0; k < 4; ++k) blk[12 + k] = static_cast<uint8_t>(idx >> (8 * k));
    }
  return out;
}

}  // namespace kv
