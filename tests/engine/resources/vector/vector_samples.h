// Vector sprite data written for the tests (and the fuzz seeds): a word
// writer, and a sample sprite of one frame showing shape 1: a red square
// ring (0..40 px with a hole 10..30), a linear gradient from blue to green
// across a rectangle (50..90 x 0..40), and a white line (0..90 x 50..52).
#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kv::test {

class VectorWriter {
 public:
  VectorWriter& W(uint32_t w) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(w >> (8 * i)));
    return *this;
  }
  VectorWriter& F(float f) {
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return W(w);
  }
  VectorWriter& Ws(std::initializer_list<uint32_t> ws) {
    for (uint32_t w : ws) W(w);
    return *this;
  }
  VectorWriter& Fs(std::initializer_list<float> fs) {
    for (float f : fs) F(f);
    return *this;
  }
  // Colour bytes R, G, B, A.
  VectorWriter& Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return W(static_cast<uint32_t>(r) | g << 8 | b << 16 | static_cast<uint32_t>(a) << 24);
  }
  std::vector<uint8_t> bytes;
};

// Pixels to data units.
constexpr float kU = 20.0f;

// `objects`: the frame's display objects as (depth, clip depth), all showing shape 1.
inline std::vector<uint8_t> SampleVectorSprite(uint32_t maskRuns = 0,
                                               std::vector<std::pair<uint32_t, uint32_t>> objects = {{1, 0}}) {
  VectorWriter v;
  v.W(0x80000000u).W(7);  // no JPEG tables, version 7
  v.W(1);                 // one item
  v.Ws({1, 1}).Ws({0, 0, 0, 0}).W(1);  // shape 1, bounds, one group
  v.Ws({2, 1, 3});                     // two fills, one line style, three subshapes
  v.W(1).Rgba(255, 0, 0, 255);         // fill 0: solid red
  // Fill 1: linear gradient over x 50..90 px (gradient space -16384..16384).
  const float a = 32768.0f / (40 * kU), tx = -16384.0f - a * 50 * kU;
  v.Ws({2, 0}).Fs({a, 0, tx, 0, 1, 0}).Ws({0, 0, 0}).W(2).Ws({0}).Rgba(0, 0, 255, 255).Ws({255}).Rgba(0, 255, 0, 255);
  v.Rgba(255, 255, 255, 255);  // line style 0
  // Subshape 0: the ring, 8 points, 8 triangles.
  v.Ws({0, 0, 0xFFFFFFFFu, 8, 0, 8, 0, 0, 0, 0, 0, 0});
  v.Fs({0, 0, 40 * kU, 0, 40 * kU, 40 * kU, 0, 40 * kU});
  v.Fs({10 * kU, 10 * kU, 30 * kU, 10 * kU, 30 * kU, 30 * kU, 10 * kU, 30 * kU});
  v.Ws({0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7});
  // Subshape 1: the gradient rectangle.
  v.Ws({0, 1, 0xFFFFFFFFu, 4, 0, 2, 0, 0, 0, 0, 0, 0});
  v.Fs({50 * kU, 0, 90 * kU, 0, 90 * kU, 40 * kU, 50 * kU, 40 * kU});
  v.Ws({0, 1, 2, 0, 2, 3});
  // Subshape 2: the line, as line triangles.
  v.Ws({0, 0xFFFFFFFFu, 0, 0, 0, 0, 4, 2, 0, 0, 0, 0});
  v.Fs({0, 50 * kU, 90 * kU, 50 * kU, 90 * kU, 52 * kU, 0, 52 * kU});
  v.Ws({0, 1, 2, 0, 2, 3});
  // Timeline: one frame, bounds 0..90 x 0..52, masks as asked.
  v.W(0).W(1).Fs({0, 90, 0, 52}).W(maskRuns > 0 ? 1 : 0).Ws({90, 52});
  v.W(static_cast<uint32_t>(objects.size())).Fs({0, 90, 0, 52});
  for (const auto& [depth, clip] : objects)
    v.Ws({1, 0, depth, clip, 256, 256, 256, 256, 0, 0, 0, 0}).Fs({0, 0, 0, 0}).Fs({1, 0, 0, 0, 1, 0}).Ws({0, 0, 0});
  if (maskRuns > 0) {
    v.W(maskRuns);
    for (uint32_t i = 0; i < maskRuns; ++i) v.bytes.push_back(0xFF);  // 128 solid bytes each
    while (v.bytes.size() % 4 != 0) v.bytes.push_back(0);
  }
  return v.bytes;
}

}  // namespace kv::test
