// The script built-ins of sprites and backgrounds.
#pragma once

namespace kv {

// The sprite built-ins: the current argument forms of the creation
// built-ins with sprite_add_sprite, sprite_replace_sprite and
// sprite_save_strip for a GEN8 archive (`currentForms`), the earlier forms
// with sprite_add_alpha and sprite_replace_alpha for a GEN7 or GENL one;
// the playback-speed built-ins only with `speedFunctions` (archive major
// version 2 or more).
void InitSpriteFunctions(bool currentForms, bool speedFunctions);
void InitBackgroundFunctions();
// The texture and texture-coordinate getters of each family (called by the
// two above).
void RegisterSpriteTextureFunctions();
void RegisterBackgroundTextureFunctions();

// Marks the box of every active and deactivated instance of the current
// room that shows or masks with the sprite for recomputation.
void Sprite_MarkInstancesDirty(int sprite);

}  // namespace kv
