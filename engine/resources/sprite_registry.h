// The sprite registry: sprites by number with their names and a name map
// for lookups by name. Run-time adds are named "__newsprite%d". Every
// operation that puts a sprite into a slot sets the sprite's number and
// name pointer. Main thread only.
#pragma once

#include "engine/resources/sprite_record.h"

namespace kv {

int Sprite_Count();
CSprite* Sprite_Get(int index);
bool Sprite_Exists(int index);
const char* Sprite_GetName(int index);
// Through the name map; -1 when the name is absent.
int Sprite_Find(const char* name);

void Sprite_ResetSlots(int count);
// Makes a sprite in the slot, names it and enters the name in the map.
CSprite* Sprite_SetSlot(int index, const char* name);

int Sprite_AddNew();
int Sprite_Duplicate(int index);
bool Sprite_Assign(int destination, int source);
bool Sprite_Delete(int index);
void Sprite_FreeAll();

// Global built-in variables of this module (sprite_width, sprite_height,
// sprite_xoffset and sprite_yoffset): installs their accessors where the
// variable is registered and still a placeholder; returns the number
// installed (one family of GlobalVariables_Install).
int SpriteVariables_Install();

}  // namespace kv
