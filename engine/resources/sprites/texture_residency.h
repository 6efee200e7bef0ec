// Moving the textures of sprites and backgrounds into and out of video
// memory, singly and for arrays of indexes (the *_multi built-ins).
#pragma once

#include "engine/core/value.h"

namespace kv {

class CSprite;
class CBackground;

// Every frame texture of a bitmap sprite (vector and skeleton sprites have
// none here), or the background's texture, is prefetched or flushed. The
// caller submits the vertex batch first when flushing.
void Sprite_TextureResidency(const CSprite& sprite, bool flush);
void Background_TextureResidency(const CBackground& background, bool flush);

// The *_multi forms. `argument` must be an array of one non-empty row;
// each entry must be a number naming a resource. `name` prefixes every
// console line. Returns the script result: -1 for an unusable array or
// a vector sprite (which stops the walk), else 0.
double Sprite_TextureResidencyMulti(const char* name, const RValue* argument, bool flush);
double Background_TextureResidencyMulti(const char* name, const RValue* argument, bool flush);

}  // namespace kv
