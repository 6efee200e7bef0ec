// Colour and small vector/matrix helpers of the drawing code.
//
// Script colours are 0x00BBGGRR (red in the low byte) with a separate alpha;
// vertex colours and pixel words are 0xAARRGGBB.
#pragma once
#include <cstdint>

#include "engine/graphics/gr_transform.h"

namespace kv {

// 255 above 1, 0 below 0, else x * 255 truncated (0.999 gives 254).
uint8_t Colour_ToByte(float x);
// Script colour and alpha byte to a vertex colour (the colour's top byte is
// dropped).
uint32_t Colour_ToARGB(uint32_t colour, uint32_t alpha);
// Script colour and alpha 0..1 to a vertex colour.
uint32_t ColourAlphaToARGB(uint32_t colour, float alpha);
// alpha << 24 over the colour's low 24 bits.
uint32_t Colour_WithAlpha(uint32_t colour, uint32_t alpha);
// Exchanges bytes 0 and 2, keeps the others (0xAARRGGBB <-> 0xAABBGGRR).
uint32_t Colour_SwapRB(uint32_t colour);
// Per channel colour2 * amount + colour1 * (1 - amount), rounded to nearest
// (halves to even), masked to 8 bits; top byte 0. Amount is not clamped.
uint32_t Colour_Lerp(uint32_t colour1, uint32_t colour2, float amount);
uint32_t Colour_Merge(uint32_t colour1, uint32_t colour2, float amount);
// red + green * 256 + blue * 65536 in wrapping 32-bit arithmetic.
int32_t Colour_MakeRGB(int32_t red, int32_t green, int32_t blue);
// Each part masked to one byte.
uint32_t Colour_MakeRGBBytes(int32_t red, int32_t green, int32_t blue);
// Components by truncating division (negative colours give <= 0 parts).
int32_t Colour_GetRed(int32_t colour);
int32_t Colour_GetGreen(int32_t colour);
int32_t Colour_GetBlue(int32_t colour);
// HSV bytes (hue 0..255 spans 0..360 degrees) and script colours.
uint32_t Colour_HSVToRGB(int hue, int saturation, int value);
void Colour_RGBToHSV(uint32_t colour, int* hue, int* saturation, int* value);
// The same two under the names the window services use.
inline uint32_t Colour_MakeHSV(int hue, int saturation, int value) { return Colour_HSVToRGB(hue, saturation, value); }
inline void Colour_GetHSV(uint32_t colour, int* hue, int* saturation, int* value) {
  Colour_RGBToHSV(colour, hue, saturation, value);
}

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
// Scales to unit length in single precision (a zero vector becomes NaN).
void Vec3_Normalise(Vec3* v);
// Inverse by cofactors; a singular matrix (determinant exactly 0) is left as
// it is and false returned.
bool Matrix_Invert(Matrix44* m);
// The inverse of `src` into `out` (which may be `src`); false and `out`
// untouched for a singular matrix.
bool Matrix_Invert(Matrix44* out, const Matrix44& src);

}  // namespace kv
