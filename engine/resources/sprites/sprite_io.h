// Reading images for run-time sprites and backgrounds, and writing frames
// as PNG files (names go through the save area).
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/resources/image/bitmap32.h"
#include "engine/resources/sprite_record.h"

namespace kv {

// The whole file from the save area when it is there, else from the bundle.
std::optional<std::vector<uint8_t>> Sprite_ReadImageFile(const char* name);
// Writes a bitmap (0xAARRGGBB) as an RGBA PNG.
bool Sprite_WritePng(const char* name, const CBitmap32& bitmap);
// The frames side by side on opaque black; invalid when a frame bitmap is missing.
CBitmap32 Sprite_BuildStrip(const CSprite& s);
// A rectangle of a surface as a bitmap; invalid when it cannot be read.
CBitmap32 Sprite_SurfaceBitmap(int surface, int x, int y, int w, int h);
CBitmap32 Sprite_ScreenBitmap(int x, int y, int w, int h);

}  // namespace kv
