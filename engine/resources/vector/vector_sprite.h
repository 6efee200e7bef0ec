// Vector sprites (sprite type 1): reading their data into a CSprite (box,
// origin, masks, frame count, cull radius), their textures (gradients and
// bitmaps, made on first draw), drawing frames and single shapes, and the
// shape hit test. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace kv {

class CSprite;
struct VectorSpriteData;

// Reads vector data into the sprite (which becomes type 1). Data from a
// file sets the box mode, preload and precision as a new sprite; archive
// data keeps the record's. False (and `error` set) when the data is bad;
// the sprite is then unchanged.
bool Sprite_LoadVectorData(CSprite* sprite, const uint8_t* data, size_t size, int xOrigin, int yOrigin, bool fromFile,
                           std::string* error);
// A ".tws" file (save area first, then the bundle).
bool Sprite_LoadVectorFile(CSprite* sprite, const char* fileName, int xOrigin, int yOrigin);
// Masks from run bytes: each byte b adds (b & 0x7F) + 1 bytes of value b >> 7.
void Sprite_SetMasksFromRuns(CSprite* sprite, const VectorSpriteData& data);
// Makes the gradient and bitmap textures once.
void VectorSprite_MakeTextures(CSprite* sprite);

// Drawing (angles in degrees, colours 0xBBGGRR).
void Sprite_DrawVector(CSprite* sprite, int subimage, float xOrigin, float yOrigin, float x, float y, float xscale,
                       float yscale, float angle, uint32_t colour, float alpha);
void Sprite_DrawVectorTiled(CSprite* sprite, int subimage, float x, float y, float xscale, float yscale, bool htiled,
                            bool vtiled, float areaLeft, float areaTop, float areaWidth, float areaHeight,
                            uint32_t colour, float alpha);
// draw_shape: id -1 begins a run of shapes, -2 ends it.
void Sprite_DrawVectorItem(CSprite* sprite, int id, int depth, int clipDepth, float x, float y, float xscale,
                           float yscale, float angle, uint32_t colour, uint32_t addColour, float alpha);
bool Sprite_VectorShapeCollision(CSprite* sprite, int id, float x, float y, float xscale, float yscale, float angle,
                                 float px, float py);
// Checks the text's characters; draws nothing.
void Sprite_DrawShapeString(CSprite* sprite, const char* text);

// value - floor(value / period) x period for a positive period, else value.
float Sprite_Wrap(float value, float period);

// Cached vertex runs of all vector sprites (dropped at game end and in tests).
void VectorSprite_ClearCaches();

}  // namespace kv
