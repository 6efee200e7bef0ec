// Sprite drawing: picks the frame (subimage wrapped), skips frames outside
// the cull rectangle by the sprite's cull radius, and hands the frame's
// page entry to the texture draws. A failed texture draw prints
// "Error attempting to draw sprite %s" on the debug console.
#pragma once
#include <cstdint>

#include "engine/graphics/gr_view_area.h"
#include "engine/resources/sprite_record.h"

namespace kv {

// True when a point with cull radius r can touch the rectangle.
bool Sprite_CullVisible(float r, float x, float y, const GR_Rect& rect);

// Angles in degrees; colours 0xBBGGRR.
void SpriteDraw(CSprite* s, int subimage, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                float alpha);
void SpriteDrawSimple(CSprite* s, int subimage, float x, float y);
void Sprite_DrawStretched(CSprite* s, int subimage, float x, float y, float width, float height, uint32_t colour,
                          float alpha);
void Sprite_DrawPart(CSprite* s, int subimage, float left, float top, float width, float height, float x, float y,
                     float xscale, float yscale, uint32_t colour, float alpha);
void Sprite_DrawGeneral(CSprite* s, int subimage, float left, float top, float width, float height, float x, float y,
                        float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                        float alpha);
void Sprite_DrawTiled(CSprite* s, int subimage, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                      float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour, float alpha);
// Corners top-left, top-right, bottom-right, bottom-left.
void Sprite_DrawPos(CSprite* s, int subimage, const float xs[4], const float ys[4], uint32_t colour, float alpha);

}  // namespace kv
