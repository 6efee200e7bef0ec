// The draw_sprite*, draw_background*, draw_surface* built-ins and
// draw_self, and the direct entries compiled game code calls.
#pragma once

namespace kv {

class CInstance;

// Registers the built-ins (a built-in family of the runner).
void InitDrawImageFunctions();

// Direct entries: a negative subimage takes image_index truncated toward
// zero. An unknown sprite draws nothing.
void Draw_Sprite(CInstance* self, int sprite, int subimage, float x, float y);
void Draw_SpriteExt(CInstance* self, int sprite, int subimage, float x, float y, float xscale, float yscale,
                    float angle, unsigned colour, float alpha);
void Draw_SpritePart(CInstance* self, int sprite, int subimage, float left, float top, float width, float height,
                     float x, float y);
// The instance's sprite with its frame, scales, angle, blend and alpha.
void Draw_Self(CInstance* self);

}  // namespace kv
