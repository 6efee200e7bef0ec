// The overlay's drawing: a screen-space state set around it, filled
// rectangles, and a tiny text renderer over the built-in font sheet (image
// 15, 256 x 128) and its glyph table. Text colours are 0xAABBGGRR; they are
// converted to the device order (bytes 0 and 2 swapped) for the vertices.
#pragma once
#include <cstdint>

namespace kv {

// Engine colour order to the device order.
constexpr uint32_t DebugDraw_DeviceColour(uint32_t engine) {
  return (engine & 0xFF00FF00u) | ((engine & 0xFFu) << 16) | ((engine >> 16) & 0xFFu);
}

// Algorithms of the drawing state: pushes the render states, saves the
// depth test, culling, lighting and fog and the transforms, sets a pixel
// projection over the back buffer, switches those off and blending on.
// DebugDraw_EndState restores everything. Both submit the open batch.
void DebugDraw_BeginState();
void DebugDraw_EndState();

// A filled rectangle (triangle strip at z 0, no texture); the colour is
// already in device order.
void DebugDraw_Rectangle(float x, float y, float width, float height, uint32_t deviceColour);

// The engine: `count` characters at most, pen from (int)x, top (int)y, at
// z 0.7; returns the pen's travel. A tab moves to the next multiple of 64,
// a space by its glyph width; codes outside the glyph table draw nothing.
float DebugDraw_TextRun(float x, float y, float xscale, float yscale, uint32_t colour, const char* text, int count);

// Formatted forms (2,048 bytes). DebugDraw_Text draws four shadows at
// (x +- 1, y +- 1) then the text, and returns its width + 2.
[[gnu::format(printf, 5, 6)]] int DebugDraw_Text(float x, float y, uint32_t shadow, uint32_t colour,
                                                  const char* format, ...);
[[gnu::format(printf, 4, 5)]] void DebugDraw_TextPlain(float x, float y, uint32_t colour, const char* format, ...);
[[gnu::format(printf, 4, 5)]] void DebugDraw_TextCentred(float y, int areaWidth, uint32_t colour, const char* format,
                                                          ...);
// The sum of the glyph widths of the first `count` characters.
int DebugDraw_TextWidth(const char* text, int count);

}  // namespace kv
