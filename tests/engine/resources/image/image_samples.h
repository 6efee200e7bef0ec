// Small image files made in memory for the decoder tests (and as fuzz
// seeds): PNG of any colour type and depth, grey JPEG, GIF with a graphic
// control block.
#pragma once
#include <cstdint>
#include <vector>

namespace kv::test {

struct PngRecipe {
  int width = 1, height = 1;
  int colourType = 2;  // PNG_COLOR_TYPE_*
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<uint8_t> rows;           // packed rows as the file holds them
  std::vector<uint8_t> palette;        // r, g, b triples
  std::vector<uint8_t> paletteAlpha;   // tRNS of a palette image
  int transparentGrey = -1;            // tRNS of a grey image
  int transparentRgb[3] = {-1, -1, -1};  // tRNS of an RGB image
};
std::vector<uint8_t> MakePng(const PngRecipe& recipe);

// A grey JPEG of one value (quality 100).
std::vector<uint8_t> MakeGreyJpeg(int width, int height, uint8_t value);

struct GifRecipe {
  int width = 1, height = 1;
  std::vector<uint8_t> screenColours;  // r, g, b triples (global table), size a power of two
  std::vector<uint8_t> frameColours;   // r, g, b triples (the frame's own table), empty for none
  int frameLeft = 0, frameTop = 0, frameWidth = 0, frameHeight = 0;  // 0: the screen size
  int transparent = -1;                // graphic control block when >= 0
  bool interlaced = false;
  std::vector<uint8_t> indices;        // frameWidth x frameHeight
};
std::vector<uint8_t> MakeGif(const GifRecipe& recipe);

}  // namespace kv::test
