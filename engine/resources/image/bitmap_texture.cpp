#include "engine/resources/image/bitmap_texture.h"

#include "engine/graphics/gr_texture_table.h"
#include "engine/resources/image/bitmap32.h"

namespace kv {

int GR_Texture_CreateFromBitmap(const CBitmap32* bitmap) {
  if (!bitmap || !bitmap->IsValid()) return -1;
  const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
  return GR_Texture_Create(w, h, bitmap->GetPixelData(), static_cast<size_t>(w) * h * 4);
}

}  // namespace kv
