// Textures of the texture table made from bitmaps.
#pragma once

namespace kv {

class CBitmap32;

// -1 for no (or an invalid) bitmap; otherwise a texture of the bitmap's
// size and pixels (GR_Texture_Create with raw pixels).
int GR_Texture_CreateFromBitmap(const CBitmap32* bitmap);

}  // namespace kv
