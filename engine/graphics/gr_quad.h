// Textured quads: the last step of every sprite, background, surface and
// glyph draw. Each call takes a texture index or a texture-page entry,
// computes the corners (origin, scale, rotation about the drawn position,
// cropping) and texture coordinates, and writes two triangles (six
// vertices) into the vertex batch. Angles are radians; colours are script
// colours 0xBBGGRR with alpha 0..1 unless named ARGB.
//
// Every function returns false (drawing nothing) for an invalid texture
// index or page, true otherwise. While the corner-id switch is on, entry
// draws and GR_Texture_DrawSimple mark each corner in the lowest bit of the
// red and blue channels (top-left 0/0, top-right 0/1, bottom-right 1/0,
// bottom-left 1/1).
#pragma once
#include <cstdint>

namespace kv {

struct DeviceTexture;
struct TexturePageEntry;

struct QuadCorner {
  float x = 0, y = 0;
};

// Corners top-left, top-right, bottom-right, bottom-left; texture
// coordinates (left, top) .. (right, bottom); ARGB colours per corner.
void GR_Texture_EmitQuad(DeviceTexture* texture, const QuadCorner corners[4], float left, float top, float right,
                         float bottom, const uint32_t coloursARGB[4]);

bool GR_Texture_DrawSimple(int texture, float x, float y);
bool GR_Texture_DrawEntrySimple(TexturePageEntry* entry, float x, float y);
bool GR_Texture_DrawEntryQuad(TexturePageEntry* entry, const QuadCorner corners[4], uint32_t colour, float alpha);
bool GR_Texture_Draw(int texture, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                     float angle, uint32_t colour, float alpha);
bool GR_Texture_DrawEntry(TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale,
                          float yScale, float angle, uint32_t colour, float alpha);
bool GR_Texture_DrawPart(int texture, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angle, uint32_t colour, float alpha);
bool GR_Texture_DrawEntryPart(TexturePageEntry* entry, float left, float top, float width, float height, float x,
                              float y, float xScale, float yScale, float angle, uint32_t colour, float alpha);
// Corner colours top-left, top-right, bottom-right, bottom-left.
bool GR_Texture_DrawGeneral(int texture, float left, float top, float width, float height, float x, float y,
                            float xScale, float yScale, float angle, uint32_t colour1, uint32_t colour2,
                            uint32_t colour3, uint32_t colour4, float alpha);
bool GR_Texture_DrawEntryGeneral(TexturePageEntry* entry, float left, float top, float width, float height, float x,
                                 float y, float xScale, float yScale, float angle, uint32_t colour1,
                                 uint32_t colour2, uint32_t colour3, uint32_t colour4, float alpha);
// Tiles of a texture over an area (each tile its own triangle fan).
bool GR_Texture_DrawTiled(int texture, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                          bool horizontal, bool vertical, float areaLeft, float areaTop, float areaWidth,
                          float areaHeight, uint32_t colour, float alpha);
// Tiles of an entry over the view rectangle (the area is not read).
bool GR_Texture_DrawEntryTiled(TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y,
                               float xScale, float yScale, bool horizontal, bool vertical, float areaLeft,
                               float areaTop, float areaWidth, float areaHeight, uint32_t colour, float alpha);

// The most tiles one tiled entry draw writes; a request for more (a tiny
// tile over a large view) draws nothing and returns false.
constexpr int64_t kMaxTilesPerDraw = 1 << 20;

}  // namespace kv
