// Screen grabs as bitmaps (the screen-saving and sprite-from-screen
// built-ins).
#pragma once
#include <memory>

#include "engine/resources/image/bitmap.h"

namespace kv {

// A 32-bit bitmap of the rectangle of render target 0 (the back buffer or
// the surface bound as target 0). Negative x or y become 0; the size is cut
// to the view rectangle's size; null when less than 1 x 1 remains. The
// bitmap is returned even when the read fails (then it is zero-filled).
std::unique_ptr<TBitmap> Screen_CreateBitmap(int x, int y, int width, int height);

}  // namespace kv
