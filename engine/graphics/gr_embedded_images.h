// The images the runner carries itself: particle shapes (1..14), the debug
// overlay's font sheet (15) and two splash screens (16, 17), in one table of
// image files: an image count, then per image {size, offset} (8 bytes each),
// the images from offset 256 on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

struct DeviceTexture;

// Remembers a table (the program's own one when never called).
void GR_EmbeddedImages_Init(const uint8_t* table);
const uint8_t* GR_EmbeddedImages_Table();
size_t GR_EmbeddedImages_TotalSize();
// nullptr for an index at or past the count.
DeviceTexture* GR_Texture_CreateEmbedded(int index);
bool GR_EmbeddedImages_Contains(const void* pointer);
// Bytes and size of one image of the current table (nullptr when out of range).
const uint8_t* GR_EmbeddedImage(int index, size_t* size);

// The program's own table: 18 images, made once on first use.
const std::vector<uint8_t>& GR_BuiltinImageTable();

// The overlay's glyph table for the font sheet (entry 15): per character
// code its rectangle on the 256 x 128 sheet (GR_FontSheetGlyph).
struct OverlayGlyph {
  int x = 0, y = 0, width = 0, height = 0;
};
OverlayGlyph GR_OverlayGlyph(int code);

}  // namespace kv
