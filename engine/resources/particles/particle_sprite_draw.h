// How a particle of a sprite type is drawn: one image of the sprite at a
// position, scaled, turned and tinted. Kept apart so the sprite drawing code
// can take it over.
#pragma once
#include <cstdint>

namespace kv {

// Image `image` of the sprite (wrapped into its image count) with its origin
// at (x, y); angle in degrees, colour 0xBBGGRR. False (nothing drawn) when
// the sprite is missing or has no images.
bool Particle_DrawSpriteImage(int sprite, int image, float x, float y, float xScale, float yScale, float angle,
                              uint32_t colour, float alpha);
// The number of images of an existing sprite, -1 for a missing one.
int Particle_SpriteImageCount(int sprite);

}  // namespace kv
