// The script built-ins of sprites and backgrounds (current archive forms).
#pragma once

namespace kv {

void InitSpriteFunctions();
void InitBackgroundFunctions();
// The texture and texture-coordinate getters of each family (called by the
// two above).
void RegisterSpriteTextureFunctions();
void RegisterBackgroundTextureFunctions();

// Marks the box of every active and deactivated instance of the current
// room that shows or masks with the sprite for recomputation.
void Sprite_MarkInstancesDirty(int sprite);

}  // namespace kv
